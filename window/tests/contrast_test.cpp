// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boarddata.h"
#include "elementbutton.h"
#include "windowfixture.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include <cmath>

// The board's faces keep their light colour under every desktop theme; their captions must stay
// readable on it however dark the theme's own button text is.

namespace {

// WCAG 2's relative luminance and contrast, written out here rather than taken from the window.
double luminance(QColor c)
{
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A theme as a desktop hands it to Qt: its own window and button colours and their texts.
QPalette theme(QColor window, QColor windowText, QColor button, QColor buttonText)
{
    QPalette palette = QApplication::style()->standardPalette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, windowText);
        palette.setColor(group, QPalette::Base, window);
        palette.setColor(group, QPalette::Text, windowText);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, buttonText);
    }
    return palette;
}

} // namespace

class ContrastTest : public QObject, public WindowFixture {
    Q_OBJECT

private slots:
    void cleanup();

    void everyCaptionReadsOnItsFace_data();
    void everyCaptionReadsOnItsFace();
};

void ContrastTest::cleanup()
{
    closeWindow();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void ContrastTest::everyCaptionReadsOnItsFace_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QColor>("caption");

    const QColor black(0, 0, 0);
    // The platform's button text stays wherever it reaches 4.5 : 1 on (192, 192, 255).
    QTest::newRow("a light theme keeps its black text")
        << QApplication::style()->standardPalette() << black;
    QTest::newRow("a light theme keeps its navy text, 9.3 : 1")
        << theme(QColor(239, 239, 239), QColor(0, 0, 128), QColor(239, 239, 239), QColor(0, 0, 128))
        << QColor(0, 0, 128);
    QTest::newRow("Breeze Dark's near white, 1.7 : 1, gives way to black")
        << theme(QColor(32, 35, 38), QColor(252, 252, 252), QColor(49, 54, 59),
                 QColor(252, 252, 252))
        << black;
    QTest::newRow("Adwaita dark's light grey, 1.6 : 1, gives way to black")
        << theme(QColor(53, 53, 53), QColor(238, 238, 236), QColor(53, 53, 53),
                 QColor(238, 238, 236))
        << black;
    QTest::newRow("high contrast white on black gives way to black")
        << theme(Qt::black, Qt::white, Qt::black, Qt::white) << black;
    QTest::newRow("high contrast yellow on black gives way to black")
        << theme(Qt::black, QColor(255, 255, 0), Qt::black, QColor(255, 255, 0)) << black;
    // Either side of the line, a few steps of grey apart.
    QTest::newRow("a dark grey at 5.5 : 1 keeps its text")
        << theme(QColor(239, 239, 239), QColor(70, 70, 70), QColor(239, 239, 239),
                 QColor(70, 70, 70))
        << QColor(70, 70, 70);
    QTest::newRow("a dark grey at 4.41 : 1 gives way to black")
        << theme(QColor(239, 239, 239), QColor(84, 84, 84), QColor(239, 239, 239),
                 QColor(84, 84, 84))
        << black;
    QTest::newRow("a mid grey, 2.6 : 1, gives way to black")
        << theme(QColor(239, 239, 239), QColor(120, 120, 120), QColor(239, 239, 239),
                 QColor(120, 120, 120))
        << black;
}

void ContrastTest::everyCaptionReadsOnItsFace()
{
    QFETCH(QPalette, palette);
    QFETCH(QColor, caption);

    QApplication::setPalette(palette);
    QVERIFY(showWindow(Wait::Exposed));
    int looked = 0;
    for (ElementButton *b : form->findChildren<ElementButton *>()) {
        // The portrait's dark pixels would stand in for the caption's.
        if (b->objectName() == QStringLiteral("He"))
            continue;
        const boarddata::Control &cell = boarddata::control(b->objectName().toStdString());
        QVERIFY2(cell.hasFill, cell.control.c_str());
        const QColor face = QColor::fromRgb(QRgb(cell.fill));
        const QImage shot = b->grab().toImage();
        const QRect inside = b->faceRect().adjusted(2, 2, -2, -2);
        // Measured against the face as designed, which the button must show for that to count.
        QCOMPARE(QColor(shot.pixel(inside.topLeft())), face);
        // The caption is what differs most from the face inside the frame and the focus mark.
        QColor ink = face;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (const QColor c(shot.pixel(x, y)); contrast(c, face) > contrast(ink, face))
                    ink = c;
        const QString where = b->objectName() + QStringLiteral(": ") + ink.name();
        QVERIFY2(contrast(ink, face) >= 4.5, qPrintable(where));
        // Where a glyph covers a whole pixel, the caption's own colour shows.
        QVERIFY2(std::abs(ink.red() - caption.red()) <= 40 &&
                     std::abs(ink.green() - caption.green()) <= 40 &&
                     std::abs(ink.blue() - caption.blue()) <= 40,
                 qPrintable(where + QStringLiteral(", not ") + caption.name()));
        ++looked;
    }
    QCOMPARE(looked, 71);
}

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
