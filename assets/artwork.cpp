#include "artwork.h"

#include <QImage>
#include <QtMath>

#include <utility>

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

const QPixmap &Picture::dense() const
{
    if (m_2x.isNull())
        m_2x.load(m_path2x);
    return m_2x;
}

const QPixmap &Picture::forDevicePixelRatio(qreal ratio) const
{
    if (ratio <= 1.0) {
        if (m_1x.isNull())
            m_1x.load(m_path1x);
        return m_1x;
    }
    if (ratio >= 2.0)
        return dense();

    QPixmap &reduced = m_reduced[ratio];
    if (!reduced.isNull())
        return reduced;

    // Rounded up, so that the last row and column of the screen's pixels are covered too.
    const QSizeF logical = dense().deviceIndependentSize();
    const QSize pixels(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
    QImage image =
        dense().toImage().scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(ratio);
    reduced = QPixmap::fromImage(std::move(image));
    return reduced;
}

} // namespace Artwork
