// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artwork.h"
#include "boarddata.h"
#include "boardtesting.h"
#include "designedrect.h"
#include "elementbutton.h"
#include "form1.h"
#include "module1.h"
#include "utf8.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <vector>

// Drives the game's main window as a player would, with mouse, keyboard and accessibility calls,
// and compares what it shows with the board's design data. init() and cleanup() open and close the
// window around each test row, so a match made in one row is not carried into the next. Most game
// tests click a name first and then its symbol, because the opposite order hides nothing. Pixel
// tests render widgets with grab() or render(), while the held-button test also reads the screen,
// which only changes once a repaint has got there.
Q_DECLARE_METATYPE(QStringList)

class Form1Test : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowHasItsTitleAndClientSize();
    void windowStartsWhollyOnItsScreen();
    void boardCoversEveryCellExactlyOnce();
    void everyBoardButtonShowsItsCaptionInItsFace_data();
    void everyBoardButtonShowsItsCaptionInItsFace();
    void labelAndAboutButtonSitBelowTheBoard();
    void noButtonIsADefaultButton();
    void focusStartsOnTi();
    void tabVisitsTheControlsInTabIndexOrderAndWraps();
    void shiftTabVisitsThemBackwards();
    void tabSkipsHiddenButtons();
    void mouseClicksMatchAsTheBoardSays_data();
    void mouseClicksMatchAsTheBoardSays();
    void matchHidesTheSymbolButtonFirst();
    void spaceAndPlainReturnActivateTheFocusedButton_data();
    void spaceAndPlainReturnActivateTheFocusedButton();
    void matchOfTheFocusedButtonMovesFocusToTheNextControl();
    void facesAreFilledFlatWithTheBoardColour();
    void boardFacesFillTheirCornersAndTheAboutButtonKeepsItsOwn_data();
    void boardFacesFillTheirCornersAndTheAboutButtonKeepsItsOwn();
    void holeShowsThePictureAndTheStripsShowTheBackColour();
    void heliumButtonShowsThePortraitCentred();
    void heliumCaptionSitsOnAPatchOfTheFaceColourOverThePortrait();
    void aButtonHeldDownByTheMouseLooksPressedOnTheScreenUntilReleased();
    void repaintingTheFrameOfAButtonDrawsWhatAWholePaintDraws_data();
    void repaintingTheFrameOfAButtonDrawsWhatAWholePaintDraws();
    void wholeGameUncoversThePicture();
    void resizingChangesNothingInTheLayout();
    void accessibleNameIsTheCaptionAndDescriptionTheRole();
    void screenReadersMeetTheGameByNameAndTheWindowAsAFrame();
    void hiddenButtonTakesNoActionFromAnySource_data();
    void hiddenButtonTakesNoActionFromAnySource();

private:
    QStringList focusWalk(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) const;
    QStringList expectedTabOrder() const;
    void click(const char *controlName) const;
};

// Qt Test calls this before each test function and again before each data row, so a row can hide
// buttons or move the focus without preparing the window for the next one.
void Form1Test::init()
{
    QVERIFY(showWindow());
}

void Form1Test::cleanup()
{
    closeWindow();
}

// Sends a real press and release to the button, so the click takes the same path as a player's.
// The name is the control's object name in UTF-8, not its caption.
void Form1Test::click(const char *controlName) const
{
    ElementButton *b = button(controlName);
    // The macro returns from this helper alone: an unknown name fails the test, yet the caller's
    // following lines still run.
    QVERIFY2(b != nullptr, controlName);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(10, 10));
}

// Presses the key once per step on whichever widget has the focus at that moment, and lists where
// the focus lands. The starting widget is not in the list unless the walk comes back to it. Some
// widget must have the focus at every step, since its name is read through the pointer.
QStringList Form1Test::focusWalk(Qt::Key key, Qt::KeyboardModifiers modifiers, int steps) const
{
    QStringList visited;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        visited << QApplication::focusWidget()->objectName();
    }
    return visited;
}

QStringList Form1Test::expectedTabOrder() const
{
    QStringList names;
    for (const boarddata::Control &c : boarddata::tabOrder())
        names << QString::fromStdString(c.control);
    return names;
}

void Form1Test::windowHasItsTitleAndClientSize()
{
    const boarddata::Control &window = boarddata::control("Form1");
    QCOMPARE(form->windowTitle(), QString::fromStdString(window.caption));
    QCOMPARE(form->size(), QSize(window.width, window.height));
    QVERIFY(!form->windowIcon().isNull());
}

