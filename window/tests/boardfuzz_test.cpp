// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boarddata.h"
#include "boardtesting.h"
#include "designedrect.h"
#include "elementbutton.h"
#include "form1.h"
#include "hangguard.h"
#include "module1.h"
#include "utf8.h"
#include "whileboxisopen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QPointingDevice>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr quint32 DefaultSeed = 20261218;
constexpr int DefaultActions = 120000;
// Long enough to play a board far down, short enough that full boards come round often.
constexpr int FreshBoardEvery = 3000;

quint32 seedFromEnvironment()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("DRUV_FUZZ_SEED").toUInt(&ok);
    return ok ? seed : DefaultSeed;
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int actions = qEnvironmentVariableIntValue("DRUV_FUZZ_ACTIONS", &ok);
    return ok && actions > 0 ? actions : DefaultActions;
}

// What the rules say the board is, kept from the tests' own board alone: the test's idea of the
// game, against which both the board and the window are held. Entries are the cells in grid order.
struct Model {
    struct Entry {
        boarddata::Control cell;
        int partner;
    };

    Model()
    {
        for (const boarddata::Control &cell : boarddata::cells())
            entries.push_back({cell, -1});
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].partner = indexOf(boarddata::partner(entries[i].cell).control);
            if (!entries[i].cell.isSymbol())
                names.push_back(int(i));
        }
        visible.fill(true);
    }

    int indexOf(std::string_view controlName) const
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].cell.control == controlName)
                return int(i);
        return -1;
    }

    // The entry of the symbol of the selected pair, or -1.
    int selectedSymbol() const
    {
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].cell.isSymbol() && entries[i].cell.code == selected)
                return int(i);
        return -1;
    }

    // One click of a visible board button; returns the buttons the window must hide, in order.
    std::vector<int> click(int index)
    {
        const Entry &entry = entries[index];
        if (!entry.cell.isSymbol()) {
            selected = entry.cell.code;
            return {};
        }
        if (selected != entry.cell.code)
            return {};
        visible[index] = false;
        visible[entry.partner] = false;
        return {index, entry.partner};
    }

    bool empty() const
    {
        return std::ranges::none_of(visible, [](bool v) { return v; });
    }

    std::vector<Entry> entries;
    std::vector<int> names;
    std::array<bool, druv::ButtonCount> visible{};
    int selected = 0;
};

// The offscreen platform says this each time a window is shown; hundreds of times it would bury
// anything else the run has to say.
QtMessageHandler previousHandler = nullptr;

void dropSizeHintNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("propagateSizeHints")))
        return;
    previousHandler(type, context, text);
}

} // namespace

class BoardFuzzTest : public QObject {
    Q_OBJECT

private slots:
    void randomPlayKeepsWindowAndBoardInStepWithTheRules();

private:
    void freshBoard();
    QString act();
    QString clickAt(QPoint point, bool aboutWanted);
    QString pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers);
    QString moveFocus(bool forward);
    QString openAboutBox(bool byKey);
    QString backFromAboutBox();
    QString predictHit(QPoint point, QWidget **hit) const;
    QString predictClickOn(QWidget *target);
    QString compareWithModel() const;

    QString actByTouch();
    QString touchTap();
    QString touchWithSeveralFingers();
    QString openAboutBoxByTouch();
    QPoint touchPoint();
    QPoint touchPointOffTheAboutButton();
    QWidget *widgetUnderPointer() const;

    QPoint anyPoint();
    QPoint pointOnGridLine();
    QPoint pointInside(const QRect &rect);
    QPoint pointOnAboutButton();
    QWidget *nextInTabOrder(QWidget *from, bool forward) const;
    void note(const QString &action);

    QRandomGenerator rng;
    std::unique_ptr<druv::Module1> board;
    std::unique_ptr<Form1> form;
    Model model;
    std::array<ElementButton *, druv::ButtonCount> widgets{};
    QPushButton *about = nullptr;
    QWidget *label = nullptr;
    std::vector<QWidget *> tabOrder;
    HideRecorder hides;
    QStringList expectedHides;
    std::deque<QString> recent;
    int boards = 0;
    int matches = 0;
    int aboutOpenings = 0;

    // Registered with Qt as it is made; Qt leaves deleting it to the test.
    std::unique_ptr<QPointingDevice> touchScreenDevice;
    QPointingDevice *touchScreen = nullptr;
    int touchMatches = 0;
    int severalFingers = 0;
    int aboutOpeningsByTouch = 0;
};

