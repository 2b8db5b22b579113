#ifndef LABORATORY_H
#define LABORATORY_H

#include <QSize>

class QPainter;

// The game's background: a chemistry laboratory with the periodic table on the wall behind a
// bench of glassware. Drawn in LaboratorySize units whatever the painter's scale.
inline constexpr QSize LaboratorySize{632, 336};

void paintLaboratory(QPainter *painter);

#endif // LABORATORY_H