// The vertical position is expected to stay as designed while the frame's right edge meets the
// screen's. With a client area 637 wide and two pixels of frame on each side, the frame is 641
// wide, so it starts at 799 - 641 + 1 = 159 on a screen whose last column is 799.
void Form1Test::windowStartsWhollyOnItsScreen()
{
    // The offscreen screen is 800 pixels square and frames each window with two pixels: the
    // drawn position would end at 986, so the window moves left, and only left.
    const QRect available = form->screen()->availableGeometry();
    QCOMPARE(available.width(), 800);
    QVERIFY2(available.contains(form->frameGeometry()),
             qPrintable(QDebug::toString(form->frameGeometry())));
    QCOMPARE(form->frameGeometry().right(), available.right());
    QCOMPARE(form->geometry().top(), 256);
}

// Buttons are 81 by 33 but sit at a pitch of 80 by 32, so each shares one column or row of pixels
// with its neighbours. A position must be an exact multiple of the pitch before it is divided into
// a cell: Na at (560, 256) becomes column 7, row 8.
void Form1Test::boardCoversEveryCellExactlyOnce()
{
    const auto buttons = form->findChildren<ElementButton *>();
    QCOMPARE(buttons.size(), 72);
    QSet<QPoint> cells;
    for (ElementButton *b : buttons) {
        QVERIFY(b->isVisible());
        QCOMPARE(b->size(), QSize(81, 33));
        const QPoint at = b->pos();
        QCOMPARE(at.x() % 80, 0);
        QCOMPARE(at.y() % 32, 0);
        const QPoint cell(at.x() / 80, at.y() / 32);
        QVERIFY(cell.x() >= 0 && cell.x() < 8 && cell.y() >= 0 && cell.y() < 9);
        // With 72 buttons, 8 by 9 possible cells and no cell taken twice, no cell can be left
        // empty.
        QVERIFY2(!cells.contains(cell), qPrintable(b->objectName()));
        cells.insert(cell);
    }
    QCOMPARE(cells.size(), 72);
    // Column 7 reaches past the client area and is cut off by the window's edge.
    QCOMPARE(button("Al")->geometry().right(), 640);
}

void Form1Test::everyBoardButtonShowsItsCaptionInItsFace_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("boardFont");
    for (const boarddata::Control &cell : boarddata::cells())
        QTest::newRow(cell.control.c_str())
            << QString::fromStdString(cell.control) << QString::fromStdString(cell.caption)
            << designedRect(cell) << (cell.font == "board");
}

// WA_SetFont tells a font set on the button itself from one inherited from the window. Buttons
// without the board font must leave it unset, or they would stop following the default font.
void Form1Test::everyBoardButtonShowsItsCaptionInItsFace()
{
    QFETCH(QString, control);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, boardFont);

    ElementButton *b = form->findChild<ElementButton *>(control);
    QVERIFY(b != nullptr);
    QCOMPARE(b->text(), caption);
    QCOMPARE(b->geometry(), geometry);
    QVERIFY(b->isEnabled());
    // Qt takes an ampersand in button text as the mark of a keyboard mnemonic, which would change
    // the caption drawn and add a shortcut.
    QVERIFY(!b->text().contains(u'&'));
    if (boardFont) {
        QVERIFY(b->testAttribute(Qt::WA_SetFont));
        // This is the family the button asks for, not the one the machine resolves it to, so the
        // check holds on machines without that font.
        QCOMPARE(b->font().families().value(0), QStringLiteral("Times New Roman"));
        QCOMPARE(b->font().pointSizeF(), 8.25);
        QCOMPARE(b->font().weight(), QFont::Bold);
    } else {
        QVERIFY(!b->testAttribute(Qt::WA_SetFont));
        QCOMPARE(b->font(), form->font());
        QCOMPARE(b->font().weight(), QFont::Normal);
    }
}

