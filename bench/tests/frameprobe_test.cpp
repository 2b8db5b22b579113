// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "benchcolours.h"
#include "colours.h"
#include "elementbutton.h"
#include "form1.h"
#include "frameprobe.h"
#include "layout.h"
#include "module1.h"
#include "pairtable.h"
#include "textwindow.h"
#include "utf8.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// The benchmark waits for these checks to pass, so a check that the real window can never pass
// would hang it, and one that a half-drawn window passes would flatter the game.
class FrameProbeTest : public QObject {
    Q_OBJECT

private slots:
    void gameWindowOncePaintedPasses();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once per
    // row it added.
    void gameWindowMissingAnyPartFails_data();
    void gameWindowMissingAnyPartFails();
    void gameWindowWithAnUnfinishedFaceFails_data();
    void gameWindowWithAnUnfinishedFaceFails();
    void gameWindowWithAFocusFrameStillPasses_data();
    void gameWindowWithAFocusFrameStillPasses();
    void textWindowOncePaintedPasses();
    void textWindowMissingAnyPartFails_data();
    void textWindowMissingAnyPartFails();
    void baselineFillPasses();
    void baselineWithOneWrongPixelFails();
    void wrongSizeFails();
    void bothCellsOfAPlayedPairAreUncovered_data();
    void bothCellsOfAPlayedPairAreUncovered();
    void aFocusFrameDoesNotUncoverACell();

private:
    static QImage paintedGame();
};

namespace {

// The frame gets a pointer into the image's own pixels, so the image must outlive it. A temporary
// passed inside a single check is fine, since it lives until the full expression ends.
bench::Frame frameOf(const QImage &image)
{
    // The cast below reads each pixel as one 32-bit value, which holds for this format.
    Q_ASSERT(image.format() == QImage::Format_RGB32);
    // The third value is the row stride in pixels: RGB32 takes four bytes a pixel, so the byte
    // count is divided by 4.
    return {image.width(), image.height(), int(image.bytesPerLine() / 4),
            reinterpret_cast<const std::uint32_t *>(image.constBits())};
}

QImage baselineImage()
{
    QImage image(layout::ClientWidth, layout::ClientHeight, QImage::Format_RGB32);
    image.fill(QColor(bench::BaselineFill));
    return image;
}

QRect toQRect(const layout::Rect &r)
{
    return QRect(r.left, r.top, r.width, r.height);
}

// Grabbing renders the widget without it having to be shown; the conversion gives the format
// frameOf asserts.
QImage grabOf(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect cellOf(std::string_view control)
{
    // Searches the layout table by control name; a name that is not in it trips the assertion, as
    // there is no cell to return.
    const auto *cell = std::ranges::find(layout::Cells, control, &layout::Cell::control);
    Q_ASSERT(cell != layout::Cells.end());
    // As the harness reads it: the last column reaches past the window's edge.
    return toQRect(layout::cellRect(cell->row, cell->column))
        .intersected(QRect(0, 0, layout::ClientWidth, layout::ClientHeight));
}

// The focus frame shows only in an active window, and only once the focus has moved by the
// Tab key: so one step forward and one back.
void focusByKeyboard(QWidget &window, QWidget *button)
{
    window.show();
    // A failed check here returns from this helper only, so callers ask currentTestFailed() before
    // they go on.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // This puts the focus on the button without a keyboard reason; the Tab and Backtab below leave
    // it and come back with one.
    button->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus widget is looked up again because Tab has moved the focus off the button.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), button);
}

} // namespace

// Each call builds a new board and form, so callers may paint over the returned image without
// affecting one another.
QImage FrameProbeTest::paintedGame()
{
    // Declared before the form that is built on it, so it is destroyed after the form.
    druv::Module1 board;
    Form1 form(board);
    return grabOf(form);
}

