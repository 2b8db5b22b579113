// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include "aboutmessage.h"
#include "layout.h"
#include "pairtable.h"
#include "utf8.h"
#include "words.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QSize>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <system_error>

namespace fonts {

namespace {

// The families of the faces the game carries, as assets/cutfonts.py names them.
const QString OwnSerif = QStringLiteral("Druv Serif");
const QString OwnSans = QStringLiteral("Druv Sans");

bool ownFacesCarried = false;

// Every letter of every text the window draws in its own faces.
QString windowText()
{
    QString text =
        toQString(words::LabelCaption) + toQString(words::AboutCaption) + toQString(about::Message);
    for (const druv::BoardButton *button : druv::buttons())
        text += toQString(button->caption);
    return text;
}

bool askFontconfig()
{
    FcCharSet *letters = FcCharSetCreate();
    for (const char32_t letter : windowText().toUcs4())
        FcCharSetAddChar(letters, letter);
    FcPattern *pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, letters);
    FcCharSetDestroy(letters);
    // Listing asks for faces whose letters include all of the pattern's.
    FcObjectSet *family = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet *faces = FcFontList(nullptr, pattern, family);
    const bool found = faces != nullptr && faces->nfont > 0;
    if (faces != nullptr)
        FcFontSetDestroy(faces);
    FcObjectSetDestroy(family);
    FcPatternDestroy(pattern);
    return found;
}

QFont boldFont(const QStringList &families, QFont::StyleHint kind, qreal pointSize)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(kind);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Bold);
    return font;
}

// Keeps the calling thread off this processor, unless it may run on no other.
void keepOff(int processor)
{
    cpu_set_t allowed;
    if (processor < 0 || processor >= CPU_SETSIZE ||
        sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    CPU_CLR(processor, &allowed);
    if (CPU_COUNT(&allowed) > 0)
        sched_setaffinity(0, sizeof allowed, &allowed);
}

} // namespace

bool installedFacesDrawTheWindow()
{
    static std::once_flag asked;
    static bool draw = false;
    std::call_once(asked, [] { draw = askFontconfig(); });
    return draw;
}

void carryOwnFacesWhereNeeded()
{
    static std::once_flag carried;
    std::call_once(carried, [] {
        if (installedFacesDrawTheWindow())
            return;
        for (QDirIterator it(QStringLiteral(":/fonts"), QDir::Files); it.hasNext();)
            QFontDatabase::addApplicationFont(it.next());
        ownFacesCarried = QFontDatabase::hasFamily(OwnSerif) && QFontDatabase::hasFamily(OwnSans);
        std::fputs(ownFacesCarried
                       ? "druv: no installed font has every letter of the board; it is drawn in "
                         "the faces the game carries.\n"
                       : "druv: no installed font has every letter of the board, and the faces "
                         "the game carries did not load.\n",
                   stderr);
    });
}

QFont boardFont()
{
    return boldFont({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                     QStringLiteral("DejaVu Serif"), OwnSerif},
                    QFont::Serif, layout::BoardFontPoints);
}

QFont labelFont()
{
    return boldFont({QStringLiteral("Euro Sign"), QStringLiteral("Liberation Sans"),
                     QStringLiteral("DejaVu Sans"), OwnSans},
                    QFont::SansSerif, layout::LabelFontPoints);
}

QFont windowFont()
{
    QFont font = QGuiApplication::font();
    if (ownFacesCarried) {
        font.setFamilies({OwnSans});
        font.setStyleHint(QFont::SansSerif);
    } else if (QFontInfo(font).fixedPitch()) {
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
    // A new thread starts on its creator's processor and shares it until the scheduler moves
    // one of them, which took longer than the whole of this work on a machine with idle ones:
    // the application's start then waited for it instead of running beside it.
    auto work = [creator = sched_getcpu(), application = m_application.get_future()]() mutable {
        keepOff(creator);
        FcInit();
        installedFacesDrawTheWindow();
        try {
            application.get();
        } catch (const std::future_error &) {
            return; // The application object never came.
        }
        // Any query fills the whole database.
        QFontDatabase::families();
    };
    try {
        m_work = std::async(std::launch::async, std::move(work));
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