void Form1Test::labelAndAboutButtonSitBelowTheBoard()
{
    // Pairs the designed caption with the designed rectangle, so that one comparison covers both
    // text and place.
    const auto designed = [](const char *name) {
        const boarddata::Control &c = boarddata::control(name);
        return std::pair(QString::fromStdString(c.caption), designedRect(c));
    };
    auto *label = form->findChild<QLabel *>(QStringLiteral("Label1"));
    QVERIFY(label != nullptr);
    QCOMPARE(std::pair(label->text(), label->geometry()), designed("Label1"));
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QVERIFY(label->autoFillBackground());
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(label->font().pointSizeF(), 26.25);
    QCOMPARE(label->font().weight(), QFont::Bold);
    QCOMPARE(label->font().families().value(0), QStringLiteral("Euro Sign"));
    QCOMPARE(label->palette().color(QPalette::Window),
             QApplication::palette().color(QPalette::Window));

    auto *about = form->findChild<QPushButton *>(QStringLiteral("Hakk\u0131nda"));
    QVERIFY(about != nullptr);
    QCOMPARE(std::pair(about->text(), about->geometry()), designed("Hakk\u0131nda"));
    // With neither font nor palette set on it, the About button keeps following the desktop's own.
    QVERIFY(!about->testAttribute(Qt::WA_SetFont));
    QVERIFY(!about->testAttribute(Qt::WA_SetPalette));
}

// An auto-default button can be pressed by Return while another control has the focus. The board
// buttons are QPushButtons too, so this search takes them in along with the About button.
void Form1Test::noButtonIsADefaultButton()
{
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        QVERIFY2(!b->isDefault(), qPrintable(b->objectName()));
        QVERIFY2(!b->autoDefault(), qPrintable(b->objectName()));
    }
}

void Form1Test::focusStartsOnTi()
{
    QCOMPARE(QApplication::focusWidget(), button("Ti"));
}

// The 73 stops are the 72 board buttons and the About button; the label takes no focus. From Ti,
// index 0, the first Tab lands on index 1 and the 73rd returns to Ti, so the expected walk is the
// list with its first entry moved to the end.
void Form1Test::tabVisitsTheControlsInTabIndexOrderAndWraps()
{
    const QStringList expected = expectedTabOrder();
    QCOMPARE(expected.size(), 73);
    QCOMPARE(expected.first(), QStringLiteral("Ti"));
    QCOMPARE(expected.at(65), toQString("Hakk\u0131nda"));

    const QStringList walked = focusWalk(Qt::Key_Tab, {}, 73);
    QCOMPARE(walked, expected.mid(1) + QStringList{expected.first()});
}

// Here the reversed list needs no rotation: the first step back from Ti wraps to index 72, and the
// 73rd arrives at Ti, which is last in the reversed list. Qt reports Shift+Tab as Key_Backtab with
// the Shift modifier.
void Form1Test::shiftTabVisitsThemBackwards()
{
    QStringList expected = expectedTabOrder();
    std::ranges::reverse(expected);
    const QStringList walked = focusWalk(Qt::Key_Backtab, Qt::ShiftModifier, 73);
    QCOMPARE(walked, expected);
}

// The match leaves gaps at indices 1 and 23. Tab from 0 must reach 2, going back from 2 must reach
// 0, and going back from 24 must reach 22, so each gap is crossed rather than stopping the focus.
void Form1Test::tabSkipsHiddenButtons()
{
    click("Kalsiyum"); // tab index 23
    click("Ca");       // tab index 1
    QVERIFY(!button("Ca")->isVisible());
    button("Ti")->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusWalk(Qt::Key_Tab, {}, 1), QStringList{toQString("K\u00fck\u00fcrt")});
    QCOMPARE(focusWalk(Qt::Key_Backtab, Qt::ShiftModifier, 1), QStringList{toQString("Ti")});

    button("Li")->setFocus(Qt::TabFocusReason); // 24, after the hidden 23
    QCOMPARE(focusWalk(Qt::Key_Backtab, Qt::ShiftModifier, 1), QStringList{toQString("Cr")});
}

// Each row gives clicks in order and the buttons expected to be hidden afterwards. Together they
// fix the rules: a name becomes the selection, a later name replaces it, a wrong symbol leaves it
// standing, and a symbol clicked before its name counts for nothing.
void Form1Test::mouseClicksMatchAsTheBoardSays_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("hidden");

    QTest::newRow("name then its symbol")
        << QStringList{"Helyum", "He"} << QStringList{"He", "Helyum"};
    QTest::newRow("name then a wrong symbol") << QStringList{"Helyum", "H"} << QStringList{};
    QTest::newRow("wrong symbol then the right one")
        << QStringList{"Helyum", "H", "He"} << QStringList{"He", "Helyum"};
    QTest::newRow("symbol then its name") << QStringList{"He", "Helyum"} << QStringList{};
    QTest::newRow("second name replaces the first")
        << QStringList{"Helyum", "Hidrojen", "He"} << QStringList{};
    QTest::newRow("irregular control names")
        << QStringList{"Gallyum", "Gas", "ARsenik", "Ads", "Argon", "ar"}
        << QStringList{"Gas", "Gallyum", "Ads", "ARsenik", "ar", "Argon"};
    QTest::newRow("large codes") << QStringList{"Platin", "S", "Platin", "Pt"}
                                 << QStringList{"Pt", "Platin"};
    QTest::newRow("turkish names")
        << QStringList{toQString("G\u00fcm\u00fc\u015f"), "Ag", toQString("\u0130yot"), "I"}
        << QStringList{"Ag", toQString("G\u00fcm\u00fc\u015f"), "I", toQString("\u0130yot")};
}

