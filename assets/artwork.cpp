#include "artwork.h"

#include <QIcon>

namespace artwork {
QIcon icon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/druv-%1.png").arg(size), QSize(size, size));
    return icon;
}
} // namespace artwork
