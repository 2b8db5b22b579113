// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "boardtesting.h"
#include "whileboxisopen.h"
#include "windowfixture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointingDevice>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>

#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace {

// One finger's part in one touch event: where it comes down, moves to or is lifted. A place is
// a control's name (its centre, whether shown or hidden) or "strip", the bare band of window
// below everything.
struct Finger {
    enum Kind { Down, Move, Up };
    Kind kind;
    // Ties the events of one finger together: a Move or Up has to carry the id its Down had.
    int id;
    QString at;
};

// One touch event, every finger that changed in it; or, with no fingers, a pause of holdMs
// with whatever is down kept still, or the platform cancelling the touch. The fingers left out
// are reported as not moving, unless the step drops them, as a platform that lost sight of them
// would.
struct Step {
    // When this is empty and cancel is not set, perform() treats the step as a pause and sends no
    // touch event.
    QList<Finger> fingers;
    int holdMs = 0;
    bool dropOthers = false;
    // Looked at before the fingers, so a cancelling step ignores the other fields.
    bool cancel = false;
};

using Gesture = QList<Step>;

// The braces nest as Step, its finger list, then the one Finger; holdMs and both flags keep their
// defaults.
Step down(int id, const QString &at)
{
    return {{{Finger::Down, id, at}}};
}
Step move(int id, const QString &at)
{
    return {{{Finger::Move, id, at}}};
}
Step up(int id, const QString &at)
{
    return {{{Finger::Up, id, at}}};
}
// Joins only the finger lists, in order; a pause or flag set on either step is not carried over.
// The order matters to the rows where two fingers land in one event and the first listed counts.
Step together(const Step &a, const Step &b)
{
    return {a.fingers + b.fingers};
}
Step hold(int ms)
{
    return {{}, ms};
}
// Well past the moment at which a platform takes a press for a press-and-hold.
Step longHold()
{
    // Half as long again as the platform's interval, so an interval of 800 ms gives a pause of
    // 1200 ms.
    return hold(QGuiApplication::styleHints()->mousePressAndHoldInterval() * 3 / 2);
}
// Changes its own copy of the step and returns it, so it can wrap a call such as up(0, at) in
// place.
Step onlyThisOne(Step step)
{
    step.dropOthers = true;
    return step;
}
// As when the compositor takes the fingers for a gesture of its own: they stay on the glass, but
// the window hears no more of them.
Step cancel()
{
    Step step;
    step.cancel = true;
    return step;
}
// Two steps and therefore two touch events, always with finger 0. Because the finger is lifted
// again, taps can be chained with + to make a longer gesture.
Gesture tap(const QString &at)
{
    return {down(0, at), up(0, at)};
}

} // namespace

// Lets QTest carry a Gesture through a data column and QFETCH.
Q_DECLARE_METATYPE(Gesture)
Q_DECLARE_METATYPE(QStringList)

class TouchTest : public QObject, private WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gesturesPlayTheBoardAsClicksWould_data();
    void gesturesPlayTheBoardAsClicksWould();
    void noButtonIsLeftLookingPressedOrHoveredAfterTheFinger_data();
    void noButtonIsLeftLookingPressedOrHoveredAfterTheFinger();
    void aMouseEventTheSystemMakesFromATapDoesNotClickAgain_data();
    void aMouseEventTheSystemMakesFromATapDoesNotClickAgain();
    void fingersLiftedWhileTheAboutBoxIsOpenDoNotBlockTheNextTap();
    void aHeldButtonLooksPressedOnlyWhileTheFirstFingerIsOnIt_data();
    void aHeldButtonLooksPressedOnlyWhileTheFirstFingerIsOnIt();
    void aButtonMatchedByKeyWhileAFingerHoldsItTakesNoTap();

