// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "boarddata.h"
#include "platform/placement.h"

#include <QTest>

// Where the window was drawn to stand: its client area 5205 twips from the left of the screen
// and 3840 from the top.
constexpr QPoint Drawn(347, 256);

// The window's first position on screens of many sizes and densities. Screens are given in
// device pixels, as a player would name them; the window is placed in logical pixels.
class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void windowStartsWhollyOnTheScreen_data();
    void windowStartsWhollyOnTheScreen();
};

void PlacementTest::windowStartsWhollyOnTheScreen_data()
{
    QTest::addColumn<QRect>("availableInDevicePixels");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("expected");

    // Openbox's frame: one pixel at the sides, a 20-pixel title bar, a 5-pixel handle below.
    const QMargins openbox(1, 20, 1, 5);
    const QPoint drawn = Drawn;

    QTest::newRow("1920x1080 at 100 %, stays")
        << QRect(0, 0, 1920, 1080) << 1.0 << openbox << drawn;
    QTest::newRow("1366x768, stays") << QRect(0, 0, 1366, 768) << 1.0 << openbox << drawn;
    QTest::newRow("1920x1080 at 150 %, still fits")
        << QRect(0, 0, 1920, 1080) << 1.5 << openbox << drawn;
    QTest::newRow("panels around a large screen, stays")
        << QRect(48, 32, 1872, 1016) << 1.0 << openbox << drawn;
    // 346 + 639 > 800 and 236 + 367 > 600: moved back just enough on both axes.
    QTest::newRow("800x600") << QRect(0, 0, 800, 600) << 1.0 << openbox << QPoint(162, 253);
    QTest::newRow("640x480, the frame just fits across")
        << QRect(0, 0, 640, 480) << 1.0 << openbox << QPoint(2, 133);
    QTest::newRow("1920x1080 at 200 %")
        << QRect(0, 0, 1920, 1080) << 2.0 << openbox << QPoint(322, 193);
    // 1024 x 576 logical pixels; at a fractional ratio the frame keeps a pixel from the bottom.
    QTest::newRow("1280x720 at 125 %")
        << QRect(0, 0, 1280, 720) << 1.25 << openbox << QPoint(347, 228);
    // 911 x 512 logical pixels, rounded from 910.67: the frame keeps a pixel from the far edges.
    QTest::newRow("1366x768 at 150 %")
        << QRect(0, 0, 1366, 768) << 1.5 << QMargins(1, 13, 1, 3) << QPoint(272, 166);
    QTest::newRow("too narrow: frame at the left edge, height still fits")
        << QRect(0, 24, 600, 400) << 1.0 << openbox << QPoint(1, 77);
    QTest::newRow("too small for the window either way")
        << QRect(0, 0, 320, 240) << 1.0 << openbox << QPoint(1, 20);
    QTest::newRow("a second screen to the right, the area starts past the position")
        << QRect(400, 0, 1520, 1080) << 1.0 << openbox << QPoint(401, 256);
    QTest::newRow("no frame, just fits at the bottom right")
        << QRect(0, 0, 984, 598) << 1.0 << QMargins() << drawn;
    QTest::newRow("no frame, one pixel short")
        << QRect(0, 0, 983, 597) << 1.0 << QMargins() << QPoint(346, 255);
}

void PlacementTest::windowStartsWhollyOnTheScreen()
{
    QFETCH(QRect, availableInDevicePixels);
    QFETCH(qreal, ratio);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, expected);

    const QRect available((availableInDevicePixels.topLeft().toPointF() / ratio).toPoint(),
                          (availableInDevicePixels.size().toSizeF() / ratio).toSize());
    const boarddata::Control &window = boarddata::control("Form1");
    const QSize client(window.width, window.height);
    const QPoint at = placement::clientPosition(available, client, frame, Drawn, ratio);
    QCOMPARE(at, expected);

    const QRect outer = QRect(at, client).marginsAdded(frame);
    if (outer.width() <= available.width())
        QVERIFY(outer.left() >= available.left() && outer.right() <= available.right());
    else
        QCOMPARE(outer.left(), available.left());
    if (outer.height() <= available.height())
        QVERIFY(outer.top() >= available.top() && outer.bottom() <= available.bottom());
    else
        QCOMPARE(outer.top(), available.top());
}

QTEST_GUILESS_MAIN(PlacementTest)
#include "placement_test.moc"
