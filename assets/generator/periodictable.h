#ifndef PERIODICTABLE_H
#define PERIODICTABLE_H

#include <QRectF>

class QPainter;

// A wall poster of the periodic table: 18 groups, 7 periods and the lanthanide and actinide rows
// set apart below, every element in its cell and coloured by family. Drawn into poster, whose
// size sets the cell size.
void paintPeriodicTable(QPainter *painter, const QRectF &poster);

#endif // PERIODICTABLE_H