private:
    QPoint place(const QString &at) const;
    void perform(const Gesture &gesture);
    void answerBox();
    void tapOkOn(QMessageBox *box);
    void verifyNothingLooksTouched() const;
    int clicks() const;

    // Registered with Qt as they are made; Qt leaves deleting them to the test.
    std::unique_ptr<QPointingDevice> touchScreenDevice;
    std::unique_ptr<QPointingDevice> emulatingScreen;
    // Does not own the device; it points at the one held by touchScreenDevice, and is set once in
    // initTestCase().
    QPointingDevice *touchScreen = nullptr;
    // One spy for each ElementButton of the current window, rebuilt for every test. Clicks on
    // other kinds of button are not counted.
    std::vector<std::unique_ptr<QSignalSpy>> clickSpies;
    QTimer boxWatcher;
    // Run by answerBox() before it taps OK, then gone: it is emptied as it is called, so a test
    // can tell from it whether a box came up.
    std::function<void()> whileBoxIsUp;
    // Run by perform() after each touch event or cancel, but not after a pause, so a list built
    // here has no entry for a hold.
    std::function<void()> afterStep;
    // Counts only boxes that the tap on OK closed; one that answerBox() has to close itself is
    // left out, so the comparison with the expected number fails.
    int boxesClosedByTouch = 0;
};

void TouchTest::initTestCase()
{
    touchScreenDevice.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    touchScreen = touchScreenDevice.get();
    // A screen whose system makes mouse events of its own; Qt then makes none.
    emulatingScreen.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen,
                                                   QInputDevice::Capability::Position |
                                                       QInputDevice::Capability::MouseEmulation));
    // The box runs its own event loop inside the tap that opens it; every box that comes up is
    // answered from in there, as many as come.
    boxWatcher.setInterval(10);
    // Only connected here; init() starts the timer for each test and cleanup() stops it.
    connect(&boxWatcher, &QTimer::timeout, this, &TouchTest::answerBox);
}

// The spies attach to the buttons of the window just shown, so showWindow() has to come first. The
// hooks are cleared because they can capture a test's local variables by reference and would
// outlive them if that test left one set. The timer has to be running before any tap can open a
// box, since that tap does not return until the box is answered.
void TouchTest::init()
{
    QVERIFY(showWindow());
    clickSpies.clear();
    for (ElementButton *b : form->findChildren<ElementButton *>())
        clickSpies.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::clicked));
    boxesClosedByTouch = 0;
    whileBoxIsUp = nullptr;
    afterStep = nullptr;
    boxWatcher.start();
}

void TouchTest::cleanup()
{
    boxWatcher.stop();
    clickSpies.clear();
    closeWindow();
}

// The point is used as a position in the window, which holds for controls placed directly on the
// form. A hidden control keeps its geometry, and that is how a gesture can touch the empty place
// of a matched cell. An unknown name aborts the run, so a mistyped one cannot pass as a touch on
// nothing.
QPoint TouchTest::place(const QString &at) const
{
    if (at == QStringLiteral("strip"))
        return {300, form->height() - 2};
    auto *control = form->findChild<QWidget *>(at);
    if (control == nullptr)
        qFatal("no control %s", qPrintable(at));
    return control->geometry().center();
}

// The sum over all element buttons since init(), so a click landing on the wrong button shows up
// as well as a doubled one.
int TouchTest::clicks() const
{
    int total = 0;
    for (const auto &spy : clickSpies)
        total += int(spy->count());
    return total;
}

