#include "benchcolours.h"
#include "elementbutton.h"
#include "form1.h"
#include "frameprobe.h"
#include "layout.h"
#include "module1.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// The benchmark waits for these checks to pass, so a check that the real window can never pass
// would hang it, and one that a half-drawn window passes would flatter the game.
class FrameProbeTest : public QObject {
    Q_OBJECT

private slots:
    void gameWindowOncePaintedPasses();
    void gameWindowMissingAnyPartFails_data();
    void gameWindowMissingAnyPartFails();
    void gameWindowWithTheFocusElsewhereStillPasses();
    void baselineFillPasses();
    void baselineWithOneWrongPixelFails();
    void wrongSizeFails();

private:
    static QImage paintedGame();
};

namespace {

bench::Frame frameOf(const QImage &image)
{
    Q_ASSERT(image.format() == QImage::Format_RGB32);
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

} // namespace

QImage FrameProbeTest::paintedGame()
{
    druv::Module1 board;
    Form1 form(board);
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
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
    const auto cell = [](int row, int column) {
        return toQRect(layout::cellRect(row, column)).adjusted(1, 1, -1, -1);
    };
    // What an X window shows before the program draws into it.
    QTest::newRow("first button, black") << cell(0, 1) << QColor(Qt::black);
    QTest::newRow("last button, black") << cell(8, 7) << QColor(Qt::black);
    QTest::newRow("portrait button, black") << cell(0, 0) << QColor(Qt::black);
    // Face drawn, caption not yet.
    QTest::newRow("caption missing") << cell(4, 4) << QColor(ElementButton::FaceColour);
    QTest::newRow("label text missing") << toQRect(layout::LabelRect) << QColor(Qt::lightGray);
    QTest::newRow("About text missing") << toQRect(layout::AboutRect) << QColor(Qt::lightGray);
    QTest::newRow("background missing")
        << QRect(0, layout::ClientHeight - 4, layout::ClientWidth, 4) << QColor(Qt::white);
}

void FrameProbeTest::gameWindowMissingAnyPartFails()
{
    QFETCH(QRect, blank);
    QFETCH(QColor, colour);
    QImage shot = paintedGame();
    QPainter(&shot).fillRect(blank, colour);
    QVERIFY(!bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::gameWindowWithTheFocusElsewhereStillPasses()
{
    // Only the flat faces are checked at their corner; a focused button's frame must
    // not make a finished frame look unfinished.
    druv::Module1 board;
    Form1 form(board);
    form.boardButton("Ti")->setFocus();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(bench::gameFramePainted(frameOf(shot)));
}

void FrameProbeTest::baselineFillPasses()
{
    QVERIFY(bench::baselineFramePainted(frameOf(baselineImage())));
}

void FrameProbeTest::baselineWithOneWrongPixelFails()
{
    QImage image = baselineImage();
    image.setPixel(layout::ClientWidth - 1, layout::ClientHeight - 1, qRgb(0, 0, 0));
    QVERIFY(!bench::baselineFramePainted(frameOf(image)));
}

void FrameProbeTest::wrongSizeFails()
{
    const QImage small = baselineImage().copy(0, 0, 100, 100);
    QVERIFY(!bench::baselineFramePainted(frameOf(small)));
    const QImage game = paintedGame().copy(0, 0, layout::ClientWidth - 1, layout::ClientHeight);
    QVERIFY(!bench::gameFramePainted(frameOf(game)));
}

QTEST_MAIN(FrameProbeTest)
#include "frameprobe_test.moc"