void BoardFuzzTest::freshBoard()
{
    form.reset();
    board = std::make_unique<druv::Module1>();
    form = std::make_unique<Form1>(*board);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get(), HangGuardMs));
    // Drawing is checked elsewhere and would take nine tenths of the time here; rules, hits,
    // focus and visibility do not depend on it.
    form->setUpdatesEnabled(false);
    model = Model();
    about = form->findChild<QPushButton *>(QStringLiteral("Hakk\u0131nda"));
    label = form->findChild<QWidget *>(QStringLiteral("Label1"));
    QVERIFY(about != nullptr && label != nullptr);

    QVERIFY(model.entries.size() == widgets.size());
    for (std::size_t i = 0; i < model.entries.size(); ++i) {
        const std::string &control = model.entries[i].cell.control;
        widgets[i] = form->findChild<ElementButton *>(QString::fromStdString(control));
        QVERIFY2(widgets[i] != nullptr, control.c_str());
        QVERIFY2(druv::findButton(control) != nullptr, control.c_str());
        widgets[i]->installEventFilter(&hides);
    }
    tabOrder.clear();
    for (const boarddata::Control &c : boarddata::tabOrder())
        tabOrder.push_back(form->findChild<QWidget *>(QString::fromStdString(c.control)));
    hides.order.clear();
    ++boards;
}

void BoardFuzzTest::note(const QString &action)
{
    recent.push_back(action);
    if (recent.size() > 12)
        recent.pop_front();
}

QPoint BoardFuzzTest::anyPoint()
{
    // QTest takes (0, 0) for the middle of the window, so that corner is never clicked.
    const boarddata::Control &client = boarddata::control("Form1");
    QPoint point;
    while (point.isNull())
        point = {int(rng.bounded(client.width)), int(rng.bounded(client.height))};
    return point;
}

// Where two or four board buttons overlap, and where a hidden one leaves its neighbour's edge
// as the only thing left under the pointer.
QPoint BoardFuzzTest::pointOnGridLine()
{
    // Neighbouring cells share their edge pixels: a cell's left column is its left neighbour's
    // last, its bottom row the top of the one below (or of the label and the About button).
    QPoint point = anyPoint();
    const boarddata::Control *cell = nullptr;
    do
        cell = &model.entries[rng.bounded(int(model.entries.size()))].cell;
    while (cell->left == 0);
    switch (rng.bounded(3)) {
    case 0:
        point.setX(cell->left);
        break;
    case 1:
        point.setY(cell->bottom() - 1);
        break;
    default:
        point = {cell->left, cell->bottom() - 1};
    }
    return point;
}

QPoint BoardFuzzTest::pointInside(const QRect &rect)
{
    const QRect clipped = rect & form->rect();
    return {clipped.left() + int(rng.bounded(clipped.width())),
            clipped.top() + int(rng.bounded(clipped.height()))};
}

QPoint BoardFuzzTest::pointOnAboutButton()
{
    const boarddata::Control &designed = boarddata::control("Hakk\u0131nda");
    for (;;) {
        const QPoint point = pointInside(designedRect(designed));
        if (form->childAt(point) == about)
            return point;
    }
}

QWidget *BoardFuzzTest::nextInTabOrder(QWidget *from, bool forward) const
{
    const auto at = std::ranges::find(tabOrder, from);
    if (at == tabOrder.end())
        return nullptr;
    const std::ptrdiff_t size = std::ssize(tabOrder);
    std::ptrdiff_t i = at - tabOrder.begin();
    for (std::ptrdiff_t step = 0; step < size; ++step) {
        i = (i + (forward ? 1 : size - 1)) % size;
        QWidget *candidate = tabOrder[std::size_t(i)];
        if (candidate == about)
            return about;
        const auto index = std::size_t(std::ranges::find(widgets, candidate) - widgets.begin());
        if (model.visible[index])
            return candidate;
    }
    return nullptr;
}

