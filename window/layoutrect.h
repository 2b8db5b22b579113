// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LAYOUTRECT_H
#define LAYOUTRECT_H

#include "layout.h"

#include <QRect>

// A rectangle of the board's layout in the toolkit's terms; layout.h itself is free of any
// toolkit, for the page and for the tools that only read the screen.
inline QRect toQRect(const layout::Rect &r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

#endif // LAYOUTRECT_H
