// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Start-up benchmark: starts the game and two floor programs, a bare window and the same window
// with one line of text, in turn under an Xvfb and a message bus of its own. It times each from
// just before fork() to the moment it has read back a fully painted frame of the window; peak
// resident memory comes from wait4() once the program is ended. Then it plays the whole board by
// synthetic clicks and times each symbol click to the first frame that shows the hole.
//
// usage: startbench GAME TEXTWINDOW BASELINE [--runs N] [--settle-ms MS] [--candidate GAME2]
//                   [--record FILE]
//        startbench --self-test BASELINE [--runs N]
//
// Both time the baseline with its fill 0 ms and 25 ms after its first paint first. The benchmark
// goes on only when it finds the 25 ms between them and begins to read each finished frame
// right after it is painted; --self-test asks only what holds however busy the machine is.
// --record appends the run's figures to a results file, with the date and the machine.

#include "frameprobe.h"
#include "layout.h"
#include "pairtable.h"
#include "results.h"
#include "targets.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using FrameCheck = bool (*)(const bench::Frame &);

// About 100 rounds bring the game/text ratio's 95 % range to +-0.05 on a busy machine; 151
// make sure of it.
constexpr int BenchmarkRuns = 151;
constexpr int HarnessCheckRuns = 9;
// How long each program runs on after its first painted frame: memory it takes right after
// start-up counts too.
constexpr int SettleMs = 300;

// Bounds against a hang only: a machine at several times its cores' load can take seconds to
// start a program or answer a click, and that must not fail the harness's own test.
constexpr auto StartTimeout = std::chrono::seconds(60);
constexpr auto ClickTimeout = std::chrono::seconds(30);
// How long the game must leave its window alone before the next synthetic input.
constexpr auto Quiet = std::chrono::milliseconds(30);

struct Program {
    const char *label;
    std::vector<std::string> argv;
    FrameCheck painted;
    // Given --report-fd FD, the program writes a line with the CLOCK_MONOTONIC time of each of
    // its paints there.
    bool reportsPaints = false;
};

// When the program said it painted, in ms after the start, and whether it painted its finished
// frame then.
struct Paint {
    double ms;
    bool finished;
};

struct Sample {
    double startMs;
    double peakRssMiB;
    std::vector<Paint> paints;
    // How long reading back and checking the finished frame took, included in startMs.
    double readBackMs = 0.0;
};

// Thrown, so that the programs, the X server and the bus of the run end with it.
[[noreturn]] void fatal(const std::string &message)
{
    throw std::runtime_error(message);
}

// kill() and waitpid() take 0 and -1 for whole groups of processes, every process the caller may
// signal among them: only a child of this harness is ever ended.
void endChild(pid_t pid, int signal, int *status = nullptr, rusage *usage = nullptr)
{
    if (pid <= 0)
        return;
    kill(pid, signal);
    wait4(pid, status, 0, usage);
}

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> XcbReply<T> reply(T *raw)
{
    return XcbReply<T>(raw, &std::free);
}

// A helper program that says where to reach it in its first line, on a descriptor it is given:
// Xvfb with -displayfd, dbus-daemon with --print-address. It ends with the harness.
class Service {
public:
    // Each "{fd}" in argv becomes the number of the descriptor the program writes its line to.
    Service(std::vector<std::string> argv, const char *missing)
    {
        int fds[2];
        if (pipe(fds) != 0)
            fatal("pipe failed");
        for (std::string &arg : argv)
            if (const auto at = arg.find("{fd}"); at != std::string::npos)
                arg.replace(at, 4, std::to_string(fds[1]));
        m_pid = fork();
        if (m_pid < 0) {
            const int error = errno;
            close(fds[0]);
            close(fds[1]);
            fatal("fork failed for " + argv[0] + ": " + std::strerror(error));
        }
        if (m_pid == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, STDIN_FILENO);
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
            std::vector<char *> args;
            for (std::string &arg : argv)
                args.push_back(arg.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            m_line += c;
        close(fds[0]);
        if (m_line.empty()) {
            endChild(m_pid, SIGTERM);
            fatal(argv[0] + " did not start (" + missing + ")");
        }
    }
    ~Service() { endChild(m_pid, SIGTERM); }
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    const std::string &line() const { return m_line; }

private:
    pid_t m_pid = -1;
    std::string m_line;
};

class Bench {
public:
    Bench(const std::string &display, const std::string &busAddress);
    ~Bench() { xcb_disconnect(m_connection); }
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    // Starts the program, waits for its first fully painted frame, keeps it running for
    // `settle` and ends it.
    Sample run(const Program &program, std::chrono::milliseconds settle);

