// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The committed pictures are what the generator draws today: the test run draws them afresh
// into the build tree and compares them file by file with those in the repository.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

const QString committedFolder = QStringLiteral(COMMITTED_ASSETS_DIR);
const QString drawnFolder = QStringLiteral(DRAWN_ASSETS_DIR);

// On the machine that drew the committed files the two are equal to the byte. Elsewhere Qt's
// JPEG encoder, FreeType and the DejaVu fonts may come in other versions: JPEG rounding moves
// every pixel a level or two, and another rasteriser or font shifts the antialiased edges of
// letters. Both stay below these bounds; a changed word, object or colour does not.
constexpr double meanLevelTolerance = 1.0; // mean |difference| over all pixels and channels
constexpr double farPixelShare = 0.0025;   // share of pixels allowed to differ by more than ...
constexpr int farLevel = 48;               // ... this many levels in some channel

QStringList picturesUnder(const QString &folder)
{
    QStringList files;
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("icons")}) {
        QDirIterator it(folder + QLatin1Char('/') + sub, QDir::Files);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

class TestRegenerated : public QObject {
    Q_OBJECT

private slots:
    void theGeneratorWritesExactlyTheCommittedFiles();
    void eachFileMatchesWhatTheGeneratorDraws_data();
    void eachFileMatchesWhatTheGeneratorDraws();
};

void TestRegenerated::theGeneratorWritesExactlyTheCommittedFiles()
{
    const QStringList drawn = picturesUnder(drawnFolder);
    QVERIFY2(!drawn.isEmpty(), qPrintable(drawnFolder + QStringLiteral(" holds no pictures")));
    QCOMPARE(drawn, picturesUnder(committedFolder));
}

void TestRegenerated::eachFileMatchesWhatTheGeneratorDraws_data()
{
    QTest::addColumn<QString>("file");
    for (const QString &file : picturesUnder(committedFolder))
        QTest::newRow(qPrintable(file)) << file;
}

void TestRegenerated::eachFileMatchesWhatTheGeneratorDraws()
{
    QFETCH(QString, file);
    const QString committedPath = committedFolder + QLatin1Char('/') + file;
    const QString drawnPath = drawnFolder + QLatin1Char('/') + file;

    if (file.endsWith(QLatin1String(".svg"))) {
        QFile committed(committedPath), drawn(drawnPath);
        QVERIFY(committed.open(QIODevice::ReadOnly));
        QVERIFY(drawn.open(QIODevice::ReadOnly));
        QCOMPARE(drawn.readAll(), committed.readAll());
        return;
    }

    const QImage committed = QImage(committedPath).convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = QImage(drawnPath).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!committed.isNull(), qPrintable(committedPath));
    QVERIFY2(!drawn.isNull(), qPrintable(drawnPath));
    QCOMPARE(drawn.size(), committed.size());

    qint64 levels = 0;
    qint64 far = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(committed.constScanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            const int channels[] = {
                std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))};
            for (int d : channels)
                levels += d;
            if (*std::max_element(std::begin(channels), std::end(channels)) > farLevel)
                ++far;
        }
    }
    const qint64 pixels = qint64(drawn.width()) * drawn.height();
    const double meanLevel = double(levels) / (4.0 * pixels);
    const double farShare = double(far) / pixels;
    const QString figures = QStringLiteral("%1: mean difference %2 levels, %3 % of pixels off by "
                                           "more than %4; regenerate and commit the pictures")
                                .arg(file)
                                .arg(meanLevel, 0, 'f', 3)
                                .arg(farShare * 100, 0, 'f', 3)
                                .arg(farLevel);
    QVERIFY2(meanLevel <= meanLevelTolerance, qPrintable(figures));
    QVERIFY2(farShare <= farPixelShare, qPrintable(figures));
}

QTEST_GUILESS_MAIN(TestRegenerated)

#include "tst_regenerated.moc"
