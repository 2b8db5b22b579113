// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WHILEBOXISOPEN_H
#define WHILEBOXISOPEN_H

#include "hangguard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <utility>

// The open modal box once it has the keyboard, as it does for a user looking at it; nullptr
// while there is none or it is still on its way.
inline QMessageBox *readyBox()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isActiveWindow() || !box->isAncestorOf(QApplication::focusWidget()))
        return nullptr;
    return box;
}

// A modal box runs its own event loop; whatever is to happen inside it must be queued before it
// opens. This waits for the box, hands it over, and closes anything left open after a while so a
// box that never comes, or never goes, fails the test instead of hanging it.
class WhileBoxIsOpen {
public:
    explicit WhileBoxIsOpen(std::function<void(QMessageBox *)> action)
        : m_action(std::move(action))
    {
        m_clock.start();
        QTimer::singleShot(0, &m_alive, [this] { poll(); });
    }

    bool seen() const { return m_seen; }

private:
    void poll()
    {
        if (QMessageBox *box = readyBox()) {
            m_seen = true;
            m_action(box);
            QTimer::singleShot(HangGuardMs, [stuck = QPointer<QMessageBox>(box)] {
                if (stuck)
                    stuck->close();
            });
            return;
        }
        if (m_clock.elapsed() < HangGuardMs)
            QTimer::singleShot(10, &m_alive, [this] { poll(); });
        else if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    }

    std::function<void(QMessageBox *)> m_action;
    QElapsedTimer m_clock;
    bool m_seen = false;
    // Goes with this, and its pending looks with it, when a test ends before the box came.
    QObject m_alive;
};

#endif // WHILEBOXISOPEN_H