void Form1Test::mouseClicksMatchAsTheBoardSays()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, hidden);

    for (const QString &name : clicks)
        click(name.toUtf8().constData());

    verifyHidden(hidden);
}

// The filter goes on every button before the first click, so no hiding is missed. Two pairs are
// matched in a row to show that the symbol goes before the name each time, not just for the first
// pair.
void Form1Test::matchHidesTheSymbolButtonFirst()
{
    HideRecorder recorder;
    for (ElementButton *b : form->findChildren<ElementButton *>())
        b->installEventFilter(&recorder);
    click("Helyum");
    click("He");
    click(toQString("K\u00fck\u00fcrt").toUtf8().constData());
    click("S");
    QCOMPARE(recorder.order, (QStringList{"He", "Helyum", "S", toQString("K\u00fck\u00fcrt")}));
}

// Keys and modifiers travel as plain ints because the columns are declared so; the test casts them
// back. The keypad's Enter carries KeypadModifier by itself, so that modifier must not block a
// click, whereas the same key with Ctrl must.
void Form1Test::spaceAndPlainReturnActivateTheFocusedButton_data()
{
    QTest::addColumn<int>("nameKey");
    QTest::addColumn<int>("symbolKey");
    QTest::addColumn<int>("symbolModifiers");
    QTest::addColumn<bool>("matches");
    QTest::newRow("space, space") << int(Qt::Key_Space) << int(Qt::Key_Space) << 0 << true;
    QTest::newRow("return, return") << int(Qt::Key_Return) << int(Qt::Key_Return) << 0 << true;
    QTest::newRow("space, keypad enter")
        << int(Qt::Key_Space) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    // Return with a modifier is some other command's key, never a click.
    QTest::newRow("space, ctrl+return clicks nothing")
        << int(Qt::Key_Space) << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("space, shift+return clicks nothing")
        << int(Qt::Key_Space) << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("space, alt+return clicks nothing")
        << int(Qt::Key_Space) << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("space, ctrl+keypad enter clicks nothing")
        << int(Qt::Key_Space) << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ControlModifier)
        << false;
}

// Selects Titan by keyboard, walks back the same seven steps and tries the symbol key on Ti.
// Either both buttons vanish or both stay, depending on the row.
void Form1Test::spaceAndPlainReturnActivateTheFocusedButton()
{
    QFETCH(int, nameKey);
    QFETCH(int, symbolKey);
    QFETCH(int, symbolModifiers);
    QFETCH(bool, matches);

    // Titan is seven Tabs away from Ti.
    focusWalk(Qt::Key_Tab, {}, 7);
    QCOMPARE(QApplication::focusWidget(), button("Titan"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(nameKey));
    QCOMPARE(board->SelectedCode(), druv::PairCode(11));

    focusWalk(Qt::Key_Backtab, Qt::ShiftModifier, 7);
    QCOMPARE(QApplication::focusWidget(), button("Ti"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(symbolKey),
                    Qt::KeyboardModifiers(symbolModifiers));
    QCOMPARE(button("Ti")->isVisible(), !matches);
    QCOMPARE(button("Titan")->isVisible(), !matches);
    // The selected code is 11 in both outcomes: a match does not clear the selection, and a
    // refused key does not disturb it.
    QCOMPARE(board->SelectedCode(), druv::PairCode(11));
}

// Hiding the focused widget makes focus move on. The focus is set explicitly before each key
// press, so the result does not depend on where the preceding mouse click left it.
void Form1Test::matchOfTheFocusedButtonMovesFocusToTheNextControl()
{
    click("Helyum");
    button("He")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button("He"), Qt::Key_Space);
    QVERIFY(!button("He")->isVisible());
    // He has tab index 64; 65 is the About button.
    QCOMPARE(QApplication::focusWidget()->objectName(), toQString("Hakk\u0131nda"));

    // Ti (0) then Titan's successor: both buttons of the pair go, focus passes both.
    click("Titan");
    button("Ti")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button("Ti"), Qt::Key_Return);
    // Ca has tab index 1 and has not been matched in this test, so it is the first visible stop
    // after Ti.
    QCOMPARE(QApplication::focusWidget(), button("Ca"));
}

