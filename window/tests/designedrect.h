// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef DESIGNEDRECT_H
#define DESIGNEDRECT_H

#include "boarddata.h"

#include <QRect>

// Where the board as designed puts a control, in the client area's logical pixels.
inline QRect designedRect(const boarddata::Control &c)
{
    return QRect(c.left, c.top, c.width, c.height);
}

#endif // DESIGNEDRECT_H
