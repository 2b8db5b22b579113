// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "laboratorycheck.h"

#include "canvas.h"
#include "laboratory.h"
#include "periodictable.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// How far every word on the poster keeps from the cells, from other text, from the poster's
// edge and from anything in front of it, in drawing units: a clear line of paper at 1x.
constexpr qreal wordMargin = 2;

// The cells of a family, sampled where no text is, may differ by this much in grey level
// (0..255): their gradient and the sheen together stay below what an eye reads as a shade.
constexpr int familyShadeSpread = 4;

// Checked at the dense scale, where a thin rod or the edge of a rim still covers whole pixels.
constexpr int checkScale = 2;

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

// Whether anything drawn into the transparent image has ink inside r (drawing units).
bool hasInk(const QImage &image, const QRectF &r)
{
    const QRect pixels = QRectF(r.topLeft() * checkScale, r.size() * checkScale)
                             .toAlignedRect()
                             .intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

int meanGrey(const QImage &image, const QRectF &r)
{
    const QRect pixels = QRectF(r.topLeft() * checkScale, r.size() * checkScale).toRect();
    qint64 sum = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return int(sum / (qint64(pixels.width()) * pixels.height()));
}

} // namespace

QStringList laboratoryLayoutFaults()
{
    QStringList faults;

    // The poster alone on the canvas: its layout, and its cells as printed, before the room's
    // light falls on them.
    QImage sheet = makeCanvas(LaboratorySize, checkScale, QImage::Format_RGB32);
    QPainter painter(&sheet);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const PosterLayout layout = paintPeriodicTable(&painter, LaboratoryPoster);
    painter.end();

    QImage front = makeCanvas(LaboratorySize, checkScale, QImage::Format_ARGB32_Premultiplied);
    painter.begin(&front);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintLaboratoryForeground(&painter);
    painter.end();

    const QRectF paper =
        LaboratoryPoster.adjusted(wordMargin, wordMargin, -wordMargin, -wordMargin);
    for (const PosterText &text : layout.texts) {
        const QString name = QStringLiteral("\"%1\" %2").arg(text.text, describe(text.box));
        if (hasInk(front, text.box))
            faults << name + QStringLiteral(" is partly hidden by something in front of it");
        if (text.kind == PosterText::InCell)
            continue;
        const QRectF clear =
            text.kind == PosterText::Word
                ? text.box.adjusted(-wordMargin, -wordMargin, wordMargin, wordMargin)
                : text.box;
        for (const QRectF &cell : layout.cells) {
            if (clear.intersects(cell))
                faults << name + QStringLiteral(" crowds the cell at ") + describe(cell);
        }
        if (text.kind != PosterText::Word)
            continue;
        if (!paper.contains(text.box))
            faults << name + QStringLiteral(" runs to the edge of the poster");
        if (hasInk(front, clear))
            faults << name + QStringLiteral(" is crowded by something in front of it");
        // Lines of the legend follow each other at the font's line spacing: words need only
        // not overlap one another, but keep the margin from numbers and symbols.
        for (const PosterText &other : layout.texts) {
            const QRectF &own = other.kind == PosterText::Word ? text.box : clear;
            if (&other != &text && other.box.intersects(own))
                faults << name + QStringLiteral(" runs into \"%1\"").arg(other.text);
        }
    }

    // The right edge of every cell, between symbol and border, is bare paint.
    for (const PosterFamily &family : layout.families) {
        int lightest = 0, darkest = 255;
        for (const QRectF &cell : family.cells) {
            const QRectF bare(cell.left() + cell.width() * 0.82, cell.top() + cell.height() * 0.15,
                              cell.width() * 0.12, cell.height() * 0.7);
            const int grey = meanGrey(sheet, bare);
            lightest = std::max(lightest, grey);
            darkest = std::min(darkest, grey);
        }
        if (lightest - darkest > familyShadeSpread) {
            faults << QStringLiteral("the cells of %1 range from grey %2 to %3: a glare or shadow "
                                     "makes some of them look like another family")
                          .arg(family.name)
                          .arg(darkest)
                          .arg(lightest);
        }
    }
    return faults;
}