    // Starts the game and plays every pair, name first; for each pair the time from the click
    // on the symbol to the first frame in which both buttons are gone, in pair order.
    std::vector<double> playBoard(const Program &game);

private:
    // A started program; one that is still running when this goes is killed.
    struct Running {
        Running() = default;
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        ~Running()
        {
            endChild(pid, SIGKILL);
            if (reportFd >= 0)
                close(reportFd);
        }

        pid_t pid = -1;
        int reportFd = -1;
        xcb_window_t window = XCB_NONE;
        xcb_damage_damage_t damage = XCB_NONE;
        Clock::time_point started;
        Clock::time_point paintedAt;
        // When the harness began to read back the frame that passed.
        Clock::time_point readFrom;
    };

    void launch(const Program &program, Running &running);
    Sample finish(Running &running, std::chrono::milliseconds settle);
    pid_t spawn(const Program &program, int reportFd) const;
    xcb_generic_event_t *nextEvent(Clock::time_point deadline);
    bool acknowledgeDamage(const xcb_generic_event_t *event, const Running &running);
    bool windowPainted(xcb_window_t window, FrameCheck check);
    void waitQuiet(const Running &running);
    void fakeInput(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0);

    std::string m_display;
    std::string m_busAddress;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::uint8_t m_damageEvent = 0;
};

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
    m_damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    reply(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1),
                                         nullptr));
    const xcb_query_extension_reply_t *xtest = xcb_get_extension_data(m_connection, &xcb_test_id);
    if (xtest == nullptr || !xtest->present)
        fatal("the X server has no XTEST extension");

    // Every top-level window that any started program maps is reported here.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_connection);
}

pid_t Bench::spawn(const Program &program, int reportFd) const
{
    // Whatever the caller's session is, every program must take the same X11 path at scale 1,
    // on the harness's own bus.
    constexpr std::string_view Dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_",
                                            "DBUS_SESSION_BUS_ADDRESS="};
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        if (std::ranges::none_of(Dropped, [&](std::string_view d) { return entry.starts_with(d); }))
            env.emplace_back(entry);
    }
    env.push_back("DISPLAY=" + m_display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    env.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_busAddress);
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = program.argv;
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
        const int error = errno;
        fatal("fork failed for " + args[0] + ": " + std::strerror(error));
    }
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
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
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return nullptr;
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
}

// Whether the event reports new paint in the run's window; the damage is taken away, so that
// the next paint is reported too.
bool Bench::acknowledgeDamage(const xcb_generic_event_t *event, const Running &running)
{
    if ((event->response_type & 0x7f) != m_damageEvent ||
        reinterpret_cast<const xcb_damage_notify_event_t *>(event)->damage != running.damage)
        return false;
    xcb_damage_subtract(m_connection, running.damage, XCB_NONE, XCB_NONE);
    return true;
}

struct Image {
    XcbReply<xcb_get_image_reply_t> reply{nullptr, &std::free};
    bench::Frame frame;
};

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
    if (!image.reply || image.reply->depth != 24 ||
        xcb_get_image_data_length(image.reply.get()) != r.width * r.height * 4)
        return image;
    image.frame = {r.width, r.height, r.width,
                   reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(image.reply.get()))};
    return image;
}

constexpr layout::Rect WholeWindow{0, 0, layout::ClientWidth, layout::ClientHeight};

bool Bench::windowPainted(xcb_window_t window, FrameCheck check)
{
    const Image image =
        readImage(m_connection, requestImage(m_connection, window, WholeWindow), WholeWindow);
    return image.frame.pixels != nullptr && check(image.frame);
}