// Plays the gesture as a touch screen reports it: each event lists every finger on the glass,
// the ones that did nothing as stationary.
void TouchTest::perform(const Gesture &gesture)
{
    // Automatic commit is off, so the presses, moves and releases of one step gather in a single
    // event that goes out at commit().
    auto touch = QTest::touchEvent(form->windowHandle(), touchScreen, false);
    std::set<int> onGlass;
    for (const Step &step : gesture) {
        if (step.cancel) {
            // The touch sequence object is used only for presses, moves, releases and stationary
            // points here, so the cancel is built by hand and marked spontaneous, as events from
            // the window system are. Forgetting the fingers afterwards keeps later events from
            // listing them as stationary.
            QTouchEvent cancelled(QEvent::TouchCancel, touchScreen);
            QSpontaneKeyEvent::setSpontaneous(&cancelled);
            QApplication::sendEvent(form->windowHandle(), &cancelled);
            onGlass.clear();
            if (afterStep)
                afterStep();
            continue;
        }
        if (step.fingers.isEmpty()) {
            // The clicks and the selection are noted first and must be the same after the wait.
            // qWait() keeps the event loop running, so a press-and-hold timer gets its chance to
            // fire during the pause.
            const int before = clicks();
            const druv::PairCode selected = board->SelectedCode();
            QTest::qWait(step.holdMs);
            // A failure here returns only from perform(), with the rest of the gesture unplayed;
            // the calling test goes on unless it checks for it.
            QVERIFY2(clicks() == before && board->SelectedCode() == selected,
                     "holding a finger still did something before it was lifted");
            continue;
        }
        // Starts as all fingers down before this step and loses each one the step mentions. With
        // fingers 0 and 1 down, up(0) leaves 1 in it, and the event then holds a release of 0 and
        // a stationary 1.
        std::set<int> still = onGlass;
        for (const Finger &finger : step.fingers) {
            const QPoint point = place(finger.at);
            still.erase(finger.id);
            switch (finger.kind) {
            case Finger::Down:
                touch.press(finger.id, point);
                onGlass.insert(finger.id);
                break;
            case Finger::Move:
                touch.move(finger.id, point);
                break;
            case Finger::Up:
                touch.release(finger.id, point);
                onGlass.erase(finger.id);
                break;
            }
        }
        // Dropped fingers leave the set without a release, so neither this event nor a later one
        // lists them. After down(0), down(1) and onlyThisOne(up(0)), the last event holds the
        // release of 0 alone and the set is empty.
        if (step.dropOthers)
            for (int id : still)
                onGlass.erase(id);
        else
            for (int id : still)
                touch.stationary(id);
        // Sends the event. If it lifts a finger that opens the box, the box is answered inside
        // this call, so afterStep sees the state once the box is gone.
        touch.commit();
        if (afterStep)
            afterStep();
    }
}

// Called at every tick of the timer; with no box ready it does nothing and the next tick looks
// again.
void TouchTest::answerBox()
{
    QMessageBox *box = readyBox();
    if (box == nullptr)
        return;
    // The hook is taken out before it is called, so it cannot run a second time even if it lets
    // events through or another box follows.
    if (whileBoxIsUp)
        std::exchange(whileBoxIsUp, nullptr)();
    tapOkOn(box);
    // A box the tap did not close fails the test instead of hanging it.
    if (box->isVisible())
        box->close();
}

// The touch goes to the box's own window, so the centre of OK is mapped into the box's
// coordinates. Each temporary sequence sends its event when it is destroyed at the end of its
// statement, which makes the press and the release two separate events. If there is no OK button
// the check returns from here only, and answerBox() still closes the box.
void TouchTest::tapOkOn(QMessageBox *box)
{
    QAbstractButton *ok = box->button(QMessageBox::Ok);
    QVERIFY(ok != nullptr);
    const QPoint point = ok->mapTo(box, ok->rect().center());
    QTest::touchEvent(box->windowHandle(), touchScreen).press(0, point);
    QTest::touchEvent(box->windowHandle(), touchScreen).release(0, point);
    if (!box->isVisible())
        ++boxesClosedByTouch;
}

// Goes through every button of the form, hidden ones and those that are not element buttons
// included, since a button can be hidden while a finger is on it.
void TouchTest::verifyNothingLooksTouched() const
{
    for (auto *b : form->findChildren<QAbstractButton *>()) {
        QVERIFY2(!b->isDown(), qPrintable(b->objectName() + QStringLiteral(" is still down")));
        // What the style reads for its hover look.
        QVERIFY2(!b->testAttribute(Qt::WA_UnderMouse),
                 qPrintable(b->objectName() + QStringLiteral(" is still under the pointer")));
    }
}

