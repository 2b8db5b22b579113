// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CLOSEFILTER_H
#define CLOSEFILTER_H

#include <QPointer>
#include <QtGui/qpa/qwindowsysteminterface_p.h>

class QWidget;

// Qt drops a request to close a window that a modal box blocks, so while the About box was open
// the game window could not be closed: not by an X11 window manager, nor by the close button of
// the title bar that Qt draws itself on Wayland where the compositor draws none (Weston, GNOME).
// Every such request passes through here before Qt sees it; for the blocked window this closes
// the box and then the window, as the player asked. No public interface of Qt 6.4 sees them:
// the title bar's request is dropped before it becomes an event.
class CloseFilter : public QWindowSystemEventHandler {
public:
    explicit CloseFilter(QWidget *window);
    ~CloseFilter() override;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override;

private:
    QPointer<QWidget> m_window;
};

#endif // CLOSEFILTER_H