void Bench::launch(const Program &program, Running &running)
{
    int report[2] = {-1, -1};
    if (program.reportsPaints && pipe(report) != 0)
        fatal("pipe failed");
    running.started = Clock::now();
    running.pid = spawn(program, report[1]);
    if (program.reportsPaints) {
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
        bool check = false;
        for (; event != nullptr; event = xcb_poll_for_queued_event(m_connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && running.window == XCB_NONE) {
                const xcb_window_t mapped =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                auto geometry = reply(xcb_get_geometry_reply(
                    m_connection, xcb_get_geometry(m_connection, mapped), nullptr));
                if (geometry && geometry->width == layout::ClientWidth &&
                    geometry->height == layout::ClientHeight) {
                    running.window = mapped;
                    // Made before the first look, so that no paint after it goes unreported.
                    running.damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, running.damage, running.window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    check = true;
                }
            } else if (running.window != XCB_NONE && acknowledgeDamage(event, running)) {
                check = true;
            }
            std::free(event);
        }
        const Clock::time_point reading = Clock::now();
        if (check && windowPainted(running.window, program.painted)) {
            running.readFrom = reading;
            running.paintedAt = Clock::now();
            return;
        }
    }
}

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
    while (auto *event = xcb_poll_for_event(m_connection))
        std::free(event);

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
        const auto started =
            std::chrono::duration_cast<std::chrono::nanoseconds>(running.started.time_since_epoch())
                .count();
        for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos;
             at = end + 1) {
            const std::string line = text.substr(at, end - at);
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

void Bench::waitQuiet(const Running &running)
{
    const Clock::time_point limit = Clock::now() + ClickTimeout;
    Clock::time_point last = Clock::now();
    while (Clock::now() < limit) {
        xcb_generic_event_t *event = nextEvent(std::min(last + Quiet, limit));
        if (event == nullptr)
            return;
        if (acknowledgeDamage(event, running)) {
            xcb_flush(m_connection);
            last = Clock::now();
        }
        std::free(event);
    }
    fatal("the game window did not come to rest");
}

void Bench::fakeInput(std::uint8_t type, std::uint8_t detail, int x, int y)
{
    xcb_test_fake_input(m_connection, type, detail, XCB_CURRENT_TIME, m_root,
                        static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), 0);
}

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
    return {r.left, r.top, std::min(r.width, layout::ClientWidth - r.left),
            std::min(r.height, layout::ClientHeight - r.top)};
}

std::vector<double> Bench::playBoard(const Program &game)
{
    Running running;
    launch(game, running);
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
            xcb_generic_event_t *event = nextEvent(clicked + ClickTimeout);
            if (event == nullptr)
                fatal("no hole showed after the click on " + std::string(pair.symbol.controlName));
            bool check = false;
            for (; event != nullptr; event = xcb_poll_for_queued_event(m_connection)) {
                check = acknowledgeDamage(event, running) || check;
                std::free(event);
            }
            if (!check)
                continue;
            const auto nameNow = requestImage(m_connection, running.window, name);
            const auto symbolNow = requestImage(m_connection, running.window, symbol);
            const Image nameAfter = readImage(m_connection, nameNow, name);
            const Image symbolAfter = readImage(m_connection, symbolNow, symbol);
            // The name button was not pressed: its cell changes only when the pair is gone.
            uncovered = nameAfter.frame.pixels && symbolAfter.frame.pixels &&
                        bench::cellUncovered(nameBefore.frame, nameAfter.frame) &&
                        bench::cellUncovered(symbolBefore.frame, symbolAfter.frame);
        }
        clickToFrame.push_back(Milliseconds(Clock::now() - clicked).count());
    }
    finish(running, std::chrono::milliseconds(0));
    return clickToFrame;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double percentile(std::vector<double> values, double p)
{
    std::ranges::sort(values);
    const auto at =
        static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[at];
}

struct Ratio {
    double value;
    double low;
    double high;
};

