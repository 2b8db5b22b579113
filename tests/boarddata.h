// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BOARDDATA_H
#define BOARDDATA_H

// The tests' own account of the board, read from board.tsv beside this file: what the game
// must show, kept apart from the game's tables so that a fault in those shows up as a
// difference. Plain C++, so that the board's tests read it as well as the window's.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace boarddata {

struct Control {
    std::string kind;    // cell, window, label, button, picture, portrait or strip
    std::string control; // the name the game gives the control
    std::string caption; // what it shows, blanks included; empty for none
    int row = -1;        // cells only
    int column = -1;
    int code = 0;        // a cell's pair code
    std::string role;    // a cell's role: symbol or name
    int tabIndex = -1;   // -1 where the control has none
    std::string font;    // board, default or label; empty for none
    std::string picture; // chemist, laboratory or empty
    int left = 0;        // logical pixels of the client area
    int top = 0;
    int width = 0;
    int height = 0;
    unsigned fill = 0; // 0xrrggbb of the flat colour drawn there
    bool hasFill = false;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool isSymbol() const { return role == "symbol"; }
};

namespace detail {

[[noreturn]] inline void broken(const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", DRUV_BOARD_TSV, why.c_str());
    std::abort();
}

inline std::vector<std::string> split(const std::string &line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

inline std::vector<Control> read()
{
    std::ifstream in(DRUV_BOARD_TSV);
    if (!in)
        broken("cannot be read");
    std::vector<std::string> header;
    std::vector<Control> rows;
    // Each control and each square of the board that a row claimed: a row written twice would
    // otherwise count its control twice, or hide the one it was copied over.
    std::set<std::string> claimed;
    std::string line;
    const auto claim = [&](const std::string &what) {
        if (!claimed.insert(what).second)
            broken(what + " again in " + line);
    };
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields = split(line);
        if (header.empty()) {
            header = std::move(fields);
            continue;
        }
        if (fields.size() != header.size())
            broken("a row of " + std::to_string(fields.size()) + " fields: " + line);
        std::map<std::string, std::string> f;
        for (std::size_t i = 0; i < header.size(); ++i)
            f[header[i]] = fields[i] == "-" ? std::string() : fields[i];
        const auto number = [&](const char *name) {
            const std::string &text = f.at(name);
            return text.empty() ? -1 : std::stoi(text);
        };
        Control c;
        c.kind = f.at("kind");
        c.control = f.at("control");
        c.caption = f.at("caption");
        c.row = number("row");
        c.column = number("column");
        c.code = f.at("code").empty() ? 0 : number("code");
        c.role = f.at("role");
        c.tabIndex = number("tab");
        c.font = f.at("font");
        c.picture = f.at("picture");
        c.left = number("left");
        c.top = number("top");
        c.width = number("width");
        c.height = number("height");
        c.hasFill = !f.at("fill").empty();
        c.fill = c.hasFill ? unsigned(std::stoul(f.at("fill"), nullptr, 16)) : 0;
        claim("control " + c.control);
        if (c.kind == "cell")
            claim("square " + std::to_string(c.row) + "," + std::to_string(c.column));
        rows.push_back(std::move(c));
    }
    return rows;
}

} // namespace detail

// Every row of the table, in its order.
inline const std::vector<Control> &all()
{
    static const std::vector<Control> rows = detail::read();
    return rows;
}

// The rows of one kind, in the table's order (the 72 cells in grid order).
inline std::vector<Control> ofKind(std::string_view kind)
{
    std::vector<Control> out;
    std::ranges::copy_if(all(), std::back_inserter(out),
                         [&](const Control &c) { return c.kind == kind; });
    return out;
}

inline std::vector<Control> cells()
{
    return ofKind("cell");
}

// The row of the control with this name; aborts on a name the table does not hold, which is a
// fault of the test.
inline const Control &control(std::string_view name)
{
    const auto it = std::ranges::find(all(), name, &Control::control);
    if (it == all().end())
        detail::broken("no row for " + std::string(name));
    return *it;
}

// The cell with the other role and the same pair code.
inline const Control &partner(const Control &cell)
{
    for (const Control &c : all())
        if (c.kind == "cell" && c.code == cell.code && c.role != cell.role)
            return c;
    detail::broken("no partner for " + cell.control);
}

// The pairs as (name cell, symbol cell), in the order of their symbols on the board.
inline std::vector<std::pair<Control, Control>> pairs()
{
    std::vector<std::pair<Control, Control>> out;
    for (const Control &c : cells())
        if (c.isSymbol())
            out.emplace_back(partner(c), c);
    return out;
}

// The 73 controls that take the focus (the board and the About button), in tab order.
inline std::vector<Control> tabOrder()
{
    std::vector<Control> out;
    std::ranges::copy_if(all(), std::back_inserter(out), [](const Control &c) {
        return c.tabIndex >= 0 && (c.kind == "cell" || c.kind == "button");
    });
    std::ranges::sort(out, {}, &Control::tabIndex);
    return out;
}

} // namespace boarddata

#endif // BOARDDATA_H
