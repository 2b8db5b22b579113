// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// At 100 % the window's first frame reads the carried laboratory only below the board, and none
// of the pixels the board covers are in the program's memory then: they are most of the
// picture, most of the program file, and would count towards its size for nothing.

#include "artworkfiles.h"
#include "builtinpixels.h"
#include "windowfixture.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>

namespace {

// The board's nine rows of cells, 33 pixels tall at a pitch of 32, end above this row.
constexpr int BoardBottom = 8 * 32 + 33;

struct Pages {
    int mapped = 0;
    int whole = 0;
};

// How many of the whole pages within [from, to) are mapped into this process, from the present
// bits of /proc/self/pagemap, which any process may read of itself. whole stays 0 if they
// cannot be read.
Pages pagesWithin(const void *from, const void *to)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(from) + page - 1) / page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(to) / page;
    Pages pages;
    const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return pages;
    for (std::uintptr_t p = first; p < end; ++p) {
        std::uint64_t entry = 0;
        if (pread(fd, &entry, sizeof entry, off_t(p * sizeof entry)) != sizeof entry)
            break;
        ++pages.whole;
        if (entry >> 63)
            ++pages.mapped;
    }
    close(fd);
    return pages;
}

} // namespace

class CoveredPictureTest : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void theRowsUnderTheBoardStayOutOfMemoryAtTheFirstFrame();
};

void CoveredPictureTest::theRowsUnderTheBoardStayOutOfMemoryAtTheFirstFrame()
{
    QCOMPARE(qApp->devicePixelRatio(), 1.0);
    const Artwork::BuiltInImage *laboratory = nullptr;
    for (const Artwork::BuiltInImage &image : Artwork::builtInImages())
        if (image.path == Artwork::LaboratoryResource)
            laboratory = &image;
    QVERIFY2(laboratory != nullptr, "the program carries no decoded laboratory");
    QCOMPARE(laboratory->height, 336);

    QVERIFY(showWindow(Wait::Exposed));
    // Painted whole, portrait and the strip below the board included.
    QVERIFY(!form->grab().isNull());

    const std::uint32_t *pixels = laboratory->pixels;
    const std::uint32_t *below = pixels + std::ptrdiff_t(BoardBottom) * laboratory->width;
    const std::uint32_t *end = pixels + std::ptrdiff_t(laboratory->height) * laboratory->width;
    const Pages covered = pagesWithin(pixels, below);
    const Pages shown = pagesWithin(below, end);
    QVERIFY2(shown.whole > 0 && covered.whole > 100, "cannot read /proc/self/pagemap");
    // The frame read the rows below the board: what is mapped can be seen.
    QCOMPARE(shown.mapped, shown.whole);
    QCOMPARE(covered.mapped, 0);
}

QTEST_MAIN(CoveredPictureTest)
#include "coveredpicture_test.moc"