// The ratio of the medians, and the range that 95 % of bootstrap resamples of the rounds give
// it. The runs of one round are resampled together, so that a slow spell of the machine moves
// both sides.
Ratio ratioOfMedians(const std::vector<double> &numerator, const std::vector<double> &denominator)
{
    constexpr int Resamples = 2000;
    std::mt19937 random(20261218);
    std::uniform_int_distribution<std::size_t> pick(0, numerator.size() - 1);
    std::vector<double> ratios, a(numerator.size()), b(denominator.size());
    for (int i = 0; i < Resamples; ++i) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            const std::size_t k = pick(random);
            a[j] = numerator[k];
            b[j] = denominator[k];
        }
        ratios.push_back(median(a) / median(b));
    }
    return {median(numerator) / median(denominator), percentile(ratios, 0.025),
            percentile(ratios, 0.975)};
}

// Whether the harness times frames right, from the baseline with its fill 0 ms and 25 ms after
// its first paint. The baseline reports the time of each of its paints, so its own start-up,
// which varies by several ms from run to run, drops out.
struct HarnessCheck {
    // What holds however busy the machine is: the harness found the finished frame in every run
    // (a run in which it did not stops the check), never before the program said it painted
    // it, and the later fill later.
    bool sound;
    // What a machine with time to spare shows as well: the 25 ms measured to +-3 ms, and each
    // finished frame read back right after its paint.
    bool precise;
};

HarnessCheck checkHarness(Bench &bench, const std::string &barePath, int runs)
{
    constexpr int DelayMs = 25;
    constexpr double ToleranceMs = 3.0;
    // Counted up to the moment the harness began to read back the frame that passed: the
    // read-back itself is a fixed cost, the same for every program, and several times slower in
    // a sanitizer build.
    constexpr double LagLimitMs = 2.5;
    const std::array<Program, 2> programs{
        {{"at once", {barePath, "--fill-after-ms", "0"}, &bench::baselineFramePainted, true},
         {"later",
          {barePath, "--fill-after-ms", std::to_string(DelayMs)},
          &bench::baselineFramePainted,
          true}}
    };
    const auto noSettle = std::chrono::milliseconds(0);
    for (const Program &program : programs)
        bench.run(program, noSettle);

    std::array<std::vector<double>, 2> fromFirstPaint, lag;
    int early = 0;
    std::printf("%-4s %-11s %14s %17s %11s %11s\n", "run", "fill", "start-up (ms)",
                "after 1st paint", "lag", "read-back");
    for (int i = 1; i <= runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Sample sample = bench.run(programs[p], noSettle);
            const auto finished = std::ranges::find_if(sample.paints, &Paint::finished);
            // Before the program painted anything at all, too.
            if (finished == sample.paints.end() || finished->ms > sample.startMs) {
                ++early;
                std::printf("%-4d %-11s %14.1f: the finished frame came before its paint\n", i,
                            programs[p].label, sample.startMs);
                continue;
            }
            fromFirstPaint[p].push_back(sample.startMs - sample.paints.front().ms);
            lag[p].push_back(sample.startMs - sample.readBackMs - finished->ms);
            std::printf("%-4d %-11s %14.1f %17.2f %11.2f %11.2f\n", i, programs[p].label,
                        sample.startMs, fromFirstPaint[p].back(), lag[p].back(), sample.readBackMs);
        }
    if (early > 0) {
        std::printf("the harness took %d of %d frames for finished before the baseline painted "
                    "them: WRONG\n",
                    early, 2 * runs);
        return {false, false};
    }

    const double measured = median(fromFirstPaint[1]) - median(fromFirstPaint[0]);
    const double worstLag = std::max(median(lag[0]), median(lag[1]));
    const HarnessCheck check{measured > 0.0,
                             std::abs(measured - DelayMs) <= ToleranceMs && worstLag <= LagLimitMs};
    std::printf(
        "medians of %d runs: the fill %d ms later measured %.2f ms later (limit +-%.0f "
        "ms); the frame read back from %.2f ms after the fill was painted (limit %.1f ms)\n",
        runs, DelayMs, measured, ToleranceMs, worstLag, LagLimitMs);
    std::printf("every finished frame seen, none before its paint, the later fill later: %s; to "
                "the ms: %s\n",
                check.sound ? "right" : "WRONG", check.precise ? "right" : "WRONG");
    return check;
}

