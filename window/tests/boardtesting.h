// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BOARDTESTING_H
#define BOARDTESTING_H

#include <QEvent>
#include <QObject>
#include <QStringList>

// Records which board buttons were hidden, in the order the window hid them.
class HideRecorder : public QObject {
public:
    QStringList order;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            order << watched->objectName();
        return false;
    }
};

#endif // BOARDTESTING_H
