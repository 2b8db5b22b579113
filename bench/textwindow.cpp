// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "textwindow.h"

#include "benchcolours.h"
#include "layout.h"

#include <QLabel>

// Fills a plain window from the palette, places it at layout's screen position and size, and sets
// the label at layout::LabelRect. The label is the window's child, so Qt deletes it along with the
// window.
TextWindow::TextWindow(QWidget *parent)
    : QWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(bench::TextWindowFill));
    setPalette(palette);
    setGeometry(layout::ClientLeftOnScreen, layout::ClientTopOnScreen, layout::ClientWidth,
                layout::ClientHeight);

    const layout::Rect &r = layout::LabelRect;
    auto *label = new QLabel(QStringLiteral("Basarilar!"), this);
    label->setGeometry(r.left, r.top, r.width, r.height);
}