void FrameProbeTest::gameWindowOncePaintedPasses()
{
    const QImage shot = paintedGame();
    QVERIFY(bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::gameWindowMissingAnyPartFails_data()
{
    QTest::addColumn<QRect>("blank");
    QTest::addColumn<QColor>("colour");
    // Shrinks the cell by one pixel on every side, so the outermost ring of the cell stays as
    // painted and only the inside is blanked.
    const auto cell = [](int row, int column) {
        return toQRect(layout::cellRect(row, column)).adjusted(1, 1, -1, -1);
    };
    // What an X window shows before the program draws into it.
    QTest::newRow("first button, black") << cell(0, 1) << QColor(Qt::black);
    QTest::newRow("last button, black") << cell(8, 7) << QColor(Qt::black);
    QTest::newRow("portrait button, black") << cell(0, 0) << QColor(Qt::black);
    // Face drawn, caption not yet.
    QTest::newRow("caption missing") << cell(4, 4) << QColor(colours::BoardFace);
    QTest::newRow("label text missing") << toQRect(layout::LabelRect) << QColor(Qt::lightGray);
    QTest::newRow("About text missing") << toQRect(layout::AboutRect) << QColor(Qt::lightGray);
    // A strip over the bottom four pixel rows, across the full width.
    QTest::newRow("background missing")
        << QRect(0, layout::ClientHeight - 4, layout::ClientWidth, 4) << QColor(Qt::white);
}

void FrameProbeTest::gameWindowMissingAnyPartFails()
{
    QFETCH(QRect, blank);
    QFETCH(QColor, colour);
    QImage shot = paintedGame();
    // The painter is a temporary that ends with this statement, so the painting is finished before
    // the pixels are read.
    QPainter(&shot).fillRect(blank, colour);
    QVERIFY(!bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::gameWindowWithAnUnfinishedFaceFails_data()
{
    // Every pixel of one cell's face colour turns into `colour`; with `portraitLost` the
    // portrait cell shows its caption on a plain face instead. Captions and frames stay.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("portraitLost");
    const QColor styleGrey(239, 239, 239);
    QTest::newRow("a face still in the style's own grey")
        << QStringLiteral("Kripton") << styleGrey << false;
    QTest::newRow("a face in the window's back colour")
        << QStringLiteral("Demir") << QColor(colours::WindowBack) << false;
    QTest::newRow("a face in white") << QStringLiteral("Na") << QColor(Qt::white) << false;
    QTest::newRow("the portrait cell with its caption and no portrait")
        << QStringLiteral("He") << QColor(colours::BoardFace) << true;
}

void FrameProbeTest::gameWindowWithAnUnfinishedFaceFails()
{
    QFETCH(QString, control);
    QFETCH(QColor, colour);
    QFETCH(bool, portraitLost);
    QImage shot = paintedGame();
    // Staying two pixels inside the cell leaves its frame alone.
    const QRect cell = cellOf(control.toStdString()).adjusted(2, 2, -2, -2);
    const QRgb face = QColor(colours::BoardFace).rgb();
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <= in
    // both loops.
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) {
            // Lightness runs from 0 to 255. In the portrait row, pixels of 128 or more are
            // overwritten and darker ones stay as caption; in the other rows only exact matches of
            // the face colour change.
            const QColor c(shot.pixel(x, y));
            // What is not the caption's ink, where the portrait goes.
            if (portraitLost ? c.lightness() >= 128 : shot.pixel(x, y) == face)
                shot.setPixel(x, y, colour.rgb());
        }
    // Guards against an empty test: if no pixel had matched, the shot would still equal a fresh
    // one and the next check would judge an undamaged window.
    QVERIFY(shot != paintedGame());
    QVERIFY(!bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::gameWindowWithAFocusFrameStillPasses_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("board face") << QStringLiteral("Ti");
    QTest::newRow("default face") << QStringLiteral("Na");
    QTest::newRow("portrait") << QStringLiteral("He");
}

void FrameProbeTest::gameWindowWithAFocusFrameStillPasses()
{
    // The focus frame tints the whole face; a finished frame with it must not look unfinished,
    // wherever the focus is.
    QFETCH(QString, control);
    // A grab without keyboard focus, kept to show further down that the focus really changed the
    // cell.
    const QImage plain = paintedGame();
    druv::Module1 board;
    Form1 form(board);
    focusByKeyboard(form, form.boardButton(control.toStdString()));
    if (QTest::currentTestFailed())
        return;
    const QImage shot = grabOf(form);

    const QRect cell = cellOf(control.toStdString());
    // Without a visible focus frame the last check would only repeat the plain painted case.
    QVERIFY2(shot.copy(cell) != plain.copy(cell), "no focus frame was drawn");
    QVERIFY(bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::textWindowOncePaintedPasses()
{
    TextWindow window;
    QVERIFY(bench::textWindowFramePainted(frameOf(grabOf(window))));
}

void FrameProbeTest::textWindowMissingAnyPartFails_data()
{
    QTest::addColumn<QRect>("blank");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("all black") << QRect(0, 0, layout::ClientWidth, layout::ClientHeight)
                               << QColor(Qt::black);
    QTest::newRow("text missing") << toQRect(layout::LabelRect) << QColor(bench::TextWindowFill);
    // A single pixel in the top right corner, so the check has to look at the window right up to
    // its edge.
    QTest::newRow("one corner pixel")
        << QRect(layout::ClientWidth - 1, 0, 1, 1) << QColor(Qt::black);
}

void FrameProbeTest::textWindowMissingAnyPartFails()
{
    QFETCH(QRect, blank);
    QFETCH(QColor, colour);
    TextWindow window;
    QImage shot = grabOf(window);
    QPainter(&shot).fillRect(blank, colour);
    QVERIFY(!bench::textWindowFramePainted(frameOf(shot)));
}

void FrameProbeTest::baselineFillPasses()
{
    QVERIFY(bench::baselineFramePainted(frameOf(baselineImage())));
}

void FrameProbeTest::baselineWithOneWrongPixelFails()
{
    QImage image = baselineImage();
    // The last pixel of the last row; a scan that stopped one row or one column short would miss
    // it.
    image.setPixel(layout::ClientWidth - 1, layout::ClientHeight - 1, qRgb(0, 0, 0));
    QVERIFY(!bench::baselineFramePainted(frameOf(image)));
}

void FrameProbeTest::wrongSizeFails()
{
    // Every pixel still has the right colour, so only the size can make this fail.
    const QImage small = baselineImage().copy(0, 0, 100, 100);
    QVERIFY(!bench::baselineFramePainted(frameOf(small)));
    // One column short of the full width, with the rest of the painted window intact.
    const QImage game = paintedGame().copy(0, 0, layout::ClientWidth - 1, layout::ClientHeight);
    QVERIFY(!bench::gameFramePainted(frameOf(game)));
}

void FrameProbeTest::bothCellsOfAPlayedPairAreUncovered_data()
{
    QTest::addColumn<int>("pair");
    // One row per pair, named after its symbol control; the row carries the index, and the test
    // looks the pair up again with it.
    for (std::size_t i = 0; i < druv::pairs().size(); ++i)
        QTest::newRow(druv::pairs()[i].symbol.controlName.data()) << int(i);
}

void FrameProbeTest::bothCellsOfAPlayedPairAreUncovered()
{
    QFETCH(int, pair);
    const druv::ElementPair &played = druv::pairs()[std::size_t(pair)];
    druv::Module1 board;
    Form1 form(board);
    // Must be taken before the clicks, as it is the covered state that both cells are compared
    // with.
    const QImage before = grabOf(form);
    // click() runs the connected handlers before it returns, so the pair has been played by the
    // time the second grab is made.
    form.boardButton(played.name.controlName)->click();
    form.boardButton(played.symbol.controlName)->click();
    const QImage after = grabOf(form);

    for (std::string_view control : {played.name.controlName, played.symbol.controlName}) {
        const QRect cell = cellOf(control);
        // Both cuts use the same rectangle, so the two frames agree in size and position.
        const QImage cellBefore = before.copy(cell);
        const QImage cellAfter = after.copy(cell);
        QVERIFY2(bench::cellUncovered(frameOf(cellBefore), frameOf(cellAfter)),
                 qPrintable(toQString(control)));
        // The counter-check: a cell compared with itself has not changed, so a probe that answered
        // yes to everything would fail here.
        QVERIFY(!bench::cellUncovered(frameOf(cellBefore), frameOf(cellBefore)));
    }
}

void FrameProbeTest::aFocusFrameDoesNotUncoverACell()
{
    // After the name click the name button has the focus; its frame must not pass for the hole.
    const QImage plain = paintedGame();
    druv::Module1 board;
    Form1 form(board);
    const auto &name = druv::pairs()[0].name;
    // Gives the name button a visible focus frame without clicking it, so the focus is the only
    // difference between the two grabs.
    focusByKeyboard(form, form.boardButton(name.controlName));
    if (QTest::currentTestFailed())
        return;
    const QRect cell = cellOf(name.controlName);
    const QImage focused = grabOf(form).copy(cell);
    const QImage unfocused = plain.copy(cell);
    // Proves the two images differ, so the check below rejects a real change and not two equal
    // pictures.
    QVERIFY2(focused != unfocused, "no focus frame was drawn");
    QVERIFY(!bench::cellUncovered(frameOf(unfocused), frameOf(focused)));
}

// Supplies main(), which creates the application object that widgets need and then runs the test
// slots.
QTEST_MAIN(FrameProbeTest)
#include "frameprobe_test.moc"
