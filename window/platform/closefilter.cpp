// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closefilter.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

CloseFilter::CloseFilter(QWidget *window)
    : m_window(window)
{
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
}

CloseFilter::~CloseFilter()
{
    QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
}

bool CloseFilter::sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event)
{
    if (event->type == QWindowSystemInterfacePrivate::Close && !m_window.isNull()) {
        const auto *close = static_cast<QWindowSystemInterfacePrivate::CloseEvent *>(event);
        QWidget *modal = QApplication::activeModalWidget();
        // Not blocked: Qt closes the window as usual.
        if (modal != nullptr && !close->window.isNull() &&
            close->window == m_window->windowHandle()) {
            // Once the box's own event loop has ended, the window closes the ordinary way.
            modal->close();
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
            event->eventAccepted = true;
            return true;
        }
    }
    return QWindowSystemEventHandler::sendEvent(event);
}
