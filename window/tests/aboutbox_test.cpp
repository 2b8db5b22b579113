// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "aboutbox.h"
#include "abouttext.h"
#include "elementbutton.h"
#include "form1.h"
#include "module1.h"
#include "whileboxisopen.h"
#include "windowfixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtGui/qpa/qwindowsysteminterface.h>

#include <memory>

class AboutBoxTest : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void boxShowsTitleAndTextExactly();
    void boxIsDismissedByItsKeys_data();
    void boxIsDismissedByItsKeys();
    void boxOpensFromTheKeyboardToo_data();
    void boxOpensFromTheKeyboardToo();
    void openingTheBoxBetweenNameAndSymbolKeepsTheMatch();
    void boardTakesNoClickWhileTheBoxIsOpen();
    void pressActionsReachNeitherBoardNorAboutButtonWhileTheBoxIsOpen();
    void aRequestToCloseTheWindowWhileTheBoxIsOpenClosesBoxAndWindow();

private:
    QPushButton *aboutButton() const
    {
        return form->findChild<QPushButton *>(QStringLiteral("Hakk\u0131nda"));
    }
};

void AboutBoxTest::init()
{
    QVERIFY(showWindow());
}

void AboutBoxTest::cleanup()
{
    closeWindow();
}

void AboutBoxTest::boxShowsTitleAndTextExactly()
{
    QString title, text;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::Warning;
    bool modal = false;
    WhileBoxIsOpen probe([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        buttons = box->buttons().size();
        icon = box->icon();
        modal = box->isModal();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    QVERIFY(probe.seen());

    QCOMPARE(title, QStringLiteral("Hakk\u0131nda"));
    QCOMPARE(title.at(4).unicode(), char16_t(0x0131));
    QCOMPARE(text, QString::fromUtf8(expected::AboutText));
    QVERIFY(text.contains(QStringLiteral(" Ad\u0131:")));
    QVERIFY(!text.contains(u'\n'));
    QCOMPARE(buttons, 1);
    QCOMPARE(icon, QMessageBox::NoIcon);
    QVERIFY(modal);
}

void AboutBoxTest::boxIsDismissedByItsKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("escape") << int(Qt::Key_Escape);
}

void AboutBoxTest::boxIsDismissedByItsKeys()
{
    QFETCH(int, key);
    for (int round = 0; round < 3; ++round) {
        bool stillOpenAfterKey = true;
        WhileBoxIsOpen probe([&](QMessageBox *box) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            stillOpenAfterKey = box->isVisible();
        });
        QTest::mouseClick(aboutButton(), Qt::LeftButton);
        QVERIFY(probe.seen());
        QVERIFY2(!stillOpenAfterKey, "the key did not close the box");
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }
}

void AboutBoxTest::boxOpensFromTheKeyboardToo_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
}

void AboutBoxTest::boxOpensFromTheKeyboardToo()
{
    QFETCH(int, key);
    aboutButton()->setFocus(Qt::TabFocusReason);
    WhileBoxIsOpen probe([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QTest::keyClick(aboutButton(), Qt::Key(key));
    QVERIFY(probe.seen());
}

void AboutBoxTest::openingTheBoxBetweenNameAndSymbolKeepsTheMatch()
{
    QTest::mouseClick(button("Helyum"), Qt::LeftButton);
    WhileBoxIsOpen probe([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); });
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    QVERIFY(probe.seen());
    QCOMPARE(board->SelectedCode(), druv::PairCode(2));

    QTest::mouseClick(button("He"), Qt::LeftButton);
    QVERIFY(button("He")->isHidden());
    QVERIFY(button("Helyum")->isHidden());
}

void AboutBoxTest::boardTakesNoClickWhileTheBoxIsOpen()
{
    QTest::mouseClick(button("Helyum"), Qt::LeftButton);
    WhileBoxIsOpen probe([this](QMessageBox *box) {
        // Through the window system, as a real click would come: the box blocks it. A click on
        // another name would change the selection, one on the symbol would match.
        QWindow *window = form->windowHandle();
        const QPoint hidrojen = button("Hidrojen")->geometry().center();
        const QPoint he = button("He")->geometry().center();
        QTest::mouseClick(window, Qt::LeftButton, {}, hidrojen);
        QTest::mouseClick(window, Qt::LeftButton, {}, he);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    QVERIFY(probe.seen());

    QCOMPARE(board->SelectedCode(), druv::PairCode(2));
    for (ElementButton *b : form->findChildren<ElementButton *>())
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));

    // The same clicks with the box closed do reach the board.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, button("He")->geometry().center());
    QVERIFY(button("He")->isHidden());
}

// Screen readers, switch access and voice control press a button through its accessible action,
// which the modal box does not hold back as it holds back the window system's clicks.
void AboutBoxTest::pressActionsReachNeitherBoardNorAboutButtonWhileTheBoxIsOpen()
{
    const auto press = [](QAbstractButton *pressed) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(pressed);
        QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
        // The action animates the press; the click follows a moment later, released() first.
        QSignalSpy released(pressed, &QAbstractButton::released);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(released.wait(60'000));
    };
    int boxes = -1;
    QTest::mouseClick(button("Hidrojen"), Qt::LeftButton);
    WhileBoxIsOpen probe([&](QMessageBox *box) {
        press(button("Helyum"));
        press(button("He"));
        // Counted once the click has been taken, inside a second box's loop if one opened,
        // which then goes so that the test goes on.
        connect(
            aboutButton(), &QAbstractButton::released, box,
            [&] {
                QTimer::singleShot(0, box, [&] {
                    boxes = 0;
                    for (QWidget *window : QApplication::topLevelWidgets())
                        boxes +=
                            window->isVisible() && qobject_cast<QMessageBox *>(window) != nullptr;
                    if (QApplication::activeModalWidget() != box)
                        QApplication::activeModalWidget()->close();
                });
            },
            Qt::SingleShotConnection);
        press(aboutButton());
        QTRY_VERIFY_WITH_TIMEOUT(boxes >= 0, 60'000);
        box->close();
    });
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    QVERIFY(probe.seen());
    QCOMPARE(boxes, 1);

    QCOMPARE(board->SelectedCode(), druv::PairCode(1));
    verifyHidden({});
    // With the box closed, the same actions play.
    press(button("Helyum"));
    press(button("He"));
    verifyHidden({QStringLiteral("He"), QStringLiteral("Helyum")});
}

// The request as the window system hands it to Qt: from an X11 window manager, or from the
// close button of the title bar that Qt draws itself on Wayland.
void AboutBoxTest::aRequestToCloseTheWindowWhileTheBoxIsOpenClosesBoxAndWindow()
{
    bool boxClosedAtOnce = false;
    WhileBoxIsOpen probe([&](QMessageBox *box) {
        QWindowSystemInterface::handleCloseEvent(form->windowHandle());
        QWindowSystemInterface::flushWindowSystemEvents();
        boxClosedAtOnce = !box->isVisible();
    });
    QTest::mouseClick(aboutButton(), Qt::LeftButton);
    QVERIFY(probe.seen());
    QVERIFY2(boxClosedAtOnce, "the box stayed open");
    QTRY_VERIFY2_WITH_TIMEOUT(!form->isVisible(), "the window stayed open", HangGuardMs);
}

QTEST_MAIN(AboutBoxTest)
#include "aboutbox_test.moc"
