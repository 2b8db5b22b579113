// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "elementbutton.h"

#include "colours.h"
#include "layout.h"
#include "pairtable.h"
#include "utf8.h"
#include "words.h"

#include <QPaintEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// The style caches every bevel it draws under the palette's cache key, and a palette changed in
// place gets a new key. Changing the colour on each paint filled the pixmap cache with one copy
// of the same bevel per paint of every button; one face palette per source palette keeps it to
// one copy for the whole board.
const QPalette &facePalette(const QPalette &source)
{
    static QPalette face;
    static qint64 sourceKey = -1;
    if (source.cacheKey() != sourceKey) {
        face = source;
        face.setColor(QPalette::Button, QColor(colours::BoardFace));
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QRgb text = source.color(group, QPalette::ButtonText).rgb();
            face.setColor(group, QPalette::ButtonText,
                          QColor::fromRgb(colours::readableText(text, colours::BoardFace)));
        }
        sourceKey = source.cacheKey();
    }
    return face;
}

} // namespace

ElementButton::ElementButton(const druv::BoardButton &entry, QWidget *parent)
    : QPushButton(toQString(entry.caption), parent)
    , m_entry(&entry)
{
    setObjectName(toQString(entry.controlName));
    setAutoDefault(false);
    // Every pixel of the button is painted, so nothing needs drawing beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleDescription(
        toQString(entry.role == druv::Role::Symbol ? words::SymbolRole : words::NameRole));
}

void ElementButton::setPicture(const Artwork::Picture &picture)
{
    m_picture = picture;
    update();
}

void ElementButton::setVisible(bool visible)
{
    QPushButton::setVisible(visible);
    // Qt hides a widget from the mouse and the focus chain only; a disabled button refuses
    // click() and offers assistive technology no action.
    setEnabled(visible);
}

void ElementButton::mousePressEvent(QMouseEvent *event)
{
    // Qt repaints a pressed button at once, inside the press; with the release already queued
    // behind it, as after a quick tap, that frame is shown only to be replaced. Scheduled like
    // any other repaint, the pressed look is drawn as soon as the press has been handled, and
    // the release's frame takes its place when the release came with it.
    setUpdatesEnabled(false);
    QPushButton::mousePressEvent(event);
    setUpdatesEnabled(true);
}

QRect ElementButton::faceRect() const
{
    // Every style we know draws its frame within two pixels of the edge.
    return rect().adjusted(2, 2, -2, -2);
}

void ElementButton::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.palette = facePalette(option.palette);
    // The style rounds the corners of its bevel, and at every corner of the grid the picture
    // showed through in a speck. Filled to the corners, the overlapping faces close every seam.
    painter.fillRect(rect(), QColor(colours::BoardFace));
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // A style paints the button colour as a gradient; the board wants it flat. While the button is
    // held down the style's own pressed face shows instead, in the board colour.
    const QRect face = faceRect();
    if (!(option.state & (QStyle::State_Sunken | QStyle::State_On)))
        painter.fillRect(face, QColor(colours::BoardFace));

    // Neighbours overlap by a pixel, so every repaint of a button repaints a strip of each of
    // them too; a strip that misses the face shows nothing of the caption or the portrait, and
    // laying out the caption is most of what a paint costs.
    if (!event->region().intersects(face)) {
        drawFocus(painter, option);
        return;
    }

    QStyleOptionButton label = option;
    if (m_picture) {
        const QPixmap &pixmap = m_picture->forDevicePixelRatio(devicePixelRatioF());
        painter.save();
        painter.setClipRect(face);
        // Centred on whole pixels: a half-pixel offset would blur the portrait.
        const QSize size = pixmap.deviceIndependentSize().toSize();
        painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, pixmap);

        // The caption sits at the foot of the face, on a patch of face colour so that the
        // portrait behind it never makes it hard to read.
        const QFontMetrics metrics(font());
        QRect textRect = metrics.boundingRect(face, Qt::AlignHCenter | Qt::AlignBottom, text());
        textRect.adjust(-layout::PortraitPatchMargin, 0, layout::PortraitPatchMargin, 0);
        painter.fillRect(textRect & face, QColor::fromRgba(colours::PortraitPatch));
        painter.restore();
        label.rect = textRect;
    }
    painter.drawControl(QStyle::CE_PushButtonLabel, label);
    drawFocus(painter, option);
}

void ElementButton::drawFocus(QStylePainter &painter, const QStyleOptionButton &option) const
{
    if (!(option.state & QStyle::State_HasFocus))
        return;
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(option);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
    focus.backgroundColor = QColor(colours::BoardFace);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}
