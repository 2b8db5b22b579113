// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures and icon decoded ahead on another thread are exactly those decoded on the spot, at
// the screen's density, and whoever comes second still gets them.

#include "artwork.h"

#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <array>
#include <cstdio>

#include <sys/resource.h>

namespace {

// Each test calls Artwork::decodeAhead(), then compares the pictures or icons it is given with the
// same files loaded directly. The picture and icon tests ask before waiting on the future, so a
// request may arrive while decoding is still under way. The remaining test lowers the process's
// address space limit around the call and lifts it again before asking for pictures.
struct Drawing {
    QLatin1StringView path1x;
    QLatin1StringView path2x;
};

constexpr std::array<Drawing, 2> Drawings{
    {{Artwork::Laboratory, Artwork::Laboratory2x}, {Artwork::Chemist, Artwork::Chemist2x}}
};

// The address space in use now, in bytes.
rlim_t addressSpaceInUse()
{
    // Stays 0 if the file cannot be opened or has no VmSize line.
    unsigned long long kib = 0;
    if (FILE *status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmSize: %llu kB", &kib) == 1)
                break;
        std::fclose(status);
    }
    return rlim_t(kib) * 1024;
}

// QImage equality also compares formats, so both sides are brought to one format before QCOMPARE.
QImage asRgb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class DecodeAheadTest : public QObject {
    Q_OBJECT

private slots:
    // First: the stack of a thread that has ended is kept for the next one, limit or none.
    void withNoThreadToBeHadThePicturesAreDecodedWhenWanted();
    void picturesDecodedAheadAreTheFilesAtTheScreensDensity_data();
    void picturesDecodedAheadAreTheFilesAtTheScreensDensity();
    void theIconDecodedAheadIsTheDrawnFiles();
};

void DecodeAheadTest::picturesDecodedAheadAreTheFilesAtTheScreensDensity_data()
{
    QTest::addColumn<int>("drawing");
    QTest::newRow("laboratory") << 0;
    QTest::newRow("portrait") << 1;
}

void DecodeAheadTest::picturesDecodedAheadAreTheFilesAtTheScreensDensity()
{
    QFETCH(int, drawing);
    const Drawing &d = Drawings[std::size_t(drawing)];
    const qreal ratio = qApp->devicePixelRatio();
    QPixmap expected;
    // Holds for ratios 1.0 (path1x) and 2.0 (path2x); in between, such as at 1.5, a Picture gives
    // a reduced drawing that matches neither file.
    QVERIFY(expected.load(ratio > 1.0 ? d.path2x : d.path1x));

    const auto decoding = Artwork::decodeAhead();
    const Artwork::Picture first(d.path1x, d.path2x);
    // Built from the same paths as first, to show that the first request does not use up the
    // decoded result.
    const Artwork::Picture second(d.path1x, d.path2x);
    for (const Artwork::Picture *picture : {&first, &second}) {
        const QPixmap &shown = picture->forDevicePixelRatio(ratio);
        QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
        QCOMPARE(shown.size(), expected.size());
        QCOMPARE(asRgb(shown), asRgb(expected));
    }
    decoding.wait();
}

void DecodeAheadTest::theIconDecodedAheadIsTheDrawnFiles()
{
    const auto decoding = Artwork::decodeAhead();
    for (const QIcon &icon : {Artwork::druvIcon(), Artwork::druvIcon()}) {
        QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
        for (int size : Artwork::WindowIconSizes) {
            const QImage drawn(Artwork::iconPath(size));
            // The explicit ratio 1.0 asks for exactly size pixels whatever the screen's density,
            // so nothing is scaled before the comparison.
            QCOMPARE(icon.pixmap(QSize(size, size), 1.0)
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32),
                     drawn.convertToFormat(QImage::Format_ARGB32));
        }
    }
    decoding.wait();
}

void DecodeAheadTest::withNoThreadToBeHadThePicturesAreDecodedWhenWanted()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer cannot run under a limit on the address space");
#endif
    const qreal ratio = qApp->devicePixelRatio();
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
    // Room for a few allocations, not for a thread's stack.
    rlimit tight = saved;
    // Only the soft limit drops, so the process may raise it again afterwards. With 300 MiB in use
    // the cap is 301 MiB, too little for a usual 8 MiB thread stack.
    tight.rlim_cur = addressSpaceInUse() + 1024 * 1024;
    QCOMPARE(setrlimit(RLIMIT_AS, &tight), 0);
    std::future<void> decoding;
    try {
        decoding = Artwork::decodeAhead();
    } catch (...) {
        // QFAIL returns from the test, so the limit has to be restored first or the later tests
        // would run under it.
        setrlimit(RLIMIT_AS, &saved);
        QFAIL("decodeAhead() threw where no thread could be started");
    }
    QCOMPARE(setrlimit(RLIMIT_AS, &saved), 0);
    // wait() requires a valid future, so decodeAhead() must return one even when no thread could
    // be started.
    decoding.wait();

    for (const Drawing &d : Drawings) {
        QPixmap expected;
        QVERIFY(expected.load(ratio > 1.0 ? d.path2x : d.path1x));
        const Artwork::Picture picture(d.path1x, d.path2x);
        QCOMPARE(asRgb(picture.forDevicePixelRatio(ratio)), asRgb(expected));
    }
}

QTEST_MAIN(DecodeAheadTest)
#include "decodeahead_test.moc"
