// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"
#include "module1.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

// Desktops set default fonts of 9 to 12 points, and densities other than 96 dpi: every caption
// must still fit its control. Run once per logical density (QT_FONT_DPI, with Qt's own scaling
// off, as under an X server that reports its Xft.dpi); the default font's size is the data.

namespace {

struct Control {
    QString kind;
    QString name;
    QString caption;
    QString font;
    QSize size;
};

// The captioned controls of the board as designed: cells, the label and the About button.
QList<Control> designedControls()
{
    QFile file(QStringLiteral(DRUV_BOARD_TSV));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<Control> controls;
    QStringList header;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        if (line.endsWith(u'\n'))
            line.chop(1);
        if (line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        const auto field = [&](const char *name) {
            return fields.value(header.indexOf(QLatin1String(name)));
        };
        const QString kind = field("kind");
        if (kind != QLatin1String("cell") && kind != QLatin1String("label") &&
            kind != QLatin1String("button"))
            continue;
        controls.append({kind, field("control"), field("caption"), field("font"),
                         QSize(field("width").toInt(), field("height").toInt())});
    }
    return controls;
}

// Where the caption may go: a button's frame takes two pixels at each edge; the label has none.
QSize room(const Control &control)
{
    return control.kind == QLatin1String("label") ? control.size : control.size - QSize(4, 4);
}

// Whether `caption` drawn in `font` stays within `room`. A button centres its line; the label
// starts it at its top-left corner. Ink that reaches past the advance counts too.
bool fits(const QFont &font, const QWidget *device, const Control &control)
{
    const QFontMetricsF metrics(font, device);
    const QRectF ink = metrics.tightBoundingRect(control.caption);
    const qreal width = std::max(metrics.horizontalAdvance(control.caption), ink.right()) -
                        std::min(0.0, ink.left());
    const qreal height = control.kind == QLatin1String("label")
                             ? metrics.ascent() + std::max(ink.bottom(), metrics.descent())
                             : metrics.ascent() + metrics.descent();
    const QSize space = room(control);
    return width <= space.width() && height <= space.height();
}

} // namespace

class CaptionFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyCaptionFitsItsControl_data();
    void everyCaptionFitsItsControl();

private:
    QFont platformFont;
    QList<Control> controls;
};

void CaptionFitTest::initTestCase()
{
    // Otherwise the run would test 96 dpi whatever it was asked for.
    const int dpi = qEnvironmentVariableIntValue("QT_FONT_DPI");
    QVERIFY2(dpi > 0, "QT_FONT_DPI is not set");
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), dpi);
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.0);
    platformFont = QApplication::font();
    controls = designedControls();
    QCOMPARE(controls.size(), 74);
}

void CaptionFitTest::cleanup()
{
    QApplication::setFont(platformFont);
}

void CaptionFitTest::everyCaptionFitsItsControl_data()
{
    QTest::addColumn<qreal>("points");
    for (const qreal points : {9.0, 10.0, 11.0, 12.0})
        QTest::addRow("default font of %g points", points) << points;
}

void CaptionFitTest::everyCaptionFitsItsControl()
{
    QFETCH(qreal, points);

    QFont desktop = platformFont;
    desktop.setPointSizeF(points);
    QApplication::setFont(desktop);
    druv::Module1 board;
    Form1 form(board);

    QStringList cut;
    for (const Control &control : controls) {
        auto *widget = form.findChild<QWidget *>(control.name);
        QVERIFY2(widget != nullptr, qPrintable(control.name));
        QCOMPARE(widget->size(), control.size);
        const QFont font = widget->font();
        if (!fits(font, widget, control))
            cut << QStringLiteral("%1 at %2 pt").arg(control.caption).arg(font.pointSizeF());
        if (control.font != QLatin1String("default"))
            continue;
        // The desktop's choice stands wherever it fits; where it does not, only the size gives.
        QCOMPARE(font.family(), desktop.family());
        QCOMPARE(font.weight(), desktop.weight());
        if (fits(desktop, widget, control))
            QCOMPARE(font.pointSizeF(), points);
        else
            QVERIFY2(font.pointSizeF() < points, qPrintable(control.name));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(", "))));
}

QTEST_MAIN(CaptionFitTest)
#include "captionfit_test.moc"