void TouchTest::gesturesPlayTheBoardAsClicksWould_data()
{
    // The expected values describe the state after the whole gesture. A selected code of 0 goes
    // with the rows in which no name was tapped, 1 with Hidrojen and 2 with Helyum; a match leaves
    // the code as it was. The clicks are those of element buttons only.
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("boxes");

    const QString helyum = QStringLiteral("Helyum");
    const QString hidrojen = QStringLiteral("Hidrojen");
    const QString he = QStringLiteral("He");
    const QString about = toQString("Hakk\u0131nda");
    const QStringList matched{he, helyum};

    QTest::newRow("tap a name then its symbol")
        << (tap(helyum) + tap(he)) << 2 << matched << 2 << 0;
    QTest::newRow("tap a name then a wrong symbol")
        << (tap(helyum) + tap(QStringLiteral("H"))) << 2 << QStringList{} << 2 << 0;
    QTest::newRow("tap a symbol first") << (tap(he) + tap(helyum)) << 2 << QStringList{} << 2 << 0;
    // Five taps but three clicks: the last two land where Helyum and He were before they were
    // hidden, so they do nothing and Hidrojen stays selected.
    QTest::newRow("tap a hidden cell")
        << (tap(helyum) + tap(he) + tap(hidrojen) + tap(helyum) + tap(he)) << 1 << matched << 3
        << 0;
    QTest::newRow("press a name and slide off onto the bare window")
        << Gesture{down(0, helyum), move(0, QStringLiteral("strip")),
                   up(0, QStringLiteral("strip"))}
        << 0 << QStringList{} << 0 << 0;
    QTest::newRow("press a name and lift it on the bare window without moving first")
        << Gesture{down(0, helyum), up(0, QStringLiteral("strip"))} << 0 << QStringList{} << 0 << 0;
    // The one click is the first tap on Helyum. The second finger stroke starts on He and ends on
    // Helyum, so it counts for neither, although no move was reported before the lift.
    QTest::newRow("press a symbol and lift it on its name without moving first")
        << (tap(helyum) + Gesture{down(0, he), up(0, helyum)}) << 2 << QStringList{} << 1 << 0;
    QTest::newRow("press a symbol and slide off onto its name")
        << (tap(helyum) + Gesture{down(0, he), move(0, helyum), up(0, helyum)}) << 2
        << QStringList{} << 1 << 0;
    QTest::newRow("slide off and back on still taps")
        << (tap(helyum) +
            Gesture{down(0, he), move(0, QStringLiteral("strip")), move(0, he), up(0, he)})
        << 2 << matched << 2 << 0;
    QTest::newRow("long press on a name, then on its symbol")
        << Gesture{down(0, helyum), longHold(), up(0, helyum), down(0, he), longHold(), up(0, he)}
        << 2 << matched << 2 << 0;
    QTest::newRow("a name and its symbol in the same instant: the first listed counts")
        << Gesture{together(down(0, helyum), down(1, he)), together(up(0, helyum), up(1, he))} << 2
        << QStringList{} << 1 << 0;
    QTest::newRow("a name, then its symbol while the name is held, symbol lifted first")
        << Gesture{down(0, helyum), down(1, he), up(1, he), up(0, helyum)} << 2 << QStringList{}
        << 1 << 0;
    // Finger 0 clicks Hidrojen as it is lifted, which makes two clicks and code 1. Finger 1 stays
    // the second finger of that touch, so its lift on He adds no third click.
    QTest::newRow("the second finger does not match even after the first is lifted")
        << (tap(helyum) +
            Gesture{down(0, hidrojen), down(1, he), up(0, hidrojen), move(1, he), up(1, he)})
        << 1 << QStringList{} << 2 << 0;
    QTest::newRow("two names at once: the first down counts")
        << Gesture{down(0, helyum), down(1, hidrojen), up(0, helyum), up(1, hidrojen)} << 2
        << QStringList{} << 1 << 0;
    // Finger 2 taps He while finger 1 is still down. Had that counted, it would have matched the
    // selected Helyum, hidden both and made two clicks.
    QTest::newRow("no finger counts until every finger is lifted")
        << Gesture{down(0, helyum), down(1, hidrojen), up(0, helyum),
                   down(2, he),     up(2, he),         up(1, hidrojen)}
        << 2 << QStringList{} << 1 << 0;
    QTest::newRow("once every finger is lifted the next tap counts")
        << (Gesture{down(0, helyum), down(1, hidrojen), up(0, helyum), up(1, hidrojen)} + tap(he))
        << 2 << matched << 2 << 0;
    // The last event of the first touch holds only a release, which ends the touch although finger
    // 1 was never lifted. The tap on He then counts as a first finger and completes the match.
    QTest::newRow("a finger never reported lifted is forgotten once the touch ends")
        << (Gesture{down(0, helyum), down(1, hidrojen), onlyThisOne(up(0, helyum))} + tap(he)) << 2
        << matched << 2 << 0;
    // Finger 0 is the one that vanishes, so Helyum gets no click and nothing is selected. The
    // single click is the later tap on He, which matches nothing.
    QTest::newRow("the first finger never reported lifted taps nothing, the next tap counts")
        << (Gesture{down(0, helyum), down(1, hidrojen), onlyThisOne(up(1, hidrojen))} + tap(he))
        << 0 << QStringList{} << 1 << 0;
    QTest::newRow("a touch cancelled while a name is held taps nothing, the next tap counts")
        << (Gesture{down(0, hidrojen), cancel()} + tap(helyum) + tap(he)) << 2 << matched << 2 << 0;
    QTest::newRow("a touch cancelled while two fingers are down, the next tap counts")
        << (tap(helyum) + Gesture{down(0, hidrojen), down(1, helyum), cancel()} + tap(he)) << 2
        << matched << 2 << 0;
    // An event holding nothing but a fresh press begins a new touch, so finger 1 becomes its first
    // finger and its lift on Helyum clicks. Hidrojen, held by the finger that vanished, gets no
    // click.
    QTest::newRow("a new touch that begins while a name is held starts afresh")
        << (Gesture{down(0, hidrojen), onlyThisOne(down(1, helyum)), up(1, helyum)} + tap(he)) << 2
        << matched << 2 << 0;
    QTest::newRow("a second finger on the About button opens nothing")
        << Gesture{down(0, helyum), down(1, about), up(1, about), up(0, helyum)} << 2
        << QStringList{} << 1 << 0;
    // Three taps give two clicks, because the About button has no spy; its tap shows in the box
    // count instead. The match at the end shows that the selection outlives the box.
    QTest::newRow("tap About and its OK between a name and its symbol")
        << (tap(helyum) + tap(about) + tap(he)) << 2 << matched << 2 << 1;
}

