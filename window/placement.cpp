// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>

namespace placement {

namespace {

// One axis: the frame's start within [first, first + room).
int frameStart(int wanted, int length, int first, int room)
{
    if (length > room)
        return first;
    return std::clamp(wanted, first, first + room - length);
}

} // namespace

QPoint clientPosition(const QRect &available, const QSize &clientSize, const QMargins &frame,
                      const QPoint &preferred)
{
    const QSize outer = clientSize.grownBy(frame);
    const int left = frameStart(preferred.x() - frame.left(), outer.width(), available.left(),
                                available.width());
    const int top = frameStart(preferred.y() - frame.top(), outer.height(), available.top(),
                               available.height());
    return {left + frame.left(), top + frame.top()};
}

} // namespace placement
