// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ARTWORK_H
#define ARTWORK_H

#include "artworkfiles.h"

#include <QIcon>
#include <QLatin1StringView>
#include <QPixmap>

#include <algorithm>
#include <future>
#include <map>

namespace Artwork {

// Both densities are embedded. QPixmap and QImage load exactly the path they are given (the @2x
// file then comes with devicePixelRatio 2); only QIcon(path) also picks up the @2x sibling, and
// only when the application's devicePixelRatio is above 1.
inline constexpr QLatin1StringView Laboratory{LaboratoryResource, sizeof LaboratoryResource - 1};
inline constexpr QLatin1StringView Laboratory2x{Laboratory2xResource,
                                                sizeof Laboratory2xResource - 1};
inline constexpr QLatin1StringView Chemist{ChemistResource, sizeof ChemistResource - 1};
inline constexpr QLatin1StringView Chemist2x{Chemist2xResource, sizeof Chemist2xResource - 1};

// IconSizes, every drawn size of the icon, comes from the build (DRUV_ICON_SIZES).
// The window itself carries only the small ones. Every size given to a window is decoded at
// start and copied into its X11 icon property; menus and docks take the large ones from the
// installed icon theme instead.
inline constexpr int WindowIconSizes[] = {16, 32};
static_assert(std::ranges::all_of(WindowIconSizes,
                                  [](int size) {
                                      return std::ranges::find(IconSizes, size) != IconSizes.end();
                                  }),
              "the window carries an icon size that is not drawn");

QString iconPath(int size);

// The window's icon at the window sizes, each a drawn file rather than a scaled one.
QIcon druvIcon();

// Starts decoding what the window shows first, at the application's device pixel ratio: the
// laboratory, the portrait and the window icon, on a thread of its own, so that the window is
// built meanwhile; those the program carries decoded already (builtinpixels.h) are left out,
// and when that leaves nothing, no thread is started. The first Picture and druvIcon() to want
// one of them take it from there instead of decoding it again. Where no thread can be started,
// nothing is decoded ahead. Needs the application object; the result must be kept as long as
// the application object lives.
[[nodiscard]] std::future<void> decodeAhead();

// One picture embedded at both densities. Each density is decoded the first time a screen of
// that density asks for it, and only then, unless the program carries it decoded or
// decodeAhead() has decoded it already.
class Picture {
public:
    Picture(QLatin1StringView path1x, QLatin1StringView path2x);

    // The drawing for a screen of this device pixel ratio, covering the same logical size at any
    // ratio. At 1 and 2 it is the drawing made for that density, pixel for pixel. Between them it
    // is the 2x drawing reduced smoothly to the screen's own pixels, made once for each ratio:
    // drawn reduced on the fly, the picture would lose every third line. Above 2 it is the 2x
    // drawing, so that a dense screen never shows an enlarged copy of the plain one.
    const QPixmap &forDevicePixelRatio(qreal ratio) const;

    // Says that the first `rows` rows of the plain drawing stay unread at the start: where the
    // program carries its pixels, none of them are then mapped into memory before they are
    // read. Needs no application object; to be called before the picture or its neighbours in
    // the program are first read.
    void setAsideRows(int rows) const;

private:
    const QPixmap &dense() const;

    QLatin1StringView m_path1x;
    QLatin1StringView m_path2x;
    mutable QPixmap m_1x;
    mutable QPixmap m_2x;
    // A window may move between screens of different ratios and back.
    mutable std::map<qreal, QPixmap> m_reduced;
};

} // namespace Artwork

#endif // ARTWORK_H
