// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "windowicon.h"

#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Draws a picture of an application window with a title bar and three buttons, once as a raster
// image and once as SVG text. metricsFor turns a size into whole-pixel lengths, and the rectangle
// helpers build on those and on titleBar, so both outputs share one geometry. Both paint back to
// front, frame first and button glyphs last, because each shape covers part of what lies below it.
// A shape changed in one output has to be changed in the other as well.
const QColor frameColour(0x2a, 0x3b, 0x55);
const QColor titleTop(0x5b, 0x9b, 0xf0);
const QColor titleBottom(0x1f, 0x5f, 0xc8);
const QColor clientColour(0xff, 0xff, 0xff);
const QColor clientShade(0xd8, 0xde, 0xe8);
const QColor closeColour(0xe0, 0x4a, 0x3c);
const QColor glyphColour(0xff, 0xff, 0xff);

// Whole-pixel geometry of one size. 16 and 32 are chosen by hand; the larger ones follow the 32
// layout scaled and rounded, so all sizes read as the same window.
struct Metrics {
    QRect frame;
    // Also the thickness of the shaded line under the title bar.
    int border;
    int titleHeight;
    int buttonSize;
    int buttonGap;
    int glyphWidth;
    // Margin kept free on each side of a button's glyph. It is 0 at 16, where the buttons have no
    // inner glyph.
    int glyphInset;
};

Metrics metricsFor(int size)
{
    if (size == 16)
        return {QRect(0, 1, 16, 14), 1, 4, 3, 1, 1, 0};
    if (size == 32)
        return {QRect(0, 2, 32, 28), 1, 7, 5, 1, 1, 1};
    // One unit is a pixel of the 32 layout. At 48, u is 1.5, so the margin is 3, the border 2, the
    // title bar 11 and a button 8, as lround takes halves away from zero. The lower bound of 1
    // keeps thin parts from vanishing: 0.6 * u rounds to 0 once u drops below about 0.83.
    const double u = size / 32.0;
    const int margin = int(std::lround(2 * u));
    Metrics m;
    m.frame = QRect(0, margin, size, size - 2 * margin);
    m.border = std::max(1, int(std::lround(u)));
    m.titleHeight = int(std::lround(7 * u));
    m.buttonSize = int(std::lround(5 * u));
    m.buttonGap = std::max(1, int(std::lround(u)));
    m.glyphWidth = std::max(1, int(std::lround(0.6 * u)));
    m.glyphInset = std::max(1, int(std::lround(0.2 * m.buttonSize)));
    return m;
}

QRect titleBar(const Metrics &m)
{
    return QRect(m.frame.left() + m.border, m.frame.top() + m.border,
                 m.frame.width() - 2 * m.border, m.titleHeight);
}

QRect clientArea(const Metrics &m)
{
    const QRect title = titleBar(m);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to start below the
    // title. At 32 the title ends on row 9 and the frame on row 29, so the client takes rows 10 to
    // 28 and leaves one row of border.
    return QRect(title.left(), title.bottom() + 1, title.width(),
                 m.frame.bottom() - m.border - title.bottom());
}

// Close, maximise, minimise from the right, centred in the title bar.
QRect buttonRect(const Metrics &m, int indexFromRight)
{
    const QRect title = titleBar(m);
    // Integer division leaves an odd spare pixel below the button: at 16, a 3 pixel button in a 4
    // pixel bar sits at the very top.
    const int top = title.top() + (title.height() - m.buttonSize) / 2;
    // Last column of the button, inclusive. At 32 the title ends at column 30, so the buttons end
    // at 29, 23 and 17.
    const int right = title.right() - m.buttonGap - indexFromRight * (m.buttonSize + m.buttonGap);
    return QRect(right - m.buttonSize + 1, top, m.buttonSize, m.buttonSize);
}

} // namespace

