// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PERIODICTABLE_H
#define PERIODICTABLE_H

#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Where the poster put what, in the painter's logical units, so that the drawing can check its
// own layout: the box of every piece of text as laid out (ascent to descent, advance to
// advance), and every coloured cell.
struct PosterText {
    enum Kind {
        Word,   // title, legend and row labels: printed on the bare paper
        Axis,   // group and period numbers, set against the edge of their row or column
        InCell, // atomic numbers and symbols, inside their own cell
    };
    Kind kind;
    QString text;
    QRectF box;
};

struct PosterFamily {
    QString name;
    std::vector<QRectF> cells; // in order of atomic number
};

struct PosterLayout {
    std::vector<QRectF> cells;
    std::vector<PosterText> texts;
    std::vector<PosterFamily> families;
};

// A wall poster of the periodic table, in Turkish: 18 groups, 7 periods and the lanthanide and
// actinide rows set apart below, every element in its cell and coloured by family. Drawn into
// poster, whose size sets the cell size.
PosterLayout paintPeriodicTable(QPainter *painter, const QRectF &poster);

#endif // PERIODICTABLE_H
