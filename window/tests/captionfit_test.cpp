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

#include <algorithm>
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
    QPoint position;
    QSize size;
};

// The captioned controls of the board as designed: cells, the label and the About button; and
// the window, whose client area cuts off the last column and the About button.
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
            kind != QLatin1String("button") && kind != QLatin1String("window"))
            continue;
        controls.append({kind, field("control"), field("caption"), field("font"),
                         QPoint(field("left").toInt(), field("top").toInt()),
                         QSize(field("width").toInt(), field("height").toInt())});
    }
    return controls;
}

// Where the caption may be seen, in the control's own pixels: inside its frame (a button's takes
// two pixels at each edge; the label has none), and inside the window's client area, past whose
// right edge the last column and the About button reach.
QRect room(const Control &control, const QSize &client)
{
    const int frame = control.kind == QLatin1String("label") ? 0 : 2;
    const QRect inside = QRect(QPoint(), control.size).adjusted(frame, frame, -frame, -frame);
    return inside & QRect(-control.position, client);
}

// Whether `caption` drawn in `font` stays within the part of the control the window shows. The
// label starts its line at its top-left corner; a button centres it on its whole face, shown or
// not, so what the window cuts off one side is lost to both. Ink that reaches past the advance
// counts too.
bool fits(const QFont &font, const QWidget *device, const Control &control, const QSize &client)
{
    const QFontMetricsF metrics(font, device);
    const QRectF ink = metrics.tightBoundingRect(control.caption);
    const qreal width = std::max(metrics.horizontalAdvance(control.caption), ink.right()) -
                        std::min(0.0, ink.left());
    const bool label = control.kind == QLatin1String("label");
    const qreal height = label ? metrics.ascent() + std::max(ink.bottom(), metrics.descent())
                               : metrics.ascent() + metrics.descent();
    const QRect space = room(control, client);
    const qreal centre = control.size.width() / 2.0;
    const qreal across =
        label ? space.width()
              : 2.0 * std::min(centre - space.left(), space.left() + space.width() - centre);
    return width <= across && height <= space.height();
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
    QSize client;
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
    const auto window = std::ranges::find(controls, QStringLiteral("window"), &Control::kind);
    QVERIFY(window != controls.end());
    client = window->size;
    controls.erase(window);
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
        if (!fits(font, widget, control, client))
            cut << QStringLiteral("%1 at %2 pt").arg(control.caption).arg(font.pointSizeF());
        if (control.font != QLatin1String("default"))
            continue;
        // The desktop's choice stands wherever it fits; where it does not, only the size gives.
        QCOMPARE(font.family(), desktop.family());
        QCOMPARE(font.weight(), desktop.weight());
        if (fits(desktop, widget, control, client))
            QCOMPARE(font.pointSizeF(), points);
        else
            QVERIFY2(font.pointSizeF() < points, qPrintable(control.name));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("cut: ") + cut.join(QStringLiteral(", "))));
}

QTEST_MAIN(CaptionFitTest)
#include "captionfit_test.moc"
