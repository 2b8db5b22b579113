// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TEXTWINDOW_H
#define TEXTWINDOW_H

#include <QWidget>

// The second floor of the start-up benchmark: the baseline's window with one line of text in the
// default font where the game has its label. It pays for fontconfig, FreeType, HarfBuzz and
// Qt's font database, as any window that draws text does, and for nothing the game adds.
class TextWindow : public QWidget {
public:
    explicit TextWindow(QWidget *parent = nullptr);
};

#endif // TEXTWINDOW_H