int benchmark(const std::string &gamePath, const std::string &textPath, const std::string &barePath,
              const std::string &candidatePath, int runs, std::chrono::milliseconds settle,
              std::vector<std::string> &record)
{
    std::vector<Program> programs{
        {"game", {gamePath}, &bench::gameFramePainted      },
        {"text", {textPath}, &bench::textWindowFramePainted},
        {"bare", {barePath}, &bench::baselineFramePainted  },
    };
    // Another build of the game in the same rounds: two builds timed apart differ by more than
    // a small change makes on a busy machine.
    if (!candidatePath.empty())
        programs.push_back({"candidate", {candidatePath}, &bench::gameFramePainted});

    Service xvfb({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 "is the xvfb package installed?");
    Service bus({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
                "is the dbus package installed?");
    Bench bench(":" + xvfb.line(), bus.line());

    // A harness that cannot time a known delay cannot time the programs either; nor can one on
    // a machine too busy to keep its timers.
    std::printf("the harness, timing a known delay\n");
    const HarnessCheck harness = checkHarness(bench, barePath, HarnessCheckRuns);
    if (!harness.sound || !harness.precise) {
        std::fprintf(stderr, "startbench: could not measure: the harness did not time the "
                             "baseline's fill to the ms; is the machine busy?\n");
        return 2;
    }
    std::printf("\n");

    // One discarded round first: it pulls the libraries, fonts and caches into memory for all.
    for (const Program &program : programs)
        bench.run(program, settle);

    std::vector<std::vector<double>> ms(programs.size()), mib(programs.size());
    std::printf("%-4s %-9s %14s %15s\n", "run", "program", "start-up (ms)", "peak RSS (MiB)");
    for (int i = 1; i <= runs; ++i) {
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Sample sample = bench.run(programs[p], settle);
            std::printf("%-4d %-9s %14.1f %15.1f\n", i, programs[p].label, sample.startMs,
                        sample.peakRssMiB);
            std::fflush(stdout);
            ms[p].push_back(sample.startMs);
            mib[p].push_back(sample.peakRssMiB);
        }
    }
    // The candidate plays a board of its own, after the game's, when there is one.
    std::vector<std::vector<double>> boards;
    for (std::size_t p = 0; p < programs.size(); p += 3)
        boards.push_back(bench.playBoard(programs[p]));
    const std::vector<double> &clicks = boards.front();

    std::printf("\nmedians over %d runs each\n", runs);
    for (std::size_t p = 0; p < programs.size(); ++p)
        std::printf("%-13s %14.1f %15.1f\n", programs[p].label, median(ms[p]), median(mib[p]));

    const Ratio startBare = ratioOfMedians(ms[0], ms[2]);
    const Ratio startText = ratioOfMedians(ms[0], ms[1]);
    const Ratio memoryBare = ratioOfMedians(mib[0], mib[2]);
    const Ratio memoryText = ratioOfMedians(mib[0], mib[1]);
    const Ratio textBare = ratioOfMedians(ms[1], ms[2]);
    const Ratio textBareMemory = ratioOfMedians(mib[1], mib[2]);
    std::printf("\nratio of medians (95 %% bootstrap range)    start-up          peak RSS\n");
    const auto row = [](const char *label, const Ratio &time, const Ratio &memory) {
        std::printf("%-40s %5.2f (%.2f-%.2f) %5.2f (%.2f-%.2f)\n", label, time.value, time.low,
                    time.high, memory.value, memory.low, memory.high);
    };
    row("game/bare", startBare, memoryBare);
    row("game/text", startText, memoryText);
    row("text/bare", textBare, textBareMemory);
    if (programs.size() > 3) {
        row("candidate/text", ratioOfMedians(ms[3], ms[1]), ratioOfMedians(mib[3], mib[1]));
        row("candidate/game", ratioOfMedians(ms[3], ms[0]), ratioOfMedians(mib[3], mib[0]));
    }

    const double clickMedian = median(clicks);
    const double clickMax = *std::ranges::max_element(clicks);
    std::printf("\nclick to frame over %zu pairs, in pair order (ms)\n", clicks.size());
    for (std::size_t b = 0; b < boards.size(); ++b) {
        std::printf("%-9s", programs[b * 3].label);
        for (std::size_t i = 0; i < boards[b].size(); ++i)
            std::printf("%s %s %.2f", i % 9 == 0 && i > 0 ? "\n         " : "",
                        std::string(druv::pairs()[i].symbol.controlName).c_str(), boards[b][i]);
        std::printf("\n%-9s median %.2f ms, max %.2f ms\n", "", median(boards[b]),
                    *std::ranges::max_element(boards[b]));
    }
    std::printf("click to frame: median %.2f ms, max %.2f ms\n", clickMedian, clickMax);

    std::printf("targets: start-up game/text <= %.2f; peak RSS game/text <= %.2f, game/bare <= "
                "%.2f; click to frame median <= %.1f ms, max <= %.1f ms\n",
                bench::Targets.startUpOverText, bench::Targets.memoryOverText,
                bench::Targets.memoryOverBare, bench::Targets.clickMedianMs,
                bench::Targets.clickMaxMs);
    const bool met = bench::targetsMet(
        {startText.value, memoryText.value, memoryBare.value, clickMedian, clickMax});
    std::array<char, 160> last{};
    std::snprintf(last.data(), last.size(),
                  "start-up game/bare %.2f game/text %.2f; peak RSS game/bare %.2f game/text "
                  "%.2f; targets %s",
                  startBare.value, startText.value, memoryBare.value, memoryText.value,
                  met ? "met" : "missed");
    std::printf("%s\n", last.data());
    std::array<char, 64> click{};
    std::snprintf(click.data(), click.size(), "click to frame median %.2f max %.2f ms", clickMedian,
                  clickMax);
    record = {click.data(), last.data()};
    return met ? 0 : 1;
}

// The harness's own test: only what holds however busy the machine is decides.
int selfTest(const std::string &barePath, int runs)
{
    Service xvfb({"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 "is the xvfb package installed?");
    Service bus({"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
                "is the dbus package installed?");
    Bench bench(":" + xvfb.line(), bus.line());
    return checkHarness(bench, barePath, runs).sound ? 0 : 1;
}

int usage()
{
    std::fprintf(stderr, "usage: startbench GAME TEXTWINDOW BASELINE [--runs N] [--settle-ms MS] "
                         "[--candidate GAME2]\n"
                         "                  [--record FILE]\n"
                         "       startbench --self-test BASELINE [--runs N]\n");
    return 2;
}

// The whole of text as a number of at least `least`.
std::optional<int> number(std::string_view text, int least)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || value < least)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> paths;
    std::string candidate;
    std::string resultsFile;
    bool selfTestMode = false;
    std::optional<int> runs;
    std::optional<int> settleMs;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--self-test") {
            selfTestMode = true;
            continue;
        }
        if (!arg.starts_with("-")) {
            paths.emplace_back(arg);
            continue;
        }
        if (arg != "--runs" && arg != "--settle-ms" && arg != "--candidate" && arg != "--record")
            return usage();
        if (i + 1 == argc || std::string_view(argv[i + 1]).starts_with("-"))
            return usage();
        const std::string_view value = argv[++i];
        if (arg == "--candidate") {
            candidate = value;
        } else if (arg == "--record") {
            resultsFile = value;
        } else {
            std::optional<int> &option = arg == "--runs" ? runs : settleMs;
            option = number(value, arg == "--runs" ? 1 : 0);
            if (!option)
                return usage();
        }
    }
    const bool benchmarkOnly = settleMs || !candidate.empty() || !resultsFile.empty();
    if (paths.size() != (selfTestMode ? 1u : 3u) || (selfTestMode && benchmarkOnly))
        return usage();
    try {
        if (selfTestMode)
            return selfTest(paths[0], runs.value_or(HarnessCheckRuns));
        const double loadAtStart = bench::loadAverage();
        std::vector<std::string> record;
        const int status =
            benchmark(paths[0], paths[1], paths[2], candidate, runs.value_or(BenchmarkRuns),
                      std::chrono::milliseconds(settleMs.value_or(SettleMs)), record);
        if (!resultsFile.empty() && !record.empty())
            bench::appendResult(resultsFile, loadAtStart, runs.value_or(BenchmarkRuns), record);
        return status;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startbench: %s\n", error.what());
        return 2;
    }
}
