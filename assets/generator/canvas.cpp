// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "canvas.h"

namespace {

// Makes the blank canvases the drawings are painted on; 72 dots per inch over 0.0254 m comes to
// 2834.6, kept here as a whole 2835.
constexpr int dotsPerMeterAt72Dpi = 2835;

} // namespace

QImage makeCanvas(QSize logicalSize, int scale, QImage::Format format)
{
    QImage image(logicalSize * scale, format);
    image.setDevicePixelRatio(scale);
    image.setDotsPerMeterX(dotsPerMeterAt72Dpi);
    image.setDotsPerMeterY(dotsPerMeterAt72Dpi);
    image.fill(Qt::transparent);
    return image;
}
