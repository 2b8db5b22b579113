#include "artwork.h"

namespace Artwork {

QString iconPath(int size) {
    return QStringLiteral(":/icons/druv-%1.png").arg(size);
}

QIcon druvIcon() {
    QIcon icon;
    for (int size : IconSizes)
        icon.addFile(iconPath(size), QSize(size, size));
    return icon;
}

} // namespace Artwork
