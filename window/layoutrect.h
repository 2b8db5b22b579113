// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LAYOUTRECT_H
#define LAYOUTRECT_H

#include "layout.h"

#include <QRect>

// A layout rectangle in the toolkit's terms; layout.h itself stays free of the toolkit, for the
// tools that only read the screen.
inline QRect toQRect(const layout::Rect &r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

#endif // LAYOUTRECT_H