void Form1Test::facesAreFilledFlatWithTheBoardColour()
{
    const QImage shot = form->grab().toImage();
    int plain = 0;
    for (const boarddata::Control &cell : boarddata::cells()) {
        // He, the one cell with a picture, is skipped because the portrait covers its flat colour;
        // that leaves 71 of the 72 cells.
        if (!cell.picture.empty())
            continue;
        ++plain;
        // Just inside the frame in the top-left and bottom-left corners, away from the caption.
        const QColor face = QColor::fromRgb(QRgb(cell.fill));
        QCOMPARE(QColor(shot.pixel(cell.left + 4, cell.top + 4)), face);
        QCOMPARE(QColor(shot.pixel(cell.left + 4, cell.bottom() - 6)), face);
    }
    QCOMPARE(plain, 71);
}

void Form1Test::boardFacesFillTheirCornersAndTheAboutButtonKeepsItsOwn_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("square");
    QTest::newRow("He, with the portrait") << QStringLiteral("He") << true;
    QTest::newRow("Antimon, board font") << QStringLiteral("Antimon") << true;
    QTest::newRow("Magnezyum, default font") << QStringLiteral("Magnezyum") << true;
    QTest::newRow("Hakk\u0131nda, standard style") << toQString("Hakk\u0131nda") << false;
}