QImage windowIcon(int size)
{
    const Metrics m = metricsFor(size);
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the rows above and below the frame are never
    // painted, so they must be cleared here.
    image.fill(Qt::transparent);
    QPainter p(&image);

    p.fillRect(m.frame, frameColour);
    const QRect title = titleBar(m);
    // The end point is the lower edge of the last row, one past bottom().
    QLinearGradient titleGradient(0, title.top(), 0, title.bottom() + 1);
    titleGradient.setColorAt(0, titleTop);
    titleGradient.setColorAt(1, titleBottom);
    p.fillRect(title, titleGradient);

    const QRect client = clientArea(m);
    p.fillRect(client, clientColour);
    // A faint line under the title bar gives the client area depth from 48 pixels up; at 16
    // and 32 it would only blur the edge.
    if (size >= 48)
        p.fillRect(QRect(client.left(), client.top(), client.width(), m.border), clientShade);

    const int g = m.glyphWidth;
    const int inset = m.glyphInset;
    const QRect close = buttonRect(m, 0);
    p.fillRect(close, closeColour);
    const QRect maximise = buttonRect(m, 1);
    const QRect minimise = buttonRect(m, 2);
    if (m.buttonSize >= 5) {
        // A cross of whole-pixel squares, one pixel apart, keeps the diagonals crisp and solid.
        const QRect cross = close.adjusted(inset, inset, -inset, -inset);
        // The bound keeps the last square inside: at 256 the cross is 24 wide and g is 5, so i
        // runs from 0 to 19 and the last square covers 19 to 23.
        for (int i = 0; i + g <= cross.width(); ++i) {
            p.fillRect(QRect(cross.left() + i, cross.top() + i, g, g), glyphColour);
            p.fillRect(QRect(cross.right() - i - g + 1, cross.top() + i, g, g), glyphColour);
        }
        // Maximise: a box with a heavier top edge, its title bar.
        const QRect box = maximise.adjusted(inset, inset, -inset, -inset);
        p.fillRect(box, glyphColour);
        // Repainting the inside in the title colour leaves an outline g thick, 2 * g at the top.
        // At 256 the box is 24 square and the hole 14 by 9.
        p.fillRect(box.adjusted(g, 2 * g, -g, -g), titleBottom);
        const QRect bar = minimise.adjusted(inset, inset, -inset, -inset);
        p.fillRect(QRect(bar.left(), bar.bottom() - g + 1, bar.width(), g), glyphColour);
    } else {
        // At 16 pixels the two buttons are just their shapes: a square and a bar at its foot.
        p.fillRect(QRect(maximise.left(), maximise.top(), maximise.width(), maximise.height() - 1),
                   glyphColour);
        p.fillRect(QRect(minimise.left(), minimise.bottom(), minimise.width(), 1), glyphColour);
    }
    // Painting has to finish before the image is handed to the caller.
    p.end();
    return image;
}

QString windowIconSvg()
{
    // Large enough for the shaded line to belong in the drawing, so it is written below without a
    // size test.
    const int size = 256;
    const Metrics m = metricsFor(size);
    const QRect title = titleBar(m);
    const QRect client = clientArea(m);
    const QRect close = buttonRect(m, 0);
    const QRect maximise = buttonRect(m, 1);
    const QRect minimise = buttonRect(m, 2);
    const int g = m.glyphWidth;
    const int inset = m.glyphInset;

    auto rect = [](const QRect &r, const QString &fill) {
        return QStringLiteral(
                   "  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .arg(fill);
    };

    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size
        << "\" viewBox=\"0 0 " << size << ' ' << size << "\">\n"
        << "  <title>D.R.U.V.</title>\n"
        << "  <defs>\n"
        << "    <linearGradient id=\"title\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">\n"
        << "      <stop offset=\"0\" stop-color=\"" << titleTop.name() << "\"/>\n"
        << "      <stop offset=\"1\" stop-color=\"" << titleBottom.name() << "\"/>\n"
        << "    </linearGradient>\n"
        << "  </defs>\n";
    // name() gives #rrggbb without alpha, which suits these colours only while they are opaque.
    out << rect(m.frame, frameColour.name());
    out << rect(title, QStringLiteral("url(#title)"));
    out << rect(client, clientColour.name());
    out << rect(QRect(client.left(), client.top(), client.width(), m.border), clientShade.name());
    out << rect(close, closeColour.name());
    const QRect cross = close.adjusted(inset, inset, -inset, -inset);
    // A stroke is centred on its path, so the ends move in by half its width. At 256 the cross
    // spans 208 to 232, and with g at 5 its lines run from 210.5 to 229.5.
    const double half = g / 2.0;
    out << "  <path d=\"M" << cross.left() + half << ',' << cross.top() + half << " L"
        << cross.right() + 1 - half << ',' << cross.bottom() + 1 - half << " M"
        << cross.right() + 1 - half << ',' << cross.top() + half << " L" << cross.left() + half
        << ',' << cross.bottom() + 1 - half << "\" stroke=\"" << glyphColour.name()
        << "\" stroke-width=\"" << g << "\" stroke-linecap=\"square\"/>\n";
    const QRect box = maximise.adjusted(inset, inset, -inset, -inset);
    out << rect(box, glyphColour.name());
    out << rect(box.adjusted(g, 2 * g, -g, -g), titleBottom.name());
    const QRect bar = minimise.adjusted(inset, inset, -inset, -inset);
    out << rect(QRect(bar.left(), bar.bottom() - g + 1, bar.width(), g), glyphColour.name());
    out << "</svg>\n";
    return svg;
}
