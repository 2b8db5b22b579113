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

#include "bench.h"
#include "harnesscheck.h"
#include "pairtable.h"
#include "results.h"
#include "service.h"
#include "statistics.h"
#include "targets.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bench;

// About 100 rounds bring the game/text ratio's 95 % range to +-0.05 on a busy machine; 151
// make sure of it.
constexpr int BenchmarkRuns = 151;
// How long each program runs on after its first painted frame: memory it takes right after
// start-up counts too.
constexpr int SettleMs = 300;

// An X server and a session bus of the run's own, started in this order and ended in the
// reverse, and the harness on them.
struct Session {
    Service xvfb{
        {"Xvfb", "-displayfd", "{fd}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        "is the xvfb package installed?"
    };
    Service bus{
        {"dbus-daemon", "--session", "--nofork", "--print-address={fd}"},
        "is the dbus package installed?"
    };
    Bench bench{":" + xvfb.line(), bus.line()};
};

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

    Session session;
    Bench &bench = session.bench;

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
    Session session;
    Bench &bench = session.bench;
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