// Checks each corner both up and pressed. For a board button every corner must have alpha 255; for
// the About button every corner must be below 255, so even a partly covered, smoothed corner
// passes as its own shape.
void Form1Test::boardFacesFillTheirCornersAndTheAboutButtonKeepsItsOwn()
{
    QFETCH(QString, control);
    QFETCH(bool, square);

    auto *b = form->findChild<QPushButton *>(control);
    QVERIFY(b != nullptr);
    // Drawn over nothing, whatever the button leaves unpainted stays transparent.
    QImage image(b->size(), QImage::Format_ARGB32_Premultiplied);
    for (const bool pressed : {false, true}) {
        b->setDown(pressed);
        image.fill(Qt::transparent);
        // Passing DrawChildren alone leaves out DrawWindowBackground. With the background drawn,
        // the corners could be filled by it and would no longer show what the button itself
        // paints.
        b->render(&image, {}, {}, QWidget::DrawChildren);
        const QRect r = image.rect();
        for (const QPoint &corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
            QVERIFY2((qAlpha(image.pixel(corner)) == 255) == square,
                     qPrintable(QStringLiteral("alpha %1 at (%2, %3), %4")
                                    .arg(qAlpha(image.pixel(corner)))
                                    .arg(corner.x())
                                    .arg(corner.y())
                                    .arg(pressed ? "pressed" : "up")));
    }
    b->setDown(false);
}

// The picture is 632 by 336 in a client area of 637 by 342, so a strip of back colour remains to
// its right and below it. Both images are converted to one format before their pixels are
// compared.
void Form1Test::holeShowsThePictureAndTheStripsShowTheBackColour()
{
    const QImage picture(Artwork::Laboratory);
    const boarddata::Control &designed = boarddata::control("laboratory");
    QCOMPARE(picture.size(), QSize(designed.width, designed.height));

    click(toQString("Al\u00fcminyum").toUtf8().constData());
    click("Al"); // column 7, row 0: reaches past the picture's right edge
    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage reference = picture.convertToFormat(QImage::Format_RGB32);

    // Inside the holes the picture shows through, pixel for pixel (away from the neighbours'
    // overlapping frames).
    for (const QPoint &p : {QPoint(405, 5), QPoint(440, 16), QPoint(565, 5), QPoint(631, 28)})
        QCOMPARE(QColor(shot.pixel(p)), QColor(reference.pixel(p)));
    // Right of the picture in the matched column-7 cell, and the strip below everything.
    const QColor back = QColor::fromRgb(QRgb(boarddata::control("bottom").fill));
    for (const QPoint &p : {QPoint(632, 5), QPoint(636, 20), QPoint(10, 338), QPoint(636, 341)})
        QCOMPARE(QColor(shot.pixel(p)), back);
}

// The sample points stay near the top of the button, clear of the caption at its foot. With a
// portrait of 104 by 123 the integer divisions give 23 / 2 = 11 and 90 / 2 = 45, so button pixel
// (10, 6) must equal portrait pixel (21, 51).
void Form1Test::heliumButtonShowsThePortraitCentred()
{
    const boarddata::Control &designed = boarddata::control("chemist");
    const boarddata::Control &he = boarddata::control("He");
    QCOMPARE(he.picture, designed.picture);
    const QImage portrait = QImage(Artwork::Chemist).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(portrait.size(), QSize(designed.width, designed.height));
    const QImage face = button("He")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Centred: the button's (x, y) shows the portrait's (x + 11.5, y + 45), the half pixel
    // falling to the left.
    const QPoint offset((designed.width - he.width) / 2, (designed.height - he.height) / 2);
    for (const QPoint &p : {QPoint(10, 6), QPoint(40, 10), QPoint(70, 8)})
        QCOMPARE(QColor(face.pixel(p)), QColor(portrait.pixel(p + offset)));
}

void Form1Test::heliumCaptionSitsOnAPatchOfTheFaceColourOverThePortrait()
{
    ElementButton *he = button("He");
    const QColor face = QColor::fromRgb(QRgb(boarddata::control("He").fill));
    const QImage shot = he->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The caption's line at the foot of the face, and a little to either side of its letters.
    const QFontMetrics metrics(he->font());
    const QRect inside = he->faceRect();
    // Two extra pixels on each side of the text keep the measured area just wider than the
    // letters.
    const int width = metrics.horizontalAdvance(he->text()) + 4;
    const QRect line(inside.center().x() - width / 2, inside.bottom() - metrics.height() + 1, width,
                     metrics.height());
    QVERIFY(inside.contains(line));

    // Between the letters the patch shows: the face colour with a little of the portrait
    // through it. The portrait itself there is the chemist's coat and skin, far from that.
    const auto distance = [](QColor a, QColor b) {
        // The distance is the largest difference in any one channel: differences of 12, 8 and 40
        // give 40, which is within the 48 allowed for patch pixels.
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                         std::abs(a.blue() - b.blue())});
    };
    int onPatch = 0;
    QColor ink = face;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x) {
            const QColor c(shot.pixel(x, y));
            onPatch += distance(c, face) <= 48;
            // Keeps the darkest pixel met. Starting from the face colour means that if no caption
            // were drawn and nothing darker showed, the lightness check at the end would fail.
            if (c.lightness() < ink.lightness())
                ink = c;
        }
    const int all = line.width() * line.height();
    qInfo("%d of %d pixels of the caption's line show the patch; its darkest is %s", onPatch, all,
          qPrintable(ink.name()));
    // Doubling the count asks for a strict majority without rounding: 50 of 100 fails, 51 passes.
    // The letters themselves take up the rest of the line.
    QVERIFY2(onPatch * 2 > all, qPrintable(QStringLiteral("%1 of %2").arg(onPatch).arg(all)));
    // And the caption itself is there, in a dark ink.
    QVERIFY2(ink.lightness() < 64, qPrintable(ink.name()));
}

// What the window system has been given to show of a board button, the window's own pixels,
// and what a fresh paint of the button draws; each without its last column and row, which the
// neighbours to its right and below overlap.
static QRect ownPixels(const ElementButton *b)
{
    // Cuts 81 by 33 down to 80 by 32, exactly the pitch, so these areas never overlap between
    // neighbouring buttons.
    return b->rect().adjusted(0, 0, -1, -1);
}