void TouchTest::gesturesPlayTheBoardAsClicksWould()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, selected);
    QFETCH(QStringList, hidden);
    // This local hides the method of the same name, hence the this-> in the comparison below.
    QFETCH(int, clicks);
    QFETCH(int, boxes);

    perform(gesture);
    // A failed check inside perform() ends only perform(), so without this return the comparisons
    // would run on a half-played gesture. The same goes for verifyHidden() below.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(board->SelectedCode(), druv::PairCode(selected));
    verifyHidden(hidden);
    if (QTest::currentTestFailed())
        return;
    // Each tap that acted, once: never a second time from a mouse event made of the same touch.
    QCOMPARE(this->clicks(), clicks);
    QCOMPARE(boxesClosedByTouch, boxes);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    verifyNothingLooksTouched();
}

void TouchTest::noButtonIsLeftLookingPressedOrHoveredAfterTheFinger_data()
{
    QTest::addColumn<Gesture>("gesture");
    // The button whose picture is compared before and after: the one where a trace could remain,
    // which for the slide between two buttons is the one the finger ended on.
    QTest::addColumn<QString>("touched");

    const QString helyum = QStringLiteral("Helyum");
    const QString strip = QStringLiteral("strip");
    QTest::newRow("tap") << tap(helyum) << helyum;
    QTest::newRow("long press") << Gesture{down(0, helyum), longHold(), up(0, helyum)} << helyum;
    QTest::newRow("press and slide off")
        << Gesture{down(0, helyum), move(0, strip), up(0, strip)} << helyum;
    QTest::newRow("slide from one button onto another")
        << Gesture{down(0, helyum), move(0, QStringLiteral("Li")), up(0, QStringLiteral("Li"))}
        << QStringLiteral("Li");
    QTest::newRow("second finger")
        << Gesture{down(0, strip), down(1, helyum), up(1, helyum), up(0, strip)} << helyum;
    QTest::newRow("press and lift off the button without moving")
        << Gesture{down(0, helyum), up(0, strip)} << helyum;
    QTest::newRow("press, and the first finger is never reported lifted")
        << Gesture{down(0, helyum), down(1, strip), onlyThisOne(up(1, strip))} << helyum;
    QTest::newRow("press, and the touch is cancelled")
        << Gesture{down(0, helyum), cancel()} << helyum;
    QTest::newRow("press, and a new touch begins elsewhere")
        << Gesture{down(0, helyum), onlyThisOne(down(1, strip)), up(1, strip)} << helyum;
}

