// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_BENCH_H
#define BENCH_BENCH_H

#include "frameprobe.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

using Clock = std::chrono::steady_clock;
using FrameCheck = bool (*)(const Frame &);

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

// The harness on one X server and bus: it starts the programs there one at a time, follows
// their windows' DAMAGE, reads their frames back with GetImage and clicks with XTEST.
class Bench {
public:
    // Connects to display, on which every program started runs with busAddress for its session
    // bus. Throws when the server cannot be reached or lacks DAMAGE or XTEST.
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
        ~Running();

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

} // namespace bench

#endif // BENCH_BENCH_H
