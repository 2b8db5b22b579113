// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace fonts {

namespace {

QFont boldFont(const QStringList &families, QFont::StyleHint kind, qreal pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(kind);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

QFont boardFont()
{
    return boldFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                     QStringLiteral("DejaVu Serif")},
                    QFont::Serif, 8.25);
}

QFont labelFont()
{
    return boldFont({QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("DejaVu Sans")},
                    QFont::SansSerif, 26.25);
}

std::future<void> populateAhead()
{
    // Any query fills the whole database: fontconfig's configuration and the list of every
    // installed face, the bulk of the first text's cost.
    const auto populate = [] { QFontDatabase::families(); };
    try {
        return std::async(std::launch::async, populate);
    } catch (const std::system_error &) {
        // No thread to be had (a limit on threads or on memory): the same work, here.
        populate();
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    }
}

} // namespace fonts
