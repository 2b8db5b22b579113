// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "layout.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSize>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <algorithm>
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
                    QFont::Serif, layout::BoardFontPoints);
}

QFont labelFont()
{
    return boldFont({QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("DejaVu Sans")},
                    QFont::SansSerif, layout::LabelFontPoints);
}

QFont windowFont()
{
    QFont font = QGuiApplication::font();
    if (QFontInfo(font).fixedPitch()) {
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        font.setStyleHint(QFont::SansSerif);
    }
    return font;
}

QFont fitted(QFont font, const QString &text, const QSize &room, const QPaintDevice *device)
{
    // A quarter point is the finest step the board's own sizes use; below four points no
    // caption reads any more, cut or not.
    constexpr qreal Step = 0.25;
    constexpr qreal Smallest = 4.0;
    const auto fits = [&] {
        // Some glyphs reach past their advance; a cut stroke shows as much as a cut letter.
        const QFontMetricsF metrics(font, device);
        const QRectF ink = metrics.tightBoundingRect(text);
        const qreal width =
            std::max(metrics.horizontalAdvance(text), ink.right()) - std::min(0.0, ink.left());
        return width <= room.width() && metrics.height() <= room.height();
    };
    while (!fits() && font.pointSizeF() - Step >= Smallest)
        font.setPointSizeF(font.pointSizeF() - Step);
    return font;
}

Ahead::Ahead()
{
    try {
        m_work =
            std::async(std::launch::async, [application = m_application.get_future()]() mutable {
                FcInit();
                try {
                    application.get();
                } catch (const std::future_error &) {
                    return; // The application object never came.
                }
                // Any query fills the whole database.
                QFontDatabase::families();
            });
    } catch (const std::system_error &) {
        // No thread to be had (a limit on threads or on memory).
    }
}

std::future<void> Ahead::applicationReady()
{
    m_application.set_value();
    return std::move(m_work);
}

} // namespace fonts
