// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The results file's line, in scratch git trees of the test's own.

#include "results.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Calls bench::appendResult on a results file in a scratch directory, then reads the file back and
// checks its tab-separated fields. The fixture makes a new directory for each test and removes it
// afterwards, so the tests share no files. Tests that need a commit call committedTree first and
// compare the hash it returns with the second field; the others leave the directory without a
// repository. Shell commands go through popen, and a failed one shows to the caller only as
// missing output.
std::string run(const std::string &command)
{
    std::string text;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    // The hash has to lose git's newline before it can equal a field.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::vector<std::string> lines(const fs::path &file)
{
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    // An empty field after a closing tab is not returned, so a line ending in a tab counts one
    // field fewer.
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

class ResultsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the Xs, so this must be a writable array.
        char name[] = "/tmp/druv-results-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }

    // A git tree with one commit of one file, and the results file beside it.
    std::string committedTree()
    {
        std::ofstream(dir / "notes.txt") << "first\n";
        std::ofstream(dir / "results.tsv") << "# seed\n";
        // The -c settings supply an identity and turn signing off, so the commit needs neither
        // from the user's git configuration.
        const std::string git =
            "git -C " + dir.string() +
            " -c user.name=t -c user.email=t@example.com -c commit.gpgsign=false ";
        run(git + "init -q && " + git + "add notes.txt results.tsv && " + git +
            "commit -q -m seed");
        return run("git -C " + dir.string() + " rev-parse --short HEAD");
    }

    fs::path dir;
};

TEST_F(ResultsFile, AppendsOneDatedLineWithTheCommitTheMachineAndTheFigures)
{
    const std::string head = committedTree();
    ASSERT_FALSE(head.empty());
    // A time zone far from UTC: the date is UTC's.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    const std::time_t before = std::time(nullptr);
    bench::appendResult((dir / "results.tsv").string(), 1.5, 151, {"click 1.00", "targets met"});
    bench::appendResult((dir / "results.tsv").string(), -1, 3, {"second"});

    const std::vector<std::string> all = lines(dir / "results.tsv");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], "# seed");
    const std::vector<std::string> first = fields(all[1]);
    // Five fixed fields, then one for each of the two strings passed.
    ASSERT_EQ(first.size(), 7u) << all[1];
    std::tm utc{};
    gmtime_r(&before, &utc);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:", &utc);
    // Fourteen characters reach through the hour's colon: ten for the date, the T, two digits and
    // the colon. Tokyo is nine hours ahead, so local time would not match.
    EXPECT_EQ(first[0].substr(0, 14), date);
    EXPECT_TRUE(std::regex_match(first[0], std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\dZ)")));
    EXPECT_EQ(first[1], head);
    EXPECT_EQ(first[2], std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_TRUE(std::regex_match(first[3], std::regex(R"(1\.50 to \d+\.\d\d)"))) << first[3];
    EXPECT_EQ(first[4], "151");
    EXPECT_EQ(first[5], "click 1.00");
    EXPECT_EQ(first[6], "targets met");
    // The results file itself, changed by the first line, does not make the tree a changed one.
    const std::vector<std::string> second = fields(all[2]);
    ASSERT_EQ(second.size(), 6u) << all[2];
    EXPECT_EQ(second[1], head);
    // A first figure of -1 is written as a dash.
    EXPECT_TRUE(std::regex_match(second[3], std::regex(R"(- to \d+\.\d\d)"))) << second[3];
    EXPECT_EQ(second[4], "3");
    EXPECT_EQ(second[5], "second");
}

TEST_F(ResultsFile, MarksTheCommitWhenATrackedFileDiffersFromIt)
{
    const std::string head = committedTree();
    // The temporary stream closes at the end of the statement, so the new text is in the file
    // before appendResult runs.
    std::ofstream(dir / "notes.txt") << "changed\n";
    bench::appendResult((dir / "results.tsv").string(), 0, 1, {"x"});
    EXPECT_EQ(fields(lines(dir / "results.tsv").back())[1], head + "+");
}

TEST_F(ResultsFile, SaysNoCommitOutsideAGitTree)
{
    // No results.tsv exists here yet, so the call also has to create it.
    bench::appendResult((dir / "results.tsv").string(), 0, 1, {"x"});
    EXPECT_EQ(fields(lines(dir / "results.tsv").back())[1], "-");
}

TEST_F(ResultsFile, ThrowsWhenItCannotBeWritten)
{
    EXPECT_THROW(bench::appendResult((dir / "no" / "such" / "results.tsv").string(), 0, 1, {"x"}),
                 std::runtime_error);
}

} // namespace
