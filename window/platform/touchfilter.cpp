// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "touchfilter.h"

#include <QAbstractButton>
#include <QEvent>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <QWindow>

TouchFilter::TouchFilter(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // Touch is taken at the native window, where each event still holds every finger on the
    // glass, before Qt shares the fingers out among the widgets and makes mouse events of the
    // ones no widget wanted. That window exists only once the widget is shown.
    m_window->installEventFilter(this);
    watchNativeWindow();
}

void TouchFilter::watchNativeWindow()
{
    // A filter installed again is not installed twice.
    if (QWindow *native = m_window->windowHandle())
        native->installEventFilter(this);
}

bool TouchFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            watchNativeWindow();
        return false;
    }

    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        m_touchSeen = true;
        // Accepted, or Qt would click the button a second time with a mouse event of its own.
        event->accept();
        handleTouch(*static_cast<QTouchEvent *>(event));
        return true;
    case QEvent::TouchCancel:
        // Among other times, when a modal box opens over the window: the fingers still on it are
        // lifted where the window cannot see, and the first new one must count again.
        forgetFingers();
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Some systems follow each touch with a mouse event made up from it. Once the window has
        // been sent touch itself, that would be every tap twice. Mouse events that Qt makes from
        // a pen are left alone.
        return m_touchSeen &&
               static_cast<QMouseEvent *>(event)->source() == Qt::MouseEventSynthesizedBySystem;
    default:
        return false;
    }
}

void TouchFilter::handleTouch(const QTouchEvent &event)
{
    // A touch begins when no finger was on the glass: any still remembered left where the
    // window could not see it, and must neither hold a button down nor keep the new one out.
    if (event.type() == QEvent::TouchBegin)
        forgetFingers();

    QAbstractButton *tapped = nullptr;
    for (const QEventPoint &point : event.points()) {
        switch (point.state()) {
        case QEventPoint::State::Pressed:
            pressed(point);
            break;
        case QEventPoint::State::Updated:
            moved(point);
            break;
        case QEventPoint::State::Released:
            if (QAbstractButton *button = released(point))
                tapped = button;
            break;
        default:
            break; // a finger that did not move says nothing new
        }
    }
    // The touch ends when no finger is left on the glass; one still remembered was lifted unseen.
    if (event.type() == QEvent::TouchEnd)
        forgetFingers();

    // Last, since a click may open a modal box and run its event loop in here.
    if (tapped != nullptr && tapped->isVisible() && tapped->isEnabled())
        tapped->click();
}

void TouchFilter::pressed(const QEventPoint &point)
{
    const bool first = m_fingersDown.isEmpty();
    m_fingersDown.insert(point.id());
    if (!first)
        return;

    m_actingFinger = point.id();
    m_target = qobject_cast<QAbstractButton *>(m_window->childAt(point.position().toPoint()));
    if (!m_target.isNull() && !m_target->isEnabled())
        m_target.clear();
    if (m_target.isNull())
        return;
    // As a mouse press would: a button that takes focus on a click takes it here.
    if (m_target->focusPolicy() & Qt::ClickFocus)
        m_target->setFocus(Qt::MouseFocusReason);
    m_target->setDown(true);
}

void TouchFilter::moved(const QEventPoint &point)
{
    if (point.id() != m_actingFinger || m_target.isNull())
        return;
    // Off the button it shows released, back on it pressed, as under a held mouse button.
    const bool over = isOver(*m_target, point);
    if (m_target->isDown() != over)
        m_target->setDown(over);
}

QAbstractButton *TouchFilter::released(const QEventPoint &point)
{
    m_fingersDown.remove(point.id());
    if (point.id() != m_actingFinger)
        return nullptr;
    m_actingFinger.reset();
    QAbstractButton *button = m_target;
    m_target.clear();
    if (button == nullptr)
        return nullptr;
    const bool over = isOver(*button, point);
    button->setDown(false);
    return over ? button : nullptr;
}

void TouchFilter::forgetFingers()
{
    m_fingersDown.clear();
    m_actingFinger.reset();
    if (!m_target.isNull())
        m_target->setDown(false);
    m_target.clear();
}

bool TouchFilter::isOver(const QAbstractButton &button, const QEventPoint &point) const
{
    return button.isVisible() &&
           button.rect().contains(button.mapFrom(m_window, point.position().toPoint()));
}
