// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The embedded pictures: they reach an executable that only links the library, they decode at
// their sizes, the dense copies are the same drawings as the plain ones, and each screen
// density is given the drawing made for it.

#include "artwork.h"
#include "boarddata.h"
#include "imagedifference.h"

#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTest>
#include <QtMath>

#include <iterator>

namespace {

struct PictureFiles {
    const char *name;
    QLatin1StringView plain;
    QLatin1StringView dense;
    const char *kind; // its row in the board as designed
};

const PictureFiles pictures[] = {
    {"laboratory", Artwork::Laboratory, Artwork::Laboratory2x, "picture" },
    {"chemist",    Artwork::Chemist,    Artwork::Chemist2x,    "portrait"},
};

// The size a picture is designed at, in logical pixels.
QSize designedSize(const PictureFiles &files)
{
    const boarddata::Control &row = boarddata::control(files.name);
    if (row.kind != files.kind)
        qFatal("board.tsv gives %s as a %s, not a %s", files.name, row.kind.c_str(), files.kind);
    return QSize(row.width, row.height);
}

} // namespace

class TestArtwork : public QObject {
    Q_OBJECT

private slots:
    void everyEmbeddedPictureDecodesAtItsStatedSize_data();
    void everyEmbeddedPictureDecodesAtItsStatedSize();
    void eachRatioGetsTheDrawingMadeForItsDensity_data();
    void eachRatioGetsTheDrawingMadeForItsDensity();
    void eachRatioIsPreparedOnceAndKept();
    void eachDensePictureIsTheSameDrawingAsItsPlainOne_data();
    void eachDensePictureIsTheSameDrawingAsItsPlainOne();
    void theWindowIconOffersTheSmallDrawnSizesOnly();
    void theSmallIconsSitOnWholePixels_data();
    void theSmallIconsSitOnWholePixels();
};

void TestArtwork::everyEmbeddedPictureDecodesAtItsStatedSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("ratio");

    for (const PictureFiles &files : pictures) {
        const QSize size = designedSize(files);
        QTest::addRow("%s", files.name)
            << QString(files.plain) << QByteArray("jpeg") << size << 1.0;
        QTest::addRow("%s@2x", files.name)
            << QString(files.dense) << QByteArray("jpeg") << size * 2 << 2.0;
    }
    for (int size : Artwork::IconSizes) {
        QTest::addRow("icon %d", size)
            << Artwork::iconPath(size) << QByteArray("png") << QSize(size, size) << 1.0;
    }
}

void TestArtwork::everyEmbeddedPictureDecodesAtItsStatedSize()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, pixels);
    QFETCH(qreal, ratio);

    QImageReader reader(path);
    // Decided by the content, not the name: a PNG saved as .jpg would show here.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), pixels);
    QCOMPARE(image.devicePixelRatio(), ratio);

    const QPixmap pixmap(path);
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

void TestArtwork::eachRatioGetsTheDrawingMadeForItsDensity_data()
{
    QTest::addColumn<int>("picture");
    QTest::addColumn<qreal>("ratio");

    for (std::size_t picture = 0; picture < std::size(pictures); ++picture)
        for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
            QTest::addRow("%s at %g", pictures[picture].name, ratio) << int(picture) << ratio;
}

