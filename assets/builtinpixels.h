// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BUILTINPIXELS_H
#define BUILTINPIXELS_H

#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

namespace Artwork {

// An embedded picture as the program also carries it, already decoded: the pixels its file
// decodes to on the machine that built the program, so that showing it needs no decoder.
struct BuiltInImage {
    std::string_view path;
    int width;
    int height;
    QImage::Format format;
    const std::uint32_t *pixels;
};

// Every picture carried decoded (the list is the build's, DRUV_BUILTIN_PIXELS).
std::span<const BuiltInImage> builtInImages();

} // namespace Artwork

#endif // BUILTINPIXELS_H
