// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LABORATORY_H
#define LABORATORY_H

#include <QRectF>
#include <QSize>

class QPainter;

// The game's background: a chemistry laboratory with the periodic table on the wall behind a
// bench of glassware. Drawn in LaboratorySize units whatever the painter's scale.
inline constexpr QSize LaboratorySize{632, 336};

// Where the periodic table hangs on the wall, in the same units.
inline constexpr QRectF LaboratoryPoster{80, 8, 472, 164};

void paintLaboratory(QPainter *painter);

// Everything that paintLaboratory draws in front of the wall and its poster, alone: what must
// leave the poster's words readable.
void paintLaboratoryForeground(QPainter *painter);

#endif // LABORATORY_H
