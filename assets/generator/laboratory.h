// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LABORATORY_H
#define LABORATORY_H

#include <QRectF>
#include <QSize>
#include <QStringList>

class QPainter;

// The game's background: a chemistry laboratory with the periodic table on the wall behind a
// bench of glassware. Drawn in LaboratorySize units whatever the painter's scale.
inline constexpr QSize LaboratorySize{632, 336};

// Where the periodic table hangs on the wall, in the same units.
inline constexpr QRectF LaboratoryPoster{80, 8, 472, 164};

void paintLaboratory(QPainter *painter);

// Every way in which the drawing hides, crowds or fades what its poster says, one line each:
// a word too near a cell, another word or the poster's edge, glassware in front of any text, a
// family whose cells do not all look alike. Empty when the drawing is sound.
QStringList laboratoryLayoutFaults();

#endif // LABORATORY_H