// Works out from the layout and the rules alone which controls lie under a point; the toolkit
// only settles which of two overlapping ones is on top.
QString BoardFuzzTest::predictHit(QPoint point, QWidget **hit) const
{
    std::vector<QWidget *> candidates;
    for (std::size_t index = 0; index < model.entries.size(); ++index)
        if (model.visible[index] && designedRect(model.entries[index].cell).contains(point))
            candidates.push_back(widgets[index]);
    for (const auto &[name, widget] : {
             std::pair("Label1", label), {"Hakk\u0131nda", about}
    })
        if (designedRect(boarddata::control(name)).contains(point))
            candidates.push_back(widget);

    *hit = form->childAt(point);
    if (*hit == nullptr && candidates.empty())
        return {};
    if (std::ranges::find(candidates, *hit) != candidates.end())
        return {};
    return QStringLiteral(
               "at (%1, %2) the window would hit %3, which the layout does not put there")
        .arg(point.x())
        .arg(point.y())
        .arg(*hit == nullptr ? QStringLiteral("nothing") : (*hit)->objectName());
}

QString BoardFuzzTest::predictClickOn(QWidget *target)
{
    expectedHides.clear();
    const auto at = std::ranges::find(widgets, target);
    if (at == widgets.end())
        return {};
    const int index = int(at - widgets.begin());
    if (!model.visible[index])
        return QStringLiteral("%1 took a click although it was matched").arg(target->objectName());
    for (int hidden : model.click(index))
        expectedHides << QString::fromStdString(model.entries[hidden].cell.control);
    matches += expectedHides.empty() ? 0 : 1;
    return {};
}

QString BoardFuzzTest::clickAt(QPoint point, bool aboutWanted)
{
    QWidget *hit = nullptr;
    if (QString fault = predictHit(point, &hit); !fault.isEmpty())
        return fault;
    if (hit == about && !aboutWanted) {
        // The box is costly; it gets its own, rarer action.
        expectedHides.clear();
        return {};
    }
    note(QStringLiteral("click (%1, %2) on %3")
             .arg(point.x())
             .arg(point.y())
             .arg(hit == nullptr ? QStringLiteral("nothing") : hit->objectName()));
    if (hit == about)
        return openAboutBox(false);
    if (QString fault = predictClickOn(hit); !fault.isEmpty())
        return fault;
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
    return {};
}

QString BoardFuzzTest::pressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    const bool throughWindow = focus == nullptr || rng.bounded(2) == 0;
    note(QStringLiteral("key %1 on %2%3")
             .arg(QKeySequence(key).toString())
             .arg(focus == nullptr ? QStringLiteral("no focus") : focus->objectName())
             .arg(throughWindow ? QStringLiteral(" through the window") : QString()));
    if (focus == about)
        return openAboutBox(true);
    if (QString fault = predictClickOn(focus); !fault.isEmpty())
        return fault;
    if (throughWindow)
        QTest::keyClick(form->windowHandle(), key, modifiers);
    else
        QTest::keyClick(focus, key, modifiers);
    return {};
}

QString BoardFuzzTest::moveFocus(bool forward)
{
    expectedHides.clear();
    QWidget *focus = QApplication::focusWidget();
    QWidget *expected = nextInTabOrder(focus, forward);
    const Qt::Key key = forward ? Qt::Key_Tab : Qt::Key_Backtab;
    const Qt::KeyboardModifiers modifiers = forward ? Qt::NoModifier : Qt::ShiftModifier;
    const bool throughWindow = focus == nullptr || rng.bounded(2) == 0;
    note(QStringLiteral("%1 from %2")
             .arg(forward ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"))
             .arg(focus == nullptr ? QStringLiteral("no focus") : focus->objectName()));
    if (throughWindow)
        QTest::keyClick(form->windowHandle(), key, modifiers);
    else
        QTest::keyClick(focus, key, modifiers);
    if (expected != nullptr && QApplication::focusWidget() != expected)
        return QStringLiteral("focus went to %1 instead of %2")
            .arg(QApplication::focusWidget() == nullptr ? QStringLiteral("nothing")
                                                        : QApplication::focusWidget()->objectName())
            .arg(expected->objectName());
    return {};
}

QString BoardFuzzTest::openAboutBox(bool byKey)
{
    expectedHides.clear();
    ++aboutOpenings;
    note(byKey ? QStringLiteral("About box by key") : QStringLiteral("About box by click"));
    static constexpr std::array<Qt::Key, 3> closers{Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape};
    const Qt::Key closer = closers[rng.bounded(int(closers.size()))];
    // While the box is up the board must take nothing, wherever the click lands.
    const QPoint blocked = anyPoint();
    bool stillOpen = true;
    WhileBoxIsOpen probe([&](QMessageBox *box) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, blocked);
        QTest::keyClick(QApplication::focusWidget(), closer);
        stillOpen = box->isVisible();
    });
    if (byKey)
        QTest::keyClick(about, rng.bounded(2) == 0 ? Qt::Key_Space : Qt::Key_Return);
    else
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, pointOnAboutButton());
    if (!probe.seen())
        return QStringLiteral("the About box did not come up");
    if (stillOpen)
        return QStringLiteral("%1 did not close the About box")
            .arg(QKeySequence(closer).toString());
    return backFromAboutBox();
}

