// Start-up benchmark: starts the game and the baseline program, alternately, under an Xvfb of its
// own, and times each from just before fork() to the first moment the window's pixels read as
// fully painted. Peak resident memory comes from wait4() once the program is ended.
//
// usage: startbench GAME BASELINE [--runs N] [--settle-ms MS]

#include "frameprobe.h"
#include "layout.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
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
using FrameCheck = bool (*)(const bench::Frame &);

constexpr auto StartTimeout = std::chrono::seconds(20);

struct Program {
    const char *label;
    std::string path;
    FrameCheck painted;
};

struct Sample {
    double startMs;
    double peakRssMiB;
};

[[noreturn]] void fatal(const std::string &message)
{
    std::fprintf(stderr, "startbench: %s\n", message.c_str());
    std::exit(2);
}

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> XcbReply<T> reply(T *raw)
{
    return XcbReply<T>(raw, &std::free);
}

class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            fatal("pipe failed");
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            fatal("Xvfb did not start (is the xvfb package installed?)");
        m_display = ":" + number;
    }
    ~Xvfb()
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    Xvfb(const Xvfb &) = delete;
    Xvfb &operator=(const Xvfb &) = delete;

    const std::string &display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

class Bench {
public:
    explicit Bench(const std::string &display)
        : m_display(display)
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
        reply(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));

        // Every top-level window that any started program maps is reported here.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~Bench() { xcb_disconnect(m_connection); }
    Bench(const Bench &) = delete;
    Bench &operator=(const Bench &) = delete;

    Sample run(const Program &program, std::chrono::milliseconds settle);

private:
    pid_t start(const Program &program) const;
    bool painted(xcb_window_t window, FrameCheck check);

    std::string m_display;
    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_NONE;
    std::uint8_t m_damageEvent = 0;
};

pid_t Bench::start(const Program &program) const
{
    // Whatever the caller's session is, both programs must take the same X11 path.
    constexpr std::string_view Dropped[] = {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string_view entry = *e;
        if (std::ranges::none_of(Dropped, [&](std::string_view d) { return entry.starts_with(d); }))
            env.emplace_back(entry);
    }
    env.push_back("DISPLAY=" + m_display);
    env.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char *> envp;
    for (std::string &entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        char *argv[] = {const_cast<char *>(program.path.c_str()), nullptr};
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    if (pid < 0)
        fatal("fork failed");
    return pid;
}

bool Bench::painted(xcb_window_t window, FrameCheck check)
{
    auto image =
        reply(xcb_get_image_reply(m_connection,
                                  xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0,
                                                0, layout::ClientWidth, layout::ClientHeight, ~0u),
                                  nullptr));
    if (!image || image->depth != 24)
        return false;
    const int length = xcb_get_image_data_length(image.get());
    if (length != layout::ClientWidth * layout::ClientHeight * 4)
        return false;
    const bench::Frame frame{
        layout::ClientWidth, layout::ClientHeight, layout::ClientWidth,
        reinterpret_cast<const std::uint32_t *>(xcb_get_image_data(image.get()))};
    return check(frame);
}

