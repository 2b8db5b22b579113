// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "layout.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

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
                    QFont::Serif, layout::BoardFontPoints);
}

QFont labelFont()
{
    return boldFont({QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("DejaVu Sans")},
                    QFont::SansSerif, layout::LabelFontPoints);
}

std::future<void> populateAhead()
{
    // Any query fills the whole database: fontconfig's configuration and the list of every
    // installed face, the bulk of the first text's cost.
    return std::async(std::launch::async, [] { QFontDatabase::families(); });
}

} // namespace fonts
