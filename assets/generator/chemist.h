// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef CHEMIST_H
#define CHEMIST_H

#include <QSize>

class QPainter;

// A head-and-shoulders portrait of an invented chemist. The face sits in the upper middle,
// since a button of 81 x 33 shows only the band around the eyes.
inline constexpr QSize ChemistSize{104, 123};

void paintChemist(QPainter *painter);

#endif // CHEMIST_H