QString BoardFuzzTest::backFromAboutBox()
{
    if (QApplication::activeModalWidget() != nullptr)
        return QStringLiteral("a modal window is still open after the About box");
    // Offscreen there is no window manager to hand the keyboard back to the window that opened
    // the box; a desktop's does. Do its part, so that the keys that follow reach the board.
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get(), HangGuardMs))
        return QStringLiteral("the window did not get the keyboard back after the About box");
    return {};
}

QString BoardFuzzTest::act()
{
    hides.order.clear();
    expectedHides.clear();
    // Each touch event QTest sends costs a millisecond of sleep; touch has its share, no more.
    if (rng.bounded(80) == 0)
        return actByTouch();
    const quint32 roll = rng.bounded(1000);
    if (roll == 0)
        return openAboutBox(QApplication::focusWidget() == about && rng.bounded(2) == 0);
    if (roll < 350)
        return clickAt(anyPoint(), false);
    if (roll < 450)
        return clickAt(pointOnGridLine(), false);
    if (roll < 600) {
        // Towards a match: the selection's own symbol if it is still there, else any name.
        int target = model.selectedSymbol();
        if (target < 0 || !model.visible[target] || rng.bounded(3) == 0)
            target = model.names[rng.bounded(int(model.names.size()))];
        return clickAt(pointInside(widgets[target]->geometry()), false);
    }
    if (roll < 720)
        return moveFocus(true);
    if (roll < 800)
        return moveFocus(false);
    // The About button's box is the About action's business; here its key moves on instead.
    if (QApplication::focusWidget() == about && rng.bounded(8) != 0)
        return moveFocus(rng.bounded(2) == 0);
    if (roll < 900)
        return pressOnFocus(Qt::Key_Space, Qt::NoModifier);
    if (roll < 970)
        return pressOnFocus(Qt::Key_Return, Qt::NoModifier);
    return pressOnFocus(Qt::Key_Enter, Qt::KeypadModifier);
}

QString BoardFuzzTest::compareWithModel() const
{
    if (hides.order != expectedHides)
        return QStringLiteral("the window hid [%1], the rules say [%2]")
            .arg(hides.order.join(u", "))
            .arg(expectedHides.join(u", "));
    if (board->SelectedCode() != model.selected)
        return QStringLiteral("the board's selection is %1, the last name clicked was %2")
            .arg(board->SelectedCode())
            .arg(model.selected);
    for (std::size_t i = 0; i < model.entries.size(); ++i) {
        const QString name = widgets[i]->objectName();
        if (board->IsVisible(*druv::findButton(model.entries[i].cell.control)) != model.visible[i])
            return QStringLiteral("the board has %1 %2")
                .arg(name)
                .arg(model.visible[i] ? QStringLiteral("hidden") : QStringLiteral("still on it"));
        if (widgets[i]->isVisible() != model.visible[i])
            return QStringLiteral("the window shows %1 %2")
                .arg(name)
                .arg(model.visible[i] ? QStringLiteral("hidden") : QStringLiteral("still"));
    }
    // The About button never goes, so there is always somewhere for the keyboard to be.
    QWidget *focus = QApplication::focusWidget();
    if (focus == nullptr)
        return QStringLiteral("nothing has the keyboard focus");
    if (!focus->isVisible())
        return QStringLiteral("the hidden %1 has the keyboard focus").arg(focus->objectName());
    return {};
}

