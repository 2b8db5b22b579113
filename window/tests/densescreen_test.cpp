// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boarddata.h"
#include "elementbutton.h"
#include "form1.h"
#include "module1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>

#include <memory>

// Run at QT_SCALE_FACTOR=2: on a dense screen the window must show the drawings made for it,
// pixel for pixel, not enlarged copies of the ordinary ones.
class DenseScreenTest : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsExactlyTwiceAsLarge();
    void holeShowsTheDenseDrawingPixelForPixel();
    void portraitIsTheDenseOne();
    void facesStayFlat();

private:
    QImage shot() const { return form->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

void DenseScreenTest::init()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    QVERIFY(showWindow(Wait::Exposed));
}

void DenseScreenTest::cleanup()
{
    closeWindow();
}

void DenseScreenTest::windowIsExactlyTwiceAsLarge()
{
    const QPixmap grabbed = form->grab();
    QCOMPARE(grabbed.devicePixelRatio(), 2.0);
    QCOMPARE(grabbed.size(), QSize(1274, 684));
    QCOMPARE(button("Na")->geometry(), QRect(560, 256, 81, 33));
}

void DenseScreenTest::holeShowsTheDenseDrawingPixelForPixel()
{
    QTest::mouseClick(button("Helyum"), Qt::LeftButton);
    QTest::mouseClick(button("He"), Qt::LeftButton);
    QVERIFY(button("He")->isHidden());

    const QImage dense =
        QImage(QStringLiteral(":/images/laboratory@2x.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(dense.size(), QSize(1264, 672));
    const QImage image = shot();
    // The whole inside of the He cell, in device pixels.
    const QRect inside(8, 8, 144, 48);
    QCOMPARE(image.copy(inside), dense.copy(inside));
}

void DenseScreenTest::portraitIsTheDenseOne()
{
    const QImage dense =
        QImage(QStringLiteral(":/images/chemist@2x.jpg")).convertToFormat(QImage::Format_RGB32);
    const QImage image = shot();
    // The button is 162 x 66 device pixels over a 208 x 246 portrait: offset (22, 90), twice the
    // whole-pixel offset.
    for (const QPoint &p : {QPoint(20, 12), QPoint(80, 20), QPoint(140, 16)})
        QCOMPARE(QColor(image.pixel(p)), QColor(dense.pixel(p + QPoint(22, 90))));
}

void DenseScreenTest::facesStayFlat()
{
    const QImage image = shot();
    for (const char *name : {"Antimon", "Na", "Ti", "Magnezyum"}) {
        const boarddata::Control &cell = boarddata::control(name);
        const QPoint p = 2 * QPoint(cell.left + 4, cell.top + 4);
        QCOMPARE(QColor(image.pixel(p)), QColor::fromRgb(QRgb(cell.fill)));
    }
}

QTEST_MAIN(DenseScreenTest)
#include "densescreen_test.moc"
