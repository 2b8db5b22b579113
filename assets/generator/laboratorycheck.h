// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LABORATORYCHECK_H
#define LABORATORYCHECK_H

#include <QStringList>

// Every way in which the drawing hides, crowds or fades what its poster says, one line each:
// a word too near a cell, another word or the poster's edge, glassware in front of any text, a
// family whose cells do not all look alike. Empty when the drawing is sound.
QStringList laboratoryLayoutFaults();

#endif // LABORATORYCHECK_H
