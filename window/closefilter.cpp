// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "closefilter.h"

#include "xcbatom.h"

#include <QApplication>
#include <QMetaObject>
#include <QWidget>

#include <xcb/xcb.h>

CloseFilter::CloseFilter(QWidget *window)
    : m_window(window)
{
    // Other platforms may still answer for X11, but without a connection.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    m_protocols = internAtom(connection, "WM_PROTOCOLS");
    m_deleteWindow = internAtom(connection, "WM_DELETE_WINDOW");
    qApp->installNativeEventFilter(this);
    m_installed = true;
}

CloseFilter::~CloseFilter()
{
    if (m_installed)
        qApp->removeNativeEventFilter(this);
}

bool CloseFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t" || m_window.isNull())
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto *client = reinterpret_cast<const xcb_client_message_event_t *>(event);
    if (client->format != 32 || client->type != m_protocols ||
        client->data.data32[0] != m_deleteWindow || client->window != m_window->winId())
        return false;

    QWidget *modal = QApplication::activeModalWidget();
    if (modal == nullptr)
        return false; // not blocked: Qt closes the window as usual

    // Once the box's own event loop has ended, the window closes the ordinary way.
    modal->close();
    QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
    return true;
}
