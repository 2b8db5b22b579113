// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef JPEGWRITER_H
#define JPEGWRITER_H

class QImage;
class QString;

// Writes image to path as a baseline JPEG of the given quality with the colours subsampled 2 x 2
// (4:2:0), and the image's own density; true when the whole file was written.
bool writeJpeg(const QImage &image, const QString &path, int quality);

#endif // JPEGWRITER_H
