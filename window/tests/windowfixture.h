// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include "elementbutton.h"
#include "form1.h"
#include "hangguard.h"
#include "module1.h"
#include "utf8.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <string_view>

// The game as it starts: a fresh board and its window on screen. A test class derives from it
// (after QObject), calls QVERIFY(showWindow()) in init() and closeWindow() in cleanup(), so that
// every test function starts from a full board of its own.
class WindowFixture {
public:
    // Exposed is enough where a test only looks; Active where it types or clicks through the
    // window system, which delivers keys to the active window only.
    enum class Wait { Active, Exposed };

protected:
    bool showWindow(Wait wait = Wait::Active)
    {
        closeWindow();
        board = std::make_unique<druv::Module1>();
        form = std::make_unique<Form1>(*board);
        form->show();
        return wait == Wait::Active ? QTest::qWaitForWindowActive(form.get(), HangGuardMs)
                                    : QTest::qWaitForWindowExposed(form.get(), HangGuardMs);
    }

    // The window goes before the board it plays on.
    void closeWindow()
    {
        form.reset();
        board.reset();
    }

    // The board button with this control name, or nullptr.
    ElementButton *button(std::string_view controlName) const
    {
        return form->findChild<ElementButton *>(toQString(controlName));
    }

    // Every board button shows what the board says of it, and exactly the named ones are
    // hidden. Fails the running test otherwise.
    void verifyHidden(QStringList expected) const
    {
        QStringList hidden;
        for (ElementButton *b : form->findChildren<ElementButton *>()) {
            QCOMPARE(b->isVisible(), board->IsVisible(b->entry()));
            if (!b->isVisible())
                hidden << b->objectName();
        }
        hidden.sort();
        expected.sort();
        QCOMPARE(hidden, expected);
    }

    std::unique_ptr<druv::Module1> board;
    std::unique_ptr<Form1> form;
};

#endif // WINDOWFIXTURE_H