// Reads back the window's pixels from the screen without asking the button to paint. A repaint
// that was never requested or has not yet arrived therefore shows as the old picture, which
// painted() cannot reveal because it draws afresh.
static QImage onScreen(const ElementButton *b)
{
    const QWidget *window = b->window();
    const QRect own = ownPixels(b).translated(b->mapTo(window, QPoint()));
    return window->screen()
        ->grabWindow(window->winId(), own.x(), own.y(), own.width(), own.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

static QImage painted(ElementButton *b)
{
    return b->grab(ownPixels(b)).toImage().convertToFormat(QImage::Format_RGB32);
}

// Each release completes a click, so the order of controls matters: Hidrojen becomes the selected
// name, and neither He nor ar is its symbol, so no button hides in the middle of the test. The
// screen comparisons retry because repaints arrive through the event loop.
void Form1Test::aButtonHeldDownByTheMouseLooksPressedOnTheScreenUntilReleased()
{
    for (const char *control : {"Hidrojen", "He", "ar"}) {
        ElementButton *b = button(control);
        QTRY_COMPARE(onScreen(b), painted(b));
        // Taken only once screen and fresh paint agree, so it is a settled picture to compare the
        // pressed look with.
        const QImage up = onScreen(b);

        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(b->isDown());
        const QImage pressed = painted(b);
        QVERIFY2(pressed != up, control);
        // The style's pressed face, where no portrait covers it.
        const QRect face = b->faceRect();
        if (b->objectName() != QStringLiteral("He"))
            QVERIFY2(pressed.copy(face) != up.copy(face), control);
        // Held, with no release coming, the pressed look must reach the screen by itself.
        QTRY_VERIFY2(onScreen(b) == pressed, control);

        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!b->isDown());
        // Compared with a fresh paint rather than with the first picture, so a lasting change such
        // as a focus mark does not count as a failure.
        QTRY_VERIFY2(onScreen(b) == painted(b), control);
        QVERIFY2(onScreen(b) != pressed, control);
    }
}

void Form1Test::repaintingTheFrameOfAButtonDrawsWhatAWholePaintDraws_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("a plain name button") << QStringLiteral("Hidrojen") << false;
    QTest::newRow("a name button held down") << QStringLiteral("Hidrojen") << true;
    QTest::newRow("the portrait button") << QStringLiteral("He") << false;
    QTest::newRow("the button with the focus") << QStringLiteral("Ti") << false;
    QTest::newRow("a symbol in the default face held down") << QStringLiteral("ar") << true;
}

// Neighbouring buttons overlap, so each repaint of one repaints the frame of the next: what
// that partial paint leaves there must be what a whole paint of the button shows.
void Form1Test::repaintingTheFrameOfAButtonDrawsWhatAWholePaintDraws()
{
    QFETCH(QString, control);
    QFETCH(bool, pressed);
    ElementButton *b = button(control.toStdString());
    QVERIFY(b != nullptr);
    b->setDown(pressed);
    const QImage whole = b->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The frame is the whole button less its face, a region made of several rectangles. Only this
    // region is painted into the second image.
    const QRegion frame = QRegion(b->rect()) - b->faceRect();
    QImage part(whole.size(), QImage::Format_RGB32);
    part.setDevicePixelRatio(whole.devicePixelRatio());
    // Magenta marks whatever the partial paint leaves untouched, so a missed frame pixel shows as
    // a difference from the whole paint.
    part.fill(Qt::magenta);
    b->render(&part, QPoint(), frame);

    const qreal ratio = whole.devicePixelRatio();
    for (const QRect &r : frame) {
        // Turns logical rectangles into device pixels by rounding both outer edges, so adjoining
        // ones meet without gap or overlap. At a ratio of 1.5, a rectangle ending at column 2 ends
        // at device pixel qRound(3 * 1.5) - 1 = 4, and one starting at column 3 starts at 5.
        const QRect pixels(
            QPoint(qRound(r.left() * ratio), qRound(r.top() * ratio)),
            QPoint(qRound((r.right() + 1) * ratio) - 1, qRound((r.bottom() + 1) * ratio) - 1));
        QCOMPARE(part.copy(pixels), whole.copy(pixels));
    }
}

// Plays every pair, name before symbol, and expects the whole board to be gone while the label
// stays.
void Form1Test::wholeGameUncoversThePicture()
{
    for (const auto &[name, symbol] : boarddata::pairs()) {
        click(name.control.c_str());
        click(symbol.control.c_str());
    }
    for (ElementButton *b : form->findChildren<ElementButton *>())
        QVERIFY2(b->isHidden(), qPrintable(b->objectName()));
    QVERIFY(form->findChild<QLabel *>(QStringLiteral("Label1"))->isVisible());

    const QImage shot = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage reference = QImage(Artwork::Laboratory).convertToFormat(QImage::Format_RGB32);
    // 632 is the picture's full width and 288 is nine rows at a pitch of 32, so the comparison
    // covers the board's area and stops above what sits below it.
    QCOMPARE(shot.copy(0, 0, 632, 288), reference.copy(0, 0, 632, 288));
}

// Child geometry is relative to the parent, so moving the window must not alter it either. Events
// are processed before the second reading to let any layout work queued by the resize take effect.
void Form1Test::resizingChangesNothingInTheLayout()
{
    QList<QRect> before;
    for (QWidget *w : form->findChildren<QWidget *>())
        before << w->geometry();
    form->resize(900, 700);
    form->move(10, 10);
    QCoreApplication::processEvents();
    QList<QRect> after;
    for (QWidget *w : form->findChildren<QWidget *>())
        after << w->geometry();
    QCOMPARE(after, before);
}

