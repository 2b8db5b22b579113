// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace bench {
namespace {

// What a command prints, with its last newline taken off; empty when it fails.
std::string output(const std::string &command)
{
    const std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return {};
    std::string text;
    std::array<char, 256> buffer{};
    // fgets() takes at most 255 characters at a time, so a longer line arrives in pieces that are
    // joined here.
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()))
        text += buffer.data();
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// Makes text one word for the shell that popen() starts. A quote inside closes the quoting, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quoted(const std::string &text)
{
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string commitOf(const std::filesystem::path &file)
{
    const std::string git = "git -C " + quoted(file.parent_path().string()) + " ";
    const std::string head = output(git + "rev-parse --short HEAD 2>/dev/null");
    if (head.empty())
        return "-";
    // Left out of the status, because a line appended by an earlier run and not yet committed
    // would otherwise earn the "+" by itself.
    const std::string name = quoted(":(exclude)" + file.filename().string());
    const std::string changed =
        output(git + "status --porcelain --untracked-files=no -- . " + name + " 2>/dev/null");
    return changed.empty() ? head : head + "+";
}

std::string load(double value)
{
    // loadAverage() gives -1 when the figure is unknown; 1.5 becomes "1.50".
    if (value < 0)
        return "-";
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", value);
    return text.data();
}

} // namespace

double loadAverage()
{
    double value = -1;
    // getloadavg() returns how many averages it filled in; the one asked for is that of the last
    // minute.
    return getloadavg(&value, 1) == 1 ? value : -1;
}

void appendResult(const std::string &file, double loadAtStart, int runs,
                  const std::vector<std::string> &fields)
{
    // A bare file name has no parent folder; made absolute, it gives commitOf() one to run git in.
    const std::filesystem::path path = std::filesystem::absolute(file);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%MZ", &utc);

    std::string line = std::string(date.data()) + '\t' + commitOf(path) + '\t' +
                       std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + '\t' + load(loadAtStart) +
                       " to " + load(loadAverage()) + '\t' + std::to_string(runs);
    // Fields go in unescaped, so a tab or newline inside one would break the columns.
    for (const std::string &field : fields)
        line += '\t' + field;
    line += '\n';

    const std::unique_ptr<FILE, int (*)(FILE *)> out(std::fopen(path.c_str(), "a"), std::fclose);
    // Flushed here because the deleter drops the result of fclose(): a full disk would otherwise
    // go unnoticed.
    if (!out || std::fputs(line.c_str(), out.get()) < 0 || std::fflush(out.get()) != 0)
        throw std::runtime_error("cannot append to " + path.string());
}

} // namespace bench
