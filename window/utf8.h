// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef UTF8_H
#define UTF8_H

#include <QString>

#include <string_view>

// The board's tables hold UTF-8 without a terminating zero; the widgets speak QString.
inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

#endif // UTF8_H