void TestArtwork::eachRatioGetsTheDrawingMadeForItsDensity()
{
    QFETCH(int, picture);
    QFETCH(qreal, ratio);
    const PictureFiles &files = pictures[picture];
    const Artwork::Picture subject(files.plain, files.dense);
    const QImage plain(QString(files.plain));
    const QImage dense(QString(files.dense));
    QVERIFY(!plain.isNull());
    QVERIFY(!dense.isNull());

    const QPixmap &pixmap = subject.forDevicePixelRatio(ratio);
    QVERIFY(!pixmap.isNull());
    // Whatever the density, the picture covers the same part of the window.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), designedSize(files));
    const QImage given = pixmap.toImage().convertToFormat(QImage::Format_RGB32);

    if (ratio == 1.0 || ratio == 2.0) {
        // A screen of a drawn density gets that drawing itself, pixel for pixel.
        const QImage &drawn = ratio == 1.0 ? plain : dense;
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        QVERIFY(given == drawn.convertToFormat(QImage::Format_RGB32));
        return;
    }
    if (ratio > 2.0) {
        // Nothing is drawn denser; the toolkit enlarges the densest drawing from here.
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        QVERIFY(given == dense.convertToFormat(QImage::Format_RGB32));
        return;
    }
    // Between the drawn densities: exactly the screen's own pixels, the last row and column
    // covered too, taken from the dense drawing by a smooth reduction, neither from an enlarged
    // plain one nor by dropping lines of pixels.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    const QSize logical = designedSize(files);
    const QSize pixels(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
    QCOMPARE(given.size(), pixels);
    const auto differenceFrom = [&](const QImage &source, Qt::TransformationMode mode) {
        return meanChannelDifference(given, source.scaled(pixels, Qt::IgnoreAspectRatio, mode));
    };
    const double fromDense = differenceFrom(dense, Qt::SmoothTransformation);
    const double fromPlain = differenceFrom(plain, Qt::SmoothTransformation);
    const double dropped = differenceFrom(dense, Qt::FastTransformation);
    QVERIFY2(fromDense * 2 < fromPlain && fromDense * 2 < dropped,
             qPrintable(QStringLiteral("%1 from the smoothly reduced dense drawing, %2 from the "
                                       "plain one, %3 from the dense one with lines dropped")
                            .arg(fromDense)
                            .arg(fromPlain)
                            .arg(dropped)));
}

void TestArtwork::eachRatioIsPreparedOnceAndKept()
{
    const Artwork::Picture subject(Artwork::Laboratory, Artwork::Laboratory2x);
    const QList<qreal> ratios{1.0, 1.25, 1.5, 2.0, 3.0};
    QHash<qreal, qint64> first;
    for (const qreal ratio : ratios)
        first.insert(ratio, subject.forDevicePixelRatio(ratio).cacheKey());
    // A window that moves to a screen of another ratio and back gets what it had before, not a
    // fresh decoding or reduction each time it paints.
    for (auto ratio = ratios.crbegin(); ratio != ratios.crend(); ++ratio)
        QVERIFY2(subject.forDevicePixelRatio(*ratio).cacheKey() == first.value(*ratio),
                 qPrintable(QString::number(*ratio)));
}

void TestArtwork::eachDensePictureIsTheSameDrawingAsItsPlainOne_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("dense");

    QTest::newRow("laboratory") << QString(Artwork::Laboratory) << QString(Artwork::Laboratory2x);
    QTest::newRow("chemist") << QString(Artwork::Chemist) << QString(Artwork::Chemist2x);
}

void TestArtwork::eachDensePictureIsTheSameDrawingAsItsPlainOne()
{
    QFETCH(QString, plain);
    QFETCH(QString, dense);

    const QImage small(plain);
    const QImage large(dense);
    QVERIFY(!small.isNull());
    QVERIFY(!large.isNull());
    const QImage reduced =
        large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Antialiasing and JPEG blocks differ between the two densities; a different drawing, a
    // shifted one or a mirrored one differs far more.
    const double sameDrawing = meanChannelDifference(small, reduced);
    QVERIFY2(sameDrawing < 6.0, qPrintable(QString::number(sameDrawing)));

    const double mirrored = meanChannelDifference(small, reduced.mirrored(true, false));
    QVERIFY2(mirrored > 4 * sameDrawing, qPrintable(QString::number(mirrored)));

    // Drawn at twice the density, not enlarged: edges and text are sharper than in a smooth
    // enlargement of the plain picture, which an enlarged copy would match almost exactly.
    const QImage enlarged =
        small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double detail = meanChannelDifference(large, enlarged);
    QVERIFY2(detail > 2.5, qPrintable(QString::number(detail)));
}

void TestArtwork::theWindowIconOffersTheSmallDrawnSizesOnly()
{
    const QIcon icon = Artwork::druvIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // The window manager asks for 16 and 32; they must come from the drawn files, unscaled.
    for (int size : {16, 32}) {
        const QImage drawn(Artwork::iconPath(size));
        const QImage given = icon.pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(given.convertToFormat(QImage::Format_ARGB32),
                 drawn.convertToFormat(QImage::Format_ARGB32));
    }
}

void TestArtwork::theSmallIconsSitOnWholePixels_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("32 px") << 32;
}

void TestArtwork::theSmallIconsSitOnWholePixels()
{
    QFETCH(int, size);
    const QImage icon = QImage(Artwork::iconPath(size)).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    // No half-covered pixel anywhere: a blurred edge would have alpha between 0 and 255.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int alpha = qAlpha(icon.pixel(x, y));
            QVERIFY2(alpha == 0 || alpha == 255,
                     qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(alpha).arg(x).arg(y)));
        }
    }
    // The client area is white and the title bar above it blue; its left end is clear of the
    // buttons.
    QCOMPARE(icon.pixelColor(size / 2, size * 3 / 4), QColor(Qt::white));
    const QColor title = icon.pixelColor(size / 8, size * 3 / 16 + 1);
    QVERIFY2(title.blue() > title.red() + 60, qPrintable(title.name()));
}

int main(int argc, char *argv[])
{
    // A dense screen for the whole run: what the plain paths give there is what is tested.
    qputenv("QT_SCALE_FACTOR", "2");
    QGuiApplication app(argc, argv);
    TestArtwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_artwork.moc"
