// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench.h"

#include "children.h"
#include "layout.h"
#include "pairtable.h"

#include <xcb/xtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts programs on an X display, times how long each takes to show a painted window, and plays
// the game with synthetic clicks to time each uncovered pair. Connection, root window and DAMAGE
// event number are shared by all the methods; what belongs to one started program lives in a
// Running. launch must come first, since it fills in the window and damage object that waitQuiet
// and playBoard use, and finish ends the program and clears its late events before the next
// launch. Pixels are read back after a damage event and judged by the program's own check or by
// cellUncovered.
extern char **environ;

namespace bench {

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// Bounds against a hang only: a machine at several times its cores' load can take seconds to
// start a program or answer a click, and that must not fail the harness's own test.
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr auto ClickTimeout = std::chrono::seconds(30);
// How long the game must leave its window alone before the next synthetic input.
constexpr auto Quiet = std::chrono::milliseconds(30);

// The deleter is a plain function pointer, so it must be passed in each time, even beside a null
// pointer.
template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Takes ownership of what an xcb reply call returns, which the caller has to free; null is passed
// through and means the request failed.
template <typename T> XcbReply<T> reply(T *raw)
{
    return XcbReply<T>(raw, &std::free);
}

} // namespace

Bench::Running::~Running()
{
    // finish leaves -1 in pid and in reportFd, so a number the system may have handed out again
    // since is not killed or closed here.
    endChild(pid, SIGKILL);
    if (reportFd >= 0)
        close(reportFd);
}

Bench::Bench(const std::string &display, const std::string &busAddress)
    : m_display(display)
    , m_busAddress(busAddress)
{
    m_connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(m_connection))
        fatal("cannot connect to " + display);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;

    const xcb_query_extension_reply_t *damage =
        xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (damage == nullptr || !damage->present)
        fatal("the X server has no DAMAGE extension");
    // The server assigns extension event numbers at run time, so the type to compare with is its
    // base plus the offset.
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The extension expects a client to announce its version before it makes other damage
    // requests; the answer itself is dropped and freed at once.
    reply(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1),
                                         nullptr));
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (xtest == nullptr || !xtest->present)
        fatal("the X server has no XTEST extension");

    // Every top-level window that any started program maps is reported here.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    // xcb buffers requests. Without the flush a program could map its window before the server
    // knew of the mask, and launch would miss it.
    xcb_flush(m_connection);
}

// Returns the child's pid without waiting for the exec. The argument and environment arrays are
// built before the fork, so the child has little left to do but redirect its output and exec.
pid_t Bench::spawn(const Program &program, int reportFd) const
{
    // Whatever the caller's session is, every program must take the same X11 path at scale 1,
    // on the harness's own bus.
    constexpr std::string_view Dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_",
                                            "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        // Entries are compared by prefix: "DISPLAY=:0" goes while "DISPLAY_NOTE=x" would stay, and
        // "QT_" has no equals sign so that it takes the whole family of variables, scale factors
        // included.
        if (std::ranges::none_of(Dropped, [&](std::string_view d) { return entry.starts_with(d); }))
            env.emplace_back(entry);
    }
    env.push_back("DISPLAY=" + m_display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_busAddress);
    std::vector<char *> envp;
    // Pointers are taken once env is complete, because a growing vector could move its strings and
    // leave them dangling. args below follows the same order.
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = program.argv;
    // The child inherits the pipe's write end under the same number across fork and exec, so
    // passing the number is enough.
    if (reportFd >= 0) {
        args.emplace_back("--report-fd");
        args.push_back(std::to_string(reportFd));
    }
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) {
        // Saved first, as building the message may itself change errno.
        const int error = errno;
        fatal("fork failed for " + args[0] + ": " + std::strerror(error));
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        // A failed exec ends here, without running the parent's exit handlers or flushing its
        // copied stdio buffers. launch notices the end through waitpid.
        _exit(127);
    }
    return pid;
}