void BoardFuzzTest::randomPlayKeepsWindowAndBoardInStepWithTheRules()
{
    const quint32 seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    rng.seed(seed);
    previousHandler = qInstallMessageHandler(dropSizeHintNotices);
    const QString replay =
        QStringLiteral("DRUV_FUZZ_SEED=%1 DRUV_FUZZ_ACTIONS=%2").arg(seed).arg(actions);
    touchScreenDevice.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    touchScreen = touchScreenDevice.get();

    QElapsedTimer clock;
    clock.start();
    int sinceFresh = 0;
    for (int step = 0; step < actions; ++step) {
        if (form == nullptr || model.empty() || sinceFresh == FreshBoardEvery) {
            freshBoard();
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("no fresh board; replay with ") + replay));
            sinceFresh = 0;
        }
        ++sinceFresh;
        QString fault = act();
        if (fault.isEmpty())
            fault = compareWithModel();
        if (!fault.isEmpty()) {
            QStringList last(recent.begin(), recent.end());
            QFAIL(qPrintable(QStringLiteral("action %1 on board %2: %3\n  replay with %4\n  last "
                                            "actions:\n    %5")
                                 .arg(step)
                                 .arg(boards)
                                 .arg(fault, replay, last.join(QStringLiteral("\n    ")))));
        }
    }
    // A run that never matched, or never opened the box, would prove little.
    QVERIFY2(matches > boards, qPrintable(replay));
    QVERIFY2(aboutOpenings > 0, qPrintable(replay));
    QVERIFY2(touchMatches > 0 && severalFingers > 0 && aboutOpeningsByTouch > 0,
             qPrintable(replay));
    qInfo("%d actions, %d boards, %d matches (%d by touch), %d About boxes (%d by touch), %d "
          "gestures of several fingers in %lld ms",
          actions, boards, matches, touchMatches, aboutOpenings, aboutOpeningsByTouch,
          severalFingers, qint64(clock.elapsed()));
}

// Touch: the first finger down on the window taps, once, if it is lifted on the button it came
// down on; other fingers do nothing; no touch moves the pointer or leaves a button down.
QString BoardFuzzTest::actByTouch()
{
    QWidget *const underBefore = widgetUnderPointer();
    const quint32 roll = rng.bounded(1000);
    QString fault;
    if (roll < 4)
        fault = openAboutBoxByTouch();
    else if (roll < 750)
        fault = touchTap();
    else
        fault = touchWithSeveralFingers();
    if (!fault.isEmpty())
        return fault;
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>())
        if (button->isDown())
            return QStringLiteral("%1 still looks pressed after the touch")
                .arg(button->objectName());
    if (widgetUnderPointer() != underBefore)
        return QStringLiteral("the touch moved the pointer from %1 to %2")
            .arg(underBefore == nullptr ? QStringLiteral("nothing") : underBefore->objectName())
            .arg(widgetUnderPointer() == nullptr ? QStringLiteral("nothing")
                                                 : widgetUnderPointer()->objectName());
    return {};
}

QWidget *BoardFuzzTest::widgetUnderPointer() const
{
    for (QWidget *child : form->findChildren<QWidget *>())
        if (child->underMouse())
            return child;
    return nullptr;
}

QPoint BoardFuzzTest::touchPoint()
{
    const quint32 roll = rng.bounded(10);
    if (roll < 4)
        return anyPoint();
    if (roll < 6)
        return pointOnGridLine();
    // Towards a match, as a player would: the selection's own symbol, or some name.
    int target = model.selectedSymbol();
    if (target < 0 || !model.visible[target] || rng.bounded(3) == 0)
        target = model.names[rng.bounded(int(model.names.size()))];
    return pointInside(widgets[target]->geometry());
}

// Fingers that must be ignored are kept off the About button: if one were not, its box would
// wait for an answer that never comes.
QPoint BoardFuzzTest::touchPointOffTheAboutButton()
{
    for (;;) {
        const QPoint point = touchPoint();
        if (form->childAt(point) != about)
            return point;
    }
}

