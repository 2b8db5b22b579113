// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef WINDOWICON_H
#define WINDOWICON_H

#include <QImage>
#include <QString>

// The program's icon: a plain window, frame, blue title bar with its three buttons and a white
// client area. Every size is laid out on whole pixels so that 16 and 32 stay sharp.
QImage windowIcon(int size);

// The same pictogram as vector text, on the grid of the 256 pixel image.
QString windowIconSvg();

#endif // WINDOWICON_H