// Every reply call reads the events that came meanwhile into xcb's own queue, where the socket
// no longer shows them; so the queue is emptied before the socket is waited on, and no event
// waits for a timeout.
xcb_generic_event_t *Bench::nextEvent(Clock::time_point deadline)
{
    const int fd = xcb_get_file_descriptor(m_connection);
    for (;;) {
        if (auto *event = xcb_poll_for_queued_event(m_connection))
            return event;
        if (auto *event = xcb_poll_for_event(m_connection))
            return event;
        if (xcb_connection_has_error(m_connection))
            fatal("lost the X connection");
        // Rounded up: with 0.4 ms left this gives 1, where truncation would give 0 and report the
        // deadline too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd wait{fd, POLLIN, 0};
        // The result is not needed: after input, a timeout or a signal the loop looks at the
        // queue, the connection and the clock again.
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

// Whether the event reports new paint in the run's window; the damage is taken away, so that
// the next paint is reported too.
bool Bench::acknowledgeDamage(const xcb_generic_event_t *event, const Running &running)
{
    // The top bit only marks events sent by another client, so it is masked off before the type is
    // compared.
    if ((event->response_type & 0x7f) != m_damageEvent ||
        reinterpret_cast<const xcb_damage_notify_event_t *>(event)->damage != running.damage)
        return false;
    // Two XCB_NONE regions clear the whole damage. The request is merely queued; a caller that
    // does not go on to wait for a reply must flush it.
    xcb_damage_subtract(m_connection, running.damage, XCB_NONE, XCB_NONE);
    return true;
}
namespace {

// frame points into the memory reply owns, so the two travel together and the pixels are valid
// only as long as the Image lives.
struct Image {
    XcbReply<xcb_get_image_reply_t> reply{nullptr, &std::free};
    bench::Frame frame;
};

// Split from readImage so that several requests can go out before the first reply is awaited.
xcb_get_image_cookie_t requestImage(xcb_connection_t *connection, xcb_window_t window,
                                    const layout::Rect &r)
{
    return xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window,
                         static_cast<std::int16_t>(r.left), static_cast<std::int16_t>(r.top),
                         static_cast<std::uint16_t>(r.width), static_cast<std::uint16_t>(r.height),
                         ~0u);
}

// An empty frame when the window is gone or not of the depth the checks read.
Image readImage(xcb_connection_t *connection, xcb_get_image_cookie_t cookie, const layout::Rect &r)
{
    Image image;
    image.reply = reply(xcb_get_image_reply(connection, cookie, nullptr));
    // Four bytes a pixel with no row padding: a 100 by 50 rectangle must bring exactly 20000
    // bytes, or the pixels are not handed on.
    if (!image.reply || image.reply->depth != 24 ||
        xcb_get_image_data_length(image.reply.get()) != r.width * r.height * 4)
        return image;
    image.frame = {r.width, r.height, r.width,
                   reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(image.reply.get()))};
    return image;
}

constexpr layout::Rect WholeWindow{0, 0, layout::ClientWidth, layout::ClientHeight};
} // namespace

bool Bench::windowPainted(xcb_window_t window, FrameCheck check)
{
    const Image image =
        readImage(m_connection, requestImage(m_connection, window, WholeWindow), WholeWindow);
    return image.frame.pixels != nullptr && check(image.frame);
}

// Returns once the program's check accepts the window's pixels. A failed check is no error: the
// loop waits for the next damage and looks again.
void Bench::launch(const Program &program, Running &running)
{
    int report[2] = {-1, -1};
    if (program.reportsPaints && pipe(report) != 0)
        fatal("pipe failed");
    // Taken before the fork, so that creating the process and loading the program count as
    // start-up.
    running.started = Clock::now();
    running.pid = spawn(program, report[1]);
    if (program.reportsPaints) {
        // The parent must give up its copy of the write end, or the read loop in finish would
        // never see the end of the pipe.
        close(report[1]);
        running.reportFd = report[0];
    }

    for (;;) {
        const Clock::time_point now = Clock::now();
        if (now - running.started > StartTimeout)
            fatal(program.argv[0] + " showed no painted window in time");
        int status;
        if (waitpid(running.pid, &status, WNOHANG) == running.pid)
            fatal(program.argv[0] + " ended before its window was painted");

        // Waking now and then only to see whether the program is still there; any event wakes
        // this at once.
        xcb_generic_event_t *event = nextEvent(now + std::chrono::milliseconds(10));
        // A batch of queued events leads to a single look at the window, however many paints it
        // reports.
        bool check = false;
        for (; event != nullptr; event = xcb_poll_for_queued_event(m_connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && running.window == XCB_NONE) {
                const xcb_window_t mapped =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                auto geometry = reply(xcb_get_geometry_reply(
                    m_connection, xcb_get_geometry(m_connection, mapped), nullptr));
                // Windows of another size are passed over, and so is one that vanished before its
                // geometry could be read. The first match is kept for the whole run.
                if (geometry && geometry->width == layout::ClientWidth &&
                    geometry->height == layout::ClientHeight) {
                    running.window = mapped;
                    // Made before the first look, so that no paint after it goes unreported.
                    running.damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, running.damage, running.window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    // A paint made before the damage object existed brings no event, so the window
                    // is looked at once regardless.
                    check = true;
                }
            } else if (running.window != XCB_NONE && acknowledgeDamage(event, running)) {
                check = true;
            }
            std::free(event);
        }
        // Noted before the pixels are requested; finish reports the gap to paintedAt as the cost
        // of reading and checking them.
        const Clock::time_point reading = Clock::now();
        if (check && windowPainted(running.window, program.painted)) {
            running.readFrom = reading;
            running.paintedAt = Clock::now();
            return;
        }
    }
}