// The picture is taken before the first touch and must be pixel for pixel the same afterwards.
// That catches traces in the drawing which the down and hover flags checked by
// verifyNothingLooksTouched() would not show.
void TouchTest::noButtonIsLeftLookingPressedOrHoveredAfterTheFinger()
{
    QFETCH(Gesture, gesture);
    QFETCH(QString, touched);

    auto *button = form->findChild<QAbstractButton *>(touched);
    QVERIFY(button != nullptr);
    const QImage untouched = button->grab().toImage();
    perform(gesture);
    verifyNothingLooksTouched();
    QCOMPARE(button->grab().toImage(), untouched);
}

void TouchTest::aMouseEventTheSystemMakesFromATapDoesNotClickAgain_data()
{
    // Kept as an int and cast back to Qt::MouseEventSource when the event is built.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("clicks");
    QTest::newRow("made by the system from the touch")
        << int(Qt::MouseEventSynthesizedBySystem) << 1;
    // Qt's own, as from a pen, and a real mouse are further clicks of their own.
    QTest::newRow("made by Qt from a pen") << int(Qt::MouseEventSynthesizedByQt) << 2;
    QTest::newRow("a real mouse") << int(Qt::MouseEventNotSynthesized) << 2;
}

// The tap itself gives one click, and since Qt makes no mouse events for this device, the test
// sends a press and a release of its own. They add a second click unless their source is the
// system. Clicking Helyum once or twice selects the same code, so only the click count tells the
// cases apart.
void TouchTest::aMouseEventTheSystemMakesFromATapDoesNotClickAgain()
{
    QFETCH(int, source);
    QFETCH(int, clicks);

    QPointingDevice *emulating = emulatingScreen.get();
    const QPoint point = place(QStringLiteral("Helyum"));
    QTest::touchEvent(form->windowHandle(), emulating).press(0, point);
    QTest::touchEvent(form->windowHandle(), emulating).release(0, point);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The button state is the one after the event: the left button on a press, none on a
        // release.
        QMouseEvent event(type, point, point, form->mapToGlobal(point), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, {},
                          Qt::MouseEventSource(source));
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::sendEvent(form->windowHandle(), &event);
    }
    QCOMPARE(this->clicks(), clicks);
    QCOMPARE(board->SelectedCode(), druv::PairCode(2));
}

void TouchTest::fingersLiftedWhileTheAboutBoxIsOpenDoNotBlockTheNextTap()
{
    // A finger rests on the board while another opens the box; it is lifted while the box is
    // up, where the window cannot see it.
    auto touch = QTest::touchEvent(form->windowHandle(), touchScreen, false);
    const QPoint about = place(toQString("Hakk\u0131nda"));
    const QPoint resting = place(QStringLiteral("Hidrojen"));
    touch.press(0, about).commit();
    touch.stationary(0).press(1, resting).commit();
    // Runs from answerBox() while the commit that lifts finger 0 is still waiting for the box, so
    // capturing the sequence by reference is sound: it is still in scope.
    whileBoxIsUp = [&] { touch.release(1, resting).commit(); };
    touch.release(0, about).stationary(1).commit();
    // An emptied hook proves that the box came up and finger 1 was lifted during it; without this
    // the test could pass with no box at all.
    QVERIFY(whileBoxIsUp == nullptr);
    QCOMPARE(boxesClosedByTouch, 1);

    // A new sequence with a first finger of its own. If the window still counted finger 1 as down,
    // this tap would be ignored and the code would not become 2.
    perform(tap(QStringLiteral("Helyum")));
    QCOMPARE(board->SelectedCode(), druv::PairCode(2));
    verifyNothingLooksTouched();
}

