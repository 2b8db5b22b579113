// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"

#include "builtinpixels.h"

#include <QGuiApplication>
#include <QImage>
#include <QtMath>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace Artwork {

namespace {

struct Ahead {
    std::mutex mutex;
    std::vector<std::pair<QString, std::future<QImage>>> images;
};

Ahead &ahead()
{
    static Ahead instance;
    return instance;
}

// The image decoded ahead for this path, waiting for it if need be; a null image if none was
// (or it was taken already).
QImage takeDecoded(const QString &path)
{
    std::future<QImage> image;
    {
        Ahead &a = ahead();
        const std::lock_guard lock(a.mutex);
        const auto it =
            std::ranges::find(a.images, path, &std::pair<QString, std::future<QImage>>::first);
        if (it == a.images.end())
            return {};
        image = std::move(it->second);
        a.images.erase(it);
    }
    return image.get();
}

// The pixels the program carries for this path, shared rather than copied; a null image if it
// carries none.
QImage builtIn(const QString &path)
{
    for (const BuiltInImage &image : builtInImages())
        if (QLatin1StringView(image.path.data(), qsizetype(image.path.size())) == path)
            return QImage(reinterpret_cast<const uchar *>(image.pixels), image.width, image.height,
                          qsizetype(image.width) * 4, image.format);
    return {};
}

std::future<void> nothingToWaitFor()
{
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}

// Decoded already, by the build or ahead: a null image if neither has this one.
QImage decodedAlready(const QString &path)
{
    QImage image = builtIn(path);
    return image.isNull() ? takeDecoded(path) : image;
}

} // namespace

QString iconPath(int size)
{
    return QStringLiteral(":/") + QString::fromLatin1(IconFilePattern).arg(size);
}

QIcon druvIcon()
{
    QIcon icon;
    for (int size : WindowIconSizes) {
        QImage image = decodedAlready(iconPath(size));
        if (image.isNull())
            icon.addFile(iconPath(size), QSize(size, size));
        else
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

std::future<void> decodeAhead()
{
    const bool dense = qGuiApp->devicePixelRatio() > 1.0;
    // In the order the window asks for them: the icon when it is created, then the paint.
    std::vector<QString> paths;
    for (int size : WindowIconSizes)
        paths.push_back(iconPath(size));
    paths.emplace_back(dense ? Laboratory2x : Laboratory);
    paths.emplace_back(dense ? Chemist2x : Chemist);
    std::erase_if(paths, [](const QString &path) { return !builtIn(path).isNull(); });
    if (paths.empty()) {
        return nothingToWaitFor();
    }

    std::vector<std::promise<QImage>> promises(paths.size());
    {
        Ahead &a = ahead();
        const std::lock_guard lock(a.mutex);
        for (std::size_t i = 0; i < paths.size(); ++i)
            a.images.emplace_back(paths[i], promises[i].get_future());
    }
    try {
        return std::async(std::launch::async, [paths, promises = std::move(promises)]() mutable {
            for (std::size_t i = 0; i < paths.size(); ++i)
                promises[i].set_value(QImage(paths[i]));
        });
    } catch (const std::system_error &) {
        // No thread to be had (a limit on threads or on memory): each picture is decoded here,
        // when it is first wanted, as if none had been decoded ahead.
        Ahead &a = ahead();
        const std::lock_guard lock(a.mutex);
        std::erase_if(a.images, [&paths](const auto &entry) {
            return std::ranges::find(paths, entry.first) != paths.end();
        });
        return nothingToWaitFor();
    }
}

Picture::Picture(QLatin1StringView path1x, QLatin1StringView path2x)
    : m_path1x(path1x)
    , m_path2x(path2x)
{
}

namespace {

// Taken from the decoding ahead when it has this one, else decoded here.
void loadOnce(QPixmap &pixmap, QLatin1StringView path)
{
    if (!pixmap.isNull())
        return;
    QImage decoded = decodedAlready(path);
    if (decoded.isNull())
        pixmap.load(path);
    else
        pixmap = QPixmap::fromImage(std::move(decoded));
}

} // namespace

void Picture::setAsideRows(int rows) const
{
    const QImage carried = builtIn(m_path1x);
    if (carried.isNull())
        return;
    // The kernel maps the pages around a fault in the program file as well, as far as whole
    // large folios of the page cache, but never past the bounds of a mapping. Advice of its
    // own splits the covered rows off into a mapping that only a read of them faults. Random,
    // because the rows are then read a few at a time, as pairs go.
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(carried.constBits());
    const std::uintptr_t end =
        first + std::uintptr_t(std::clamp(rows, 0, carried.height())) * carried.bytesPerLine();
    const std::uintptr_t from = (first + page - 1) / page * page;
    const std::uintptr_t to = end / page * page;
    if (from < to)
        posix_madvise(reinterpret_cast<void *>(from), to - from, POSIX_MADV_RANDOM);
}

const QPixmap &Picture::dense() const
{
    loadOnce(m_2x, m_path2x);
    return m_2x;
}

const QPixmap &Picture::forDevicePixelRatio(qreal ratio) const
{
    if (ratio <= 1.0) {
        loadOnce(m_1x, m_path1x);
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
