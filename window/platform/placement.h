// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLACEMENT_H
#define PLACEMENT_H

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the window first appears. The board was drawn for one position on a large screen; on a
// small or strongly scaled one that position would leave part of the window, and with it the
// title bar's buttons, out of reach.
namespace placement {

// The frame a window manager typically puts around a window, in logical pixels, for the time
// before the window is mapped and the real frame is known.
inline constexpr QMargins EstimatedFrame{4, 32, 4, 4};

// The top-left corner of the client area. It is `preferred` wherever the whole window of
// `clientSize` with its `frame` fits in `available`; otherwise the window moves as little as
// it must to fit, along each axis on its own, and where it is larger than the area along an
// axis its frame starts at the area's edge. All figures are in logical pixels, on a screen of
// device pixel `ratio`.
QPoint clientPosition(const QRect &available, const QSize &clientSize, const QMargins &frame,
                      const QPoint &preferred, qreal ratio);

} // namespace placement

#endif // PLACEMENT_H
