// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WORDS_H
#define WORDS_H

#include <string_view>

// The window's own words, which no table of the board holds, as UTF-8: the desktop window and
// the web page both show them.
namespace words {

inline constexpr std::string_view WindowCaption = "D.R.U.V. By:Sorvan";
inline constexpr std::string_view LabelCaption = "Basarilar!";
inline constexpr std::string_view AboutCaption = "Hakk\u0131nda";

// The About box: its title, and the words before the two settings in its one line of text.
inline constexpr std::string_view AboutTitle = "Hakk\u0131nda";
inline constexpr std::string_view AboutEmailLead = "EPosta:";
inline constexpr std::string_view AboutNameLead = " Ad\u0131:";

// What assistive technology hears after a board button's caption: which of a pair's two
// buttons it is.
inline constexpr std::string_view SymbolRole = "Element sembol\u00fc";
inline constexpr std::string_view NameRole = "Element ad\u0131";

// What the game is, in one line, for whoever finds it in a list: a search's results, a home
// screen's.
inline constexpr std::string_view Description =
    "Kimyasal elementlerin sembollerini ve adlar\u0131n\u0131 e\u015fle\u015ftiren bir "
    "\u00f6\u011frenme oyunu";

} // namespace words

#endif // WORDS_H
