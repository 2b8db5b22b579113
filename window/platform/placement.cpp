// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>
#include <cmath>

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
                      const QPoint &preferred, qreal ratio)
{
    // At a fractional ratio Qt rounds the area and the frame to whole logical pixels, each by up
    // to half a pixel, which can put the last device pixel of the frame past the screen's edge.
    const int slack = ratio == std::floor(ratio) ? 0 : 1;
    const QSize outer = clientSize.grownBy(frame);
    const int left = frameStart(preferred.x() - frame.left(), outer.width(), available.left(),
                                available.width() - slack);
    const int top = frameStart(preferred.y() - frame.top(), outer.height(), available.top(),
                               available.height() - slack);
    return {left + frame.left(), top + frame.top()};
}

} // namespace placement
