// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture of the game and writes it into the assets folder given as the only
// argument. Nothing random goes in, so on the same Qt, FreeType and fonts running it again gives
// the same files. It first checks that nothing in the laboratory hides or crowds a word on its
// poster, and writes nothing when something does.

#include "artworkfiles.h"
#include "canvas.h"
#include "chemist.h"
#include "jpegwriter.h"
#include "laboratory.h"
#include "laboratorycheck.h"
#include "windowicon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {

// Fixed, so that regenerating gives the same bytes.
constexpr int jpegQuality = 92;
constexpr int webpQuality = 80;

bool render(QSize logicalSize, int scale, void (*paint)(QPainter *), const QString &path,
            const char *format, int quality)
{
    QImage image = makeCanvas(logicalSize, scale, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    paint(&painter);
    painter.end();
    if (qstrcmp(format, "JPEG") == 0)
        return writeJpeg(image, path, quality);
    return image.save(path, format, quality);
}

bool writeText(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR\n", qPrintable(args.value(0)));
        return 2;
    }
    const QStringList faults = laboratoryLayoutFaults();
    for (const QString &fault : faults)
        std::fprintf(stderr, "laboratory: %s\n", qPrintable(fault));
    if (!faults.isEmpty())
        return 3;

    const QDir assets(args.at(1));
    for (const char *file :
         {Artwork::IconFilePattern, Artwork::LaboratoryFile, Artwork::Laboratory2xFile,
          Artwork::ChemistFile, Artwork::Chemist2xFile}) {
        if (!assets.mkpath(QFileInfo(QString::fromLatin1(file)).path())) {
            std::fprintf(stderr, "cannot create folders under %s\n", qPrintable(assets.path()));
            return 1;
        }
    }

    bool ok = true;
    auto check = [&ok](bool written, const QString &path) {
        if (!written) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    };

    for (int scale : {1, 2}) {
        const QString laboratory = assets.filePath(
            QString::fromLatin1(scale == 1 ? Artwork::LaboratoryFile : Artwork::Laboratory2xFile));
        check(render(LaboratorySize, scale, paintLaboratory, laboratory, "JPEG", jpegQuality),
              laboratory);
        const QString chemist = assets.filePath(
            QString::fromLatin1(scale == 1 ? Artwork::ChemistFile : Artwork::Chemist2xFile));
        check(render(ChemistSize, scale, paintChemist, chemist, "JPEG", jpegQuality), chemist);
    }
    // For screens denser than the @2x files: a phone at 3x, a 1366 x 768 screen at 150 % and
    // 200 %, a 4K board. WebP, since JPEG at these sizes would outweigh what a page may load.
    for (int scale : Artwork::WebPictureDensities) {
        const QString laboratory =
            assets.filePath(QString::fromLatin1(Artwork::LaboratoryWebFilePattern).arg(scale));
        check(render(LaboratorySize, scale, paintLaboratory, laboratory, "WEBP", webpQuality),
              laboratory);
        const QString chemist =
            assets.filePath(QString::fromLatin1(Artwork::ChemistWebFilePattern).arg(scale));
        check(render(ChemistSize, scale, paintChemist, chemist, "WEBP", webpQuality), chemist);
    }
    const auto drawIcons = [&](const auto &sizes) {
        for (int size : sizes) {
            const QString path =
                assets.filePath(QString::fromLatin1(Artwork::IconFilePattern).arg(size));
            check(windowIcon(size).save(path, "PNG"), path);
        }
    };
    drawIcons(Artwork::IconSizes);
    drawIcons(Artwork::WebIconSizes);
    const QString svg = assets.filePath(QString::fromLatin1(Artwork::ScalableIconFile));
    check(writeText(svg, windowIconSvg()), svg);
    return ok ? 0 : 1;
}
