// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "keyrepeatfilter.h"

#include <QApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/uio.h>

namespace {

// XKEYBOARD's PerClientFlags request, for the core keyboard; the flag asks for detectable
// auto-repeat. The game needs nothing else of the extension, which Qt has already set up on
// this connection.
constexpr std::uint8_t PerClientFlagsRequest = 21;
constexpr std::uint16_t UseCoreKeyboard = 0x0100;
constexpr std::uint32_t DetectableAutoRepeat = 1;

struct PerClientFlags {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint16_t deviceSpec;
    std::uint16_t pad;
    std::uint32_t change;
    std::uint32_t value;
    std::uint32_t ctrlsToChange;
    std::uint32_t autoCtrls;
    std::uint32_t autoCtrlValues;
};
static_assert(sizeof(PerClientFlags) == 28);

xcb_extension_t xkbExtension{"XKEYBOARD", 0};

bool isActivationKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Select;
}

} // namespace

KeyRepeatFilter::KeyRepeatFilter(QObject *parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
    // Other platforms may still answer for X11, but without a connection.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    m_connection = x11 != nullptr ? x11->connection() : nullptr;
    if (m_connection == nullptr)
        return;
    // Answered by the time the first key comes, so that asking then costs no wait.
    xcb_prefetch_extension_data(m_connection, &xkbExtension);
    qApp->installNativeEventFilter(this);
}

KeyRepeatFilter::~KeyRepeatFilter()
{
    if (m_connection != nullptr)
        qApp->removeNativeEventFilter(this);
}

void KeyRepeatFilter::askForPressOnlyRepeats()
{
    m_asked = true;
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(m_connection, &xkbExtension);
    if (xkb == nullptr || !xkb->present)
        return;
    PerClientFlags request{};
    request.minorOpcode = PerClientFlagsRequest;
    request.deviceSpec = UseCoreKeyboard;
    request.change = DetectableAutoRepeat;
    request.value = DetectableAutoRepeat;
    // xcb writes the major opcode and the length into the first part and needs two parts of
    // room before it.
    std::array<iovec, 3> parts{};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    xcb_protocol_request_t protocol{1, nullptr, xkb->major_opcode, 0};
    const unsigned int sequence = xcb_send_request(m_connection, 0, parts.data() + 2, &protocol);
    // The reply only repeats the flags; an old server without the flag keeps the pairs.
    xcb_discard_reply(m_connection, sequence);
    xcb_flush(m_connection);
}

bool KeyRepeatFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (m_asked || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
        askForPressOnlyRepeats();
    return false;
}

bool KeyRepeatFilter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // A key from the platform comes to its window once, before any widget sees it.
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!watched->isWindowType() || !isActivationKey(key->key()))
            break;
        const int code = key->nativeScanCode() != 0 ? int(key->nativeScanCode()) : key->key();
        if (event->type() == QEvent::KeyPress) {
            if (key->isAutoRepeat() || m_down.contains(code))
                return true;
            m_down.insert(code);
        } else if (key->isAutoRepeat()) {
            return true;
        } else {
            m_down.remove(code);
        }
        break;
    }
    case QEvent::ApplicationDeactivate:
        // A key let go of in another program's window is never reported here.
        m_down.clear();
        break;
    default:
        break;
    }
    return false;
}
