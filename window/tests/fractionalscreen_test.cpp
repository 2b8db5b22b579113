// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "elementbutton.h"
#include "form1.h"
#include "imagedifference.h"
#include "module1.h"
#include "windowfixture.h"

#include <QApplication>
#include <QTest>
#include <QtMath>

#include <limits>
#include <memory>

namespace {

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Run at QT_SCALE_FACTOR 1.25 and 1.5: between the two drawn densities the window shows the dense
// drawings reduced smoothly, not with every third or fifth line of pixels dropped.
class FractionalScreenTest : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void holeShowsTheDenseDrawingReducedSmoothly();
    void portraitIsTheDenseOneReducedSmoothly();

private:
    // The dense drawing reduced to this screen's pixels, smoothly and by dropping pixels.
    struct References {
        QImage smooth;
        QImage dropped;
    };
    References reduced(const char *densePath) const;

    qreal ratio = 1.0;
};

void FractionalScreenTest::init()
{
    ratio = qApp->devicePixelRatio();
    QVERIFY2(ratio > 1.0 && ratio < 2.0, "run this test at a scale factor between 1 and 2");
    QVERIFY(showWindow(Wait::Exposed));
}

void FractionalScreenTest::cleanup()
{
    closeWindow();
}

FractionalScreenTest::References FractionalScreenTest::reduced(const char *densePath) const
{
    const QImage dense = rgb(QImage(QString::fromLatin1(densePath)));
    const QSize pixels(qCeil(dense.width() / 2 * ratio), qCeil(dense.height() / 2 * ratio));
    return {rgb(dense.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
            rgb(dense.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation))};
}

void FractionalScreenTest::holeShowsTheDenseDrawingReducedSmoothly()
{
    QTest::mouseClick(button("Helyum"), Qt::LeftButton);
    QTest::mouseClick(button("He"), Qt::LeftButton);
    QVERIFY(button("Helyum")->isHidden());

    // The inside of the Helyum cell, clear of the neighbours' frames, in device pixels.
    const QRect logical = button("Helyum")->geometry().adjusted(4, 4, -5, -5);
    const QRect inside(QPoint(qCeil(logical.left() * ratio), qCeil(logical.top() * ratio)),
                       QPoint(qFloor(logical.right() * ratio), qFloor(logical.bottom() * ratio)));
    const QImage shown = rgb(form->grab().toImage()).copy(inside);
    const References references = reduced(":/images/laboratory@2x.jpg");
    const double toSmooth = meanChannelDifference(shown, references.smooth.copy(inside));
    const double toDropped = meanChannelDifference(shown, references.dropped.copy(inside));
    qInfo("hole: %.2f from a smooth reduction, %.2f from one that drops pixels", toSmooth,
          toDropped);
    QVERIFY2(toSmooth < 1.0, qPrintable(QString::number(toSmooth)));
    QVERIFY2(toDropped > 3.0, qPrintable(QString::number(toDropped)));
}

void FractionalScreenTest::portraitIsTheDenseOneReducedSmoothly()
{
    const QImage face = rgb(button("He")->grab().toImage());
    // Well inside the frame and above the caption.
    const QRect area(QPoint(qCeil(6 * ratio), qCeil(4 * ratio)),
                     QPoint(qFloor(74 * ratio), qFloor(18 * ratio)));
    const QImage shown = face.copy(area);
    const References references = reduced(":/images/chemist@2x.jpg");

    // The portrait is centred on whole logical pixels, which at this ratio lands within a device
    // pixel of the exact centre; the best match over that pixel's neighbourhood counts.
    const QSize pixels = references.smooth.size();
    const QPoint centred((face.width() - pixels.width()) / 2,
                         (face.height() - pixels.height()) / 2);
    double toSmooth = std::numeric_limits<double>::max();
    double toDropped = std::numeric_limits<double>::max();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRect source = area.translated(-centred - QPoint(dx, dy));
            toSmooth =
                std::min(toSmooth, meanChannelDifference(shown, references.smooth.copy(source)));
            toDropped =
                std::min(toDropped, meanChannelDifference(shown, references.dropped.copy(source)));
        }
    qInfo("portrait: %.2f from a smooth reduction, %.2f from one that drops pixels", toSmooth,
          toDropped);
    QVERIFY2(toSmooth < 1.0, qPrintable(QString::number(toSmooth)));
    QVERIFY2(toDropped > 3.0, qPrintable(QString::number(toDropped)));
}

QTEST_MAIN(FractionalScreenTest)
#include "fractionalscreen_test.moc"
