// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pictures the program carries decoded are their embedded files' pixels, and at 100 % the
// window's pictures and icon come without any image decoder.

#include "artwork.h"
#include "builtinpixels.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

namespace {

// The image-format plugins (libqjpeg and the others) and libjpeg itself, as mapped now.
QStringList decodersLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList loaded;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/") || line.contains("libjpeg"))
            loaded << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    loaded.removeDuplicates();
    return loaded;
}

} // namespace

class BuiltInPixelsTest : public QObject {
    Q_OBJECT

private slots:
    // First: any decoding before it would load the decoders it looks for.
    void atOneHundredPercentTheWindowsPicturesAndIconNeedNoDecoder();
    void everyPictureCarriedDecodedIsItsFileDecoded_data();
    void everyPictureCarriedDecodedIsItsFileDecoded();
};

void BuiltInPixelsTest::atOneHundredPercentTheWindowsPicturesAndIconNeedNoDecoder()
{
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    const auto decoding = Artwork::decodeAhead();
    decoding.wait();
    const QIcon icon = Artwork::druvIcon();
    for (int size : Artwork::WindowIconSizes)
        QVERIFY(!icon.pixmap(QSize(size, size), 1.0).isNull());
    const Artwork::Picture laboratory(Artwork::Laboratory, Artwork::Laboratory2x);
    const Artwork::Picture chemist(Artwork::Chemist, Artwork::Chemist2x);
    QVERIFY(!laboratory.forDevicePixelRatio(1.0).isNull());
    QVERIFY(!chemist.forDevicePixelRatio(1.0).isNull());
    QCOMPARE(decodersLoaded(), QStringList());
}

void BuiltInPixelsTest::everyPictureCarriedDecodedIsItsFileDecoded_data()
{
    QTest::addColumn<int>("index");
    const auto images = Artwork::builtInImages();
    for (std::size_t i = 0; i < images.size(); ++i)
        QTest::newRow(images[i].path.data()) << int(i);
}

void BuiltInPixelsTest::everyPictureCarriedDecodedIsItsFileDecoded()
{
    QFETCH(int, index);
    const Artwork::BuiltInImage &carried = Artwork::builtInImages()[std::size_t(index)];
    const QImage decoded(QString::fromLatin1(carried.path.data(), qsizetype(carried.path.size())));
    QVERIFY(!decoded.isNull());
    const QImage shown(reinterpret_cast<const uchar *>(carried.pixels), carried.width,
                       carried.height, qsizetype(carried.width) * 4, carried.format);
    QCOMPARE(shown.format(), decoded.format());
    QCOMPARE(shown.size(), decoded.size());
    QCOMPARE(shown, decoded);
}

QTEST_MAIN(BuiltInPixelsTest)
#include "builtinpixels_test.moc"