// The child has to end before its resource usage is known and before the report pipe reaches its
// end, so both are read after endChild.
Sample Bench::finish(Running &running, std::chrono::milliseconds settle)
{
    usleep(static_cast<useconds_t>(settle.count() * 1000));
    if (running.damage != XCB_NONE)
        xcb_damage_destroy(m_connection, running.damage);
    xcb_flush(m_connection);
    int status;
    rusage usage{};
    endChild(running.pid, SIGTERM, &status, &usage);
    running.pid = -1;

    // The window of this run is gone; its late events must not be taken for the next one's.
    reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // The reply just awaited comes behind the events the server had already sent, so those can be
    // drained here without blocking.
    while (auto *event = xcb_poll_for_event(m_connection))
        std::free(event);

    // Linux gives ru_maxrss in KiB, so 51200 becomes 50 MiB.
    Sample sample{Milliseconds(running.paintedAt - running.started).count(),
                  static_cast<double>(usage.ru_maxrss) / 1024.0,
                  {},
                  Milliseconds(running.paintedAt - running.readFrom).count()};
    if (running.reportFd >= 0) {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = read(running.reportFd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        close(running.reportFd);
        running.reportFd = -1;
        // The subtraction below holds only while Clock counts from the same zero as
        // CLOCK_MONOTONIC, which the reporting program writes.
        const auto started =
            std::chrono::duration_cast<std::chrono::nanoseconds>(running.started.time_since_epoch())
                .count();
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
             at = end + 1) {
            const std::string line = text.substr(at, end - at);
            // stoll stops at the space before "finished". With started at 5000000000, the line
            // "5012500000 finished" becomes 12.5 ms and true. A line that does not begin with a
            // number would throw.
            sample.paints.push_back({static_cast<double>(std::stoll(line) - started) / 1e6,
                                     line.ends_with(" finished")});
        }
    }
    return sample;
}

Sample Bench::run(const Program &program, std::chrono::milliseconds settle)
{
    Running running;
    launch(program, running);
    // Memory that start-up leaves in use right after the first frame counts too.
    return finish(running, settle);
}

// Each new paint restarts the quiet period, other events do not: with paints 10 and 35 ms after
// the call, it returns at about 65 ms.
void Bench::waitQuiet(const Running &running)
{
    const Clock::time_point limit = Clock::now() + ClickTimeout;
    Clock::time_point last = Clock::now();
    while (Clock::now() < limit) {
        xcb_generic_event_t *event = nextEvent(std::min(last + Quiet, limit));
        if (event == nullptr)
            return;
        if (acknowledgeDamage(event, running)) {
            // Until the server has the subtraction it reports no further paint, and a window still
            // changing would pass for quiet.
            xcb_flush(m_connection);
            last = Clock::now();
        }
        std::free(event);
    }
    fatal("the game window did not come to rest");
}

// Coordinates are the root window's, not the game's, and matter for motion; a button acts where
// the pointer already is. Nothing is sent until the caller flushes.
void Bench::fakeInput(std::uint8_t type, std::uint8_t detail, int x, int y)
{
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
}
namespace {

const layout::Cell &cellOf(const druv::BoardButton &button)
{
    const auto *cell = std::ranges::find(layout::Cells, button.controlName, &layout::Cell::control);
    if (cell == layout::Cells.end())
        fatal("no board cell for " + std::string(button.controlName));
    return *cell;
}

// The last column's buttons reach a few pixels past the window's edge, where nothing can be read.
layout::Rect clipped(const layout::Rect &r)
{
    // In a window 800 wide, a cell at 790 with width 20 is cut to 10. The server refuses an image
    // request that reaches outside the window.
    return {r.left, r.top, std::min(r.width, layout::ClientWidth - r.left),
            std::min(r.height, layout::ClientHeight - r.top)};
}
} // namespace