Sample Bench::run(const Program &program, std::chrono::milliseconds settle)
{
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(program);

    xcb_window_t window = XCB_NONE;
    xcb_damage_damage_t damage = XCB_NONE;
    std::optional<Clock::time_point> paintedAt;
    const int fd = xcb_get_file_descriptor(m_connection);

    while (!paintedAt) {
        if (Clock::now() - started > StartTimeout)
            fatal(program.path + " showed no painted window in time");
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)
            fatal(program.path + " ended before its window was painted");

        bool check = false;
        while (auto *event = xcb_poll_for_event(m_connection)) {
            const std::uint8_t type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY && window == XCB_NONE) {
                const xcb_window_t mapped =
                    reinterpret_cast<xcb_map_notify_event_t *>(event)->window;
                auto geometry = reply(xcb_get_geometry_reply(
                    m_connection, xcb_get_geometry(m_connection, mapped), nullptr));
                if (geometry && geometry->width == layout::ClientWidth &&
                    geometry->height == layout::ClientHeight) {
                    window = mapped;
                    // Made before the first look, so that no paint after it goes unreported.
                    damage = xcb_generate_id(m_connection);
                    xcb_damage_create(m_connection, damage, window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    check = true;
                }
            } else if (type == m_damageEvent && window != XCB_NONE) {
                xcb_damage_subtract(m_connection, damage, XCB_NONE, XCB_NONE);
                check = true;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(m_connection))
            fatal("lost the X connection");
        if (check && painted(window, program.painted)) {
            paintedAt = Clock::now();
            break;
        }
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
    }

    // Memory that start-up leaves in use right after the first frame counts too.
    usleep(static_cast<useconds_t>(settle.count() * 1000));
    if (damage != XCB_NONE)
        xcb_damage_destroy(m_connection, damage);
    xcb_flush(m_connection);
    kill(pid, SIGTERM);
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    // The window of this run is gone; its late events must not be taken for the next one's.
    reply(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (auto *event = xcb_poll_for_event(m_connection))
        std::free(event);

    const std::chrono::duration<double, std::milli> elapsed = *paintedAt - started;
    return {elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char *argv[])
{
    std::vector<std::string> paths;
    int runs = 9;
    int settleMs = 300;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::atoi(argv[++i]);
        else if (arg == "--settle-ms" && i + 1 < argc)
            settleMs = std::atoi(argv[++i]);
        else if (!arg.starts_with("--"))
            paths.push_back(arg);
        else
            fatal("unknown option " + arg);
    }
    if (paths.size() != 2 || runs < 1 || settleMs < 0) {
        std::fprintf(stderr, "usage: startbench GAME BASELINE [--runs N] [--settle-ms MS]\n");
        return 2;
    }

    const Program game{"game", paths[0], &bench::gameFramePainted};
    const Program baseline{"baseline", paths[1], &bench::baselineFramePainted};

    Xvfb xvfb;
    Bench bench(xvfb.display());
    const auto settle = std::chrono::milliseconds(settleMs);

    // One discarded pair first: it pulls the libraries, fonts and caches into memory for both.
    bench.run(game, settle);
    bench.run(baseline, settle);

    std::vector<double> gameMs, gameMiB, baseMs, baseMiB;
    std::printf("%-4s %-9s %14s %14s\n", "run", "program", "start-up (ms)", "peak RSS (MiB)");
    for (int i = 1; i <= runs; ++i) {
        for (const Program *program : {&game, &baseline}) {
            const Sample sample = bench.run(*program, settle);
            std::printf("%-4d %-9s %14.1f %14.1f\n", i, program->label, sample.startMs,
                        sample.peakRssMiB);
            std::fflush(stdout);
            (program == &game ? gameMs : baseMs).push_back(sample.startMs);
            (program == &game ? gameMiB : baseMiB).push_back(sample.peakRssMiB);
        }
    }

    const double startRatio = median(gameMs) / median(baseMs);
    const double memoryRatio = median(gameMiB) / median(baseMiB);
    constexpr double StartTarget = 1.30;
    constexpr double MemoryTarget = 1.25;
    std::printf("\nmedians over %d runs each\n", runs);
    std::printf("%-9s %14.1f %14.1f\n", "game", median(gameMs), median(gameMiB));
    std::printf("%-9s %14.1f %14.1f\n", "baseline", median(baseMs), median(baseMiB));
    std::printf("%-9s %14.2f %14.2f\n", "ratio", startRatio, memoryRatio);
    std::printf("%-9s %14.2f %14.2f\n", "target", StartTarget, MemoryTarget);
    const bool met = startRatio <= StartTarget && memoryRatio <= MemoryTarget;
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}
