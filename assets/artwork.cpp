#include "artwork.h"

namespace Artwork {

QString iconPath(int size)
{
    return QStringLiteral(":/icons/druv-%1.png").arg(size);
}

QIcon druvIcon()
{
    QIcon icon;
    for (int size : WindowIconSizes)
        icon.addFile(iconPath(size), QSize(size, size));
    return icon;
}

Picture::Picture(QLatin1StringView path1x, QLatin1StringView path2x)
    : m_path1x(path1x)
    , m_path2x(path2x)
{
}

const QPixmap &Picture::forDevicePixelRatio(qreal ratio) const
{
    const bool dense = ratio > 1.0;
    QPixmap &pixmap = dense ? m_2x : m_1x;
    if (pixmap.isNull())
        pixmap.load(dense ? m_path2x : m_path1x);
    return pixmap;
}

} // namespace Artwork
