// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ABOUTBOX_H
#define ABOUTBOX_H

#include <QMessageBox>

// Who made the game and how to reach them: one line of plain text and an OK button.
class AboutBox : public QMessageBox {
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);

    // The line the box shows, built from the two build-time settings.
    static QString message();
};

#endif // ABOUTBOX_H