void TouchTest::aHeldButtonLooksPressedOnlyWhileTheFirstFingerIsOnIt_data()
{
    QTest::addColumn<Gesture>("gesture");
    // After each step, the buttons drawn pressed.
    QTest::addColumn<QList<QStringList>>("pressed");
    QTest::addColumn<int>("selected");

    const QString helyum = QStringLiteral("Helyum");
    const QString he = QStringLiteral("He");
    const QString strip = QStringLiteral("strip");
    const QStringList none;
    const QStringList held{helyum};

    // Sliding back presses Helyum again while finger 1 on He never presses anything, and lifting
    // finger 1 leaves Helyum down. Finger 0 is then lifted on its own button, so Helyum is
    // selected.
    QTest::newRow("the first finger slides off and back while a second comes down")
        << Gesture{down(0, helyum), move(0, strip), down(1, he),
                   move(0, helyum), up(1, he),      up(0, helyum)}
        << QList<QStringList>{held, none, none, held, held, none} << 2;
    QTest::newRow("a second finger slides onto the button the first finger left")
        << Gesture{down(0, helyum), move(0, strip), down(1, strip),
                   move(1, helyum), up(1, helyum),  up(0, strip)}
        << QList<QStringList>{held, none, none, none, none, none} << 0;
    // Finger 1 lands on the same button, and neither its sliding away nor its lift releases what
    // finger 0 holds; only the last step does.
    QTest::newRow("a second finger slides off the button the first finger holds")
        << Gesture{down(0, helyum), down(1, helyum), move(1, strip), up(1, strip), up(0, helyum)}
        << QList<QStringList>{held, held, held, held, none} << 2;
}

void TouchTest::aHeldButtonLooksPressedOnlyWhileTheFirstFingerIsOnIt()
{
    QFETCH(Gesture, gesture);
    QFETCH(QList<QStringList>, pressed);
    QFETCH(int, selected);

    QList<QStringList> seen;
    // Adds one list of pressed buttons per step, an empty one included, so the expected column
    // needs exactly as many entries as the gesture has steps.
    afterStep = [&] {
        QStringList down;
        for (auto *b : form->findChildren<QAbstractButton *>())
            if (b->isDown())
                down << b->objectName();
        seen << down;
    };
    perform(gesture);
    QCOMPARE(seen, pressed);
    QCOMPARE(board->SelectedCode(), druv::PairCode(selected));
}

// The tap selects Helyum, and Space then matches He while the finger is still on it, so He is
// hidden before the release arrives. The two clicks are the tap and the key; a third would mean
// that the lift also clicked the hidden button.
void TouchTest::aButtonMatchedByKeyWhileAFingerHoldsItTakesNoTap()
{
    perform(tap(QStringLiteral("Helyum")));
    auto *he = form->findChild<QAbstractButton *>(QStringLiteral("He"));
    auto touch = QTest::touchEvent(form->windowHandle(), touchScreen, false);
    touch.press(0, place(QStringLiteral("He"))).commit();
    // The finger gave He the keyboard focus, as a mouse press would; Space matches it.
    QCOMPARE(QApplication::focusWidget(), he);
    QTest::keyClick(he, Qt::Key_Space);
    QVERIFY(!he->isVisible());
    touch.release(0, place(QStringLiteral("He"))).commit();
    QCOMPARE(clicks(), 2);
    verifyNothingLooksTouched();
}

QTEST_MAIN(TouchTest)
#include "touch_test.moc"
