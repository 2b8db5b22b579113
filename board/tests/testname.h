// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TESTNAME_H
#define TESTNAME_H

#include <cctype>
#include <string>
#include <string_view>

// A case's title as its test name, so that a case can be picked by what it tests (ctest -R).
// Test names take letters, digits and '_' only; each run of anything else becomes one '_', and
// none is left at either end.
inline std::string testName(std::string_view title)
{
    std::string name;
    for (const char c : title) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    if (!name.empty() && name.back() == '_')
        name.pop_back();
    return name;
}

// The name generator for a suite whose parameter carries its own `title`.
struct ByTitle {
    template <class Param> std::string operator()(const Param &info) const
    {
        return testName(info.param.title);
    }
};

#endif // TESTNAME_H
