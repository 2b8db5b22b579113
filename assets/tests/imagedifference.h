// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef IMAGEDIFFERENCE_H
#define IMAGEDIFFERENCE_H

#include <QImage>

#include <cstdlib>
#include <limits>

// Mean over all pixels and the three colour channels of |a - b|, in 0..255; infinite for two
// images of different sizes, so that no closeness check can pass on them.
inline double meanChannelDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.isNull())
        return std::numeric_limits<double>::infinity();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            sum += std::abs(qRed(p[column]) - qRed(q[column]));
            sum += std::abs(qGreen(p[column]) - qGreen(q[column]));
            sum += std::abs(qBlue(p[column]) - qBlue(q[column]));
        }
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

#endif // IMAGEDIFFERENCE_H
