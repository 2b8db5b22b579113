// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ABOUTMESSAGE_H
#define ABOUTMESSAGE_H

#include "aboutsettings.h"
#include "words.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace about {

namespace detail {

inline constexpr std::string_view EmailText{Email, sizeof Email - 1};
inline constexpr std::string_view NameText{Name, sizeof Name - 1};
inline constexpr std::size_t MessageSize =
    words::AboutEmailLead.size() + EmailText.size() + words::AboutNameLead.size() + NameText.size();

// Joined while compiling, so that a front end needs no allocator to show it.
consteval std::array<char, MessageSize> joinMessage()
{
    std::array<char, MessageSize> text{};
    std::size_t at = 0;
    for (std::string_view part : {words::AboutEmailLead, EmailText, words::AboutNameLead, NameText})
        for (char c : part)
            text[at++] = c;
    return text;
}

inline constexpr std::array<char, MessageSize> MessageText = joinMessage();

} // namespace detail

// The About box's one line of text, UTF-8: the lead and the e-mail address, then the lead and
// the name, from this build's settings.
inline constexpr std::string_view Message{detail::MessageText.data(), detail::MessageText.size()};

} // namespace about

#endif // ABOUTMESSAGE_H