QString BoardFuzzTest::touchTap()
{
    const QPoint down = touchPointOffTheAboutButton();
    QWidget *hit = nullptr;
    if (QString fault = predictHit(down, &hit); !fault.isEmpty())
        return fault;
    // On its way up the finger stays put, wanders on the button, slides anywhere, or slides
    // away and back.
    std::vector<QPoint> path;
    switch (rng.bounded(4)) {
    case 0:
        break;
    case 1:
        path.push_back(hit == nullptr ? anyPoint() : pointInside(hit->geometry()));
        break;
    case 2:
        path.push_back(anyPoint());
        break;
    default:
        path.push_back(anyPoint());
        path.push_back(down);
    }
    const QPoint up = path.empty() ? down : path.back();
    const bool taps =
        std::ranges::find(widgets, hit) != widgets.end() && hit->geometry().contains(up);
    note(QStringLiteral("touch (%1, %2) on %3, %4 moves, lifted at (%5, %6)")
             .arg(down.x())
             .arg(down.y())
             .arg(hit == nullptr ? QStringLiteral("nothing") : hit->objectName())
             .arg(path.size())
             .arg(up.x())
             .arg(up.y()));
    if (taps) {
        if (QString fault = predictClickOn(hit); !fault.isEmpty())
            return fault;
        touchMatches += expectedHides.empty() ? 0 : 1;
    }
    auto touch = QTest::touchEvent(form->windowHandle(), touchScreen, false);
    touch.press(0, down).commit();
    for (const QPoint &point : path)
        touch.move(0, point).commit();
    touch.release(0, up).commit();
    return {};
}

QString BoardFuzzTest::touchWithSeveralFingers()
{
    ++severalFingers;
    const QPoint first = touchPointOffTheAboutButton();
    const QPoint second = touchPointOffTheAboutButton();
    QWidget *hit = nullptr;
    if (QString fault = predictHit(first, &hit); !fault.isEmpty())
        return fault;
    const bool sameInstant = rng.bounded(3) == 0;
    const quint32 order = rng.bounded(3);
    note(QStringLiteral("fingers on (%1, %2) = %3 and (%4, %5)%6, %7")
             .arg(first.x())
             .arg(first.y())
             .arg(hit == nullptr ? QStringLiteral("nothing") : hit->objectName())
             .arg(second.x())
             .arg(second.y())
             .arg(sameInstant ? QStringLiteral(" at once") : QString())
             .arg(order == 0   ? QStringLiteral("first lifted first")
                  : order == 1 ? QStringLiteral("second lifted first")
                               : QStringLiteral("a third taps between")));
    if (std::ranges::find(widgets, hit) != widgets.end()) {
        if (QString fault = predictClickOn(hit); !fault.isEmpty())
            return fault;
        touchMatches += expectedHides.empty() ? 0 : 1;
    } else {
        expectedHides.clear();
    }

    auto touch = QTest::touchEvent(form->windowHandle(), touchScreen, false);
    if (sameInstant) {
        touch.press(0, first).press(1, second).commit();
    } else {
        touch.press(0, first).commit();
        touch.stationary(0).press(1, second).commit();
    }
    switch (order) {
    case 0:
        touch.release(0, first).stationary(1).commit();
        touch.release(1, second).commit();
        break;
    case 1:
        touch.stationary(0).release(1, second).commit();
        touch.release(0, first).commit();
        break;
    default: {
        const QPoint third = touchPointOffTheAboutButton();
        touch.release(0, first).stationary(1).commit();
        touch.stationary(1).press(2, third).commit();
        touch.stationary(1).release(2, third).commit();
        touch.release(1, second).commit();
    }
    }
    return {};
}

QString BoardFuzzTest::openAboutBoxByTouch()
{
    expectedHides.clear();
    ++aboutOpenings;
    ++aboutOpeningsByTouch;
    note(QStringLiteral("About box by touch"));
    // While the box is up the board must take nothing, wherever the finger lands.
    const QPoint blocked = anyPoint();
    bool stillOpen = true;
    WhileBoxIsOpen probe([&](QMessageBox *box) {
        QTest::touchEvent(form->windowHandle(), touchScreen).press(1, blocked);
        QTest::touchEvent(form->windowHandle(), touchScreen).release(1, blocked);
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        const QPoint point = ok->mapTo(box, ok->rect().center());
        QTest::touchEvent(box->windowHandle(), touchScreen).press(2, point);
        QTest::touchEvent(box->windowHandle(), touchScreen).release(2, point);
        stillOpen = box->isVisible();
    });
    const QPoint point = pointOnAboutButton();
    QTest::touchEvent(form->windowHandle(), touchScreen).press(0, point);
    QTest::touchEvent(form->windowHandle(), touchScreen).release(0, point);
    if (!probe.seen())
        return QStringLiteral("a tap on the About button did not bring up the box");
    if (stillOpen)
        return QStringLiteral("a tap on OK did not close the About box");
    return backFromAboutBox();
}

QTEST_MAIN(BoardFuzzTest)
#include "boardfuzz_test.moc"
