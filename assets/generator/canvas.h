// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CANVAS_H
#define CANVAS_H

#include <QImage>
#include <QSize>

// A blank image of logicalSize drawing units at scale pixels per unit, set to 72 dpi so that a
// point is one unit: fonts are then sized, laid out and measured in the units the drawings use,
// whatever the scale.
QImage makeCanvas(QSize logicalSize, int scale, QImage::Format format);

#endif // CANVAS_H