// Returns one time in milliseconds for each pair, in the order of druv::pairs(), from the click on
// the symbol to the moment both cells are seen uncovered.
std::vector<double> Bench::playBoard(const Program &game)
{
    Running running;
    launch(game, running);
    // Asked once for the whole game, so the window must stay where it is while the board is
    // played.
    auto origin = reply(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, running.window, m_root, 0, 0),
        nullptr));
    if (!origin)
        fatal("cannot find the game window on screen");

    const auto clickAt = [&](const layout::Rect &r) {
        fakeInput(XCB_MOTION_NOTIFY, 0, origin->dst_x + r.left + r.width / 2,
                  origin->dst_y + r.top + r.height / 2);
        xcb_flush(m_connection);
        waitQuiet(running); // the hover look
        fakeInput(XCB_BUTTON_PRESS, 1);
        fakeInput(XCB_BUTTON_RELEASE, 1);
        xcb_flush(m_connection);
    };

    std::vector<double> clickToFrame;
    for (const druv::ElementPair &pair : druv::pairs()) {
        const layout::Cell &nameCell = cellOf(pair.name);
        const layout::Cell &symbolCell = cellOf(pair.symbol);
        const layout::Rect name = clipped(layout::cellRect(nameCell.row, nameCell.column));
        const layout::Rect symbol = clipped(layout::cellRect(symbolCell.row, symbolCell.column));

        clickAt(name);
        // The change the first click makes must be over, or it would be mistaken for part of the
        // second click's effect.
        waitQuiet(running);

        // Both cells as they look with the pointer on the symbol, just before its click.
        fakeInput(XCB_MOTION_NOTIFY, 0, origin->dst_x + symbol.left + symbol.width / 2,
                  origin->dst_y + symbol.top + symbol.height / 2);
        xcb_flush(m_connection);
        waitQuiet(running);
        const auto nameCookie = requestImage(m_connection, running.window, name);
        const auto symbolCookie = requestImage(m_connection, running.window, symbol);
        const Image nameBefore = readImage(m_connection, nameCookie, name);
        const Image symbolBefore = readImage(m_connection, symbolCookie, symbol);
        if (!nameBefore.frame.pixels || !symbolBefore.frame.pixels)
            fatal("cannot read the game window");

        fakeInput(XCB_BUTTON_PRESS, 1);
        fakeInput(XCB_BUTTON_RELEASE, 1);
        xcb_flush(m_connection);
        const Clock::time_point clicked = Clock::now();

        bool uncovered = false;
        while (!uncovered) {
            // The deadline counts from the click and is not extended by paints that leave the pair
            // covered.
            xcb_generic_event_t *event = nextEvent(clicked + ClickTimeout);
            if (event == nullptr)
                fatal("no hole showed after the click on " + std::string(pair.symbol.controlName));
            bool check = false;
            for (; event != nullptr; event = xcb_poll_for_queued_event(m_connection)) {
                // The call stands first so that it runs for each event; the other way round, ||
                // would skip it once check is true and leave damage unacknowledged.
                check = acknowledgeDamage(event, running) || check;
                std::free(event);
            }
            if (!check)
                continue;
            // The server handles requests in order, so the damage is cleared before these pictures
            // are taken, and a paint that comes too late for them brings a new event.
            const auto nameNow = requestImage(m_connection, running.window, name);
            const auto symbolNow = requestImage(m_connection, running.window, symbol);
            const Image nameAfter = readImage(m_connection, nameNow, name);
            const Image symbolAfter = readImage(m_connection, symbolNow, symbol);
            // The name button was not pressed: its cell changes only when the pair is gone.
            uncovered = nameAfter.frame.pixels && symbolAfter.frame.pixels &&
                        bench::cellUncovered(nameBefore.frame, nameAfter.frame) &&
                        bench::cellUncovered(symbolBefore.frame, symbolAfter.frame);
        }
        // The time includes fetching and comparing the last pictures.
        clickToFrame.push_back(Milliseconds(Clock::now() - clicked).count());
    }
    // The sample is not used; the call is there to end the game and clear its events.
    finish(running, std::chrono::milliseconds(0));
    return clickToFrame;
}

} // namespace bench
