// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CLOSEFILTER_H
#define CLOSEFILTER_H

#include <QAbstractNativeEventFilter>
#include <QPointer>

class QWidget;

// Qt drops the window manager's close of a window that a modal box blocks, so while the About
// box is open the game window could not be closed. On X11 this watches for that request
// itself: it closes the box and then the window, as the player asked.
class CloseFilter : public QAbstractNativeEventFilter {
public:
    // Does nothing on a platform other than X11.
    explicit CloseFilter(QWidget *window);
    ~CloseFilter() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QPointer<QWidget> m_window;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
    bool m_installed = false;
};

#endif // CLOSEFILTER_H