void Form1Test::accessibleNameIsTheCaptionAndDescriptionTheRole()
{
    // Entries of other kinds, such as the window and the pictures, are passed over. Labels and the
    // About button are checked for role and name only; the description telling symbol from name
    // belongs to the cells.
    for (const boarddata::Control &c : boarddata::all()) {
        if (c.kind != "cell" && c.kind != "button" && c.kind != "label")
            continue;
        auto *widget = form->findChild<QWidget *>(QString::fromStdString(c.control));
        QVERIFY2(widget != nullptr, c.control.c_str());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(iface != nullptr);
        QCOMPARE(iface->role(), c.kind == "label" ? QAccessible::StaticText : QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), QString::fromStdString(c.caption));
        if (c.kind != "cell")
            continue;
        const QString expected = c.isSymbol() ? QStringLiteral("Element sembol\u00fc")
                                              : QStringLiteral("Element ad\u0131");
        QCOMPARE(iface->text(QAccessible::Description), expected);
    }
}

void Form1Test::screenReadersMeetTheGameByNameAndTheWindowAsAFrame()
{
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    QCOMPARE(application->role(), QAccessible::Application);
    QCOMPARE(application->text(QAccessible::Name), QStringLiteral("D.R.U.V."));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("D.R.U.V. By:Sorvan"));
    // 72 board buttons, the About button and the label make 74.
    QCOMPARE(window->childCount(), 74);
    // indexOfChild() gives -1 for a stranger, so this proves a screen reader can reach the window
    // starting from the application.
    QVERIFY(application->indexOfChild(window) >= 0);
    // The title bar keeps the caption alone.
    QCOMPARE(form->windowHandle()->title(), QStringLiteral("D.R.U.V. By:Sorvan"));
}

// The routes, other than a direct mouse click, by which an activation could reach a button that is
// no longer shown.
enum class Source { Click, AnimateClick, AccessiblePress, Shortcut };
Q_DECLARE_METATYPE(Source)

void Form1Test::hiddenButtonTakesNoActionFromAnySource_data()
{
    QTest::addColumn<Source>("source");
    QTest::newRow("click()") << Source::Click;
    QTest::newRow("animateClick()") << Source::AnimateClick;
    QTest::newRow("accessible Press action") << Source::AccessiblePress;
    QTest::newRow("keyboard shortcut") << Source::Shortcut;
}

// Hides the Hidrojen pair, selects Kripton, then tries to activate the hidden Hidrojen. Had the
// action got through, Hidrojen would have replaced Kripton as the selection, so the code would no
// longer be 3 and the click on Kr would not match.
void Form1Test::hiddenButtonTakesNoActionFromAnySource()
{
    QFETCH(Source, source);

    click("Hidrojen");
    click("H");
    ElementButton *hidden = button("Hidrojen");
    QVERIFY(hidden->isHidden());
    click("Kripton");

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(hidden);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions != nullptr);

    switch (source) {
    case Source::Click:
        hidden->click();
        break;
    case Source::AnimateClick:
        hidden->animateClick();
        break;
    case Source::AccessiblePress:
        actions->doAction(QAccessibleActionInterface::pressAction());
        break;
    case Source::Shortcut:
        // The shortcut is given to the button only after it was hidden, and the key goes to the
        // window, leaving Qt's shortcut handling to decide whether the button may respond.
        hidden->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
        QTest::keyClick(form.get(), Qt::Key_H, Qt::ControlModifier);
        break;
    }
    // An animated click lands a tenth of a second later, or later still on a busy machine; the
    // button is drawn down until then.
    QTRY_VERIFY_WITH_TIMEOUT(!hidden->isDown(), HangGuardMs);
    QCOMPARE(board->SelectedCode(), druv::PairCode(3));

    // Completing the Kripton pair shows that the game itself still works after the refused action,
    // not just that the stored code is unchanged.
    click("Kr");
    QVERIFY(button("Kr")->isHidden());
    QVERIFY(button("Kripton")->isHidden());

    // Nor does a screen reader offer it.
    QVERIFY(iface->state().invisible);
    QVERIFY(iface->state().disabled);
    QVERIFY2(actions->actionNames().isEmpty(), qPrintable(actions->actionNames().join(u' ')));
}

QTEST_MAIN(Form1Test)
#include "form1_test.moc"
