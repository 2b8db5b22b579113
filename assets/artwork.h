#ifndef ARTWORK_H
#define ARTWORK_H

#include <QIcon>
#include <QLatin1StringView>

namespace Artwork {

// Both densities are embedded. QPixmap and QImage load exactly the path they are given (the @2x
// file then comes with devicePixelRatio 2); only QIcon(path) also picks up the @2x sibling, and
// only when the application's devicePixelRatio is above 1.
inline constexpr QLatin1StringView Laboratory{":/images/laboratory.jpg"};
inline constexpr QLatin1StringView Laboratory2x{":/images/laboratory@2x.jpg"};
inline constexpr QLatin1StringView Chemist{":/images/chemist.jpg"};
inline constexpr QLatin1StringView Chemist2x{":/images/chemist@2x.jpg"};

inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

QString iconPath(int size);

// Every embedded size, so that the window manager and the task bar each find a drawn one
// instead of a scaled one.
QIcon druvIcon();

} // namespace Artwork

#endif // ARTWORK_H
