// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef ELEMENTBUTTON_H
#define ELEMENTBUTTON_H

#include <QPushButton>

#include <optional>

#include "artwork.h"

class QStyleOptionButton;
class QStylePainter;

namespace druv {
struct BoardButton;
}

// A board button in the graphical style: a flat face of the board colour under the caption (and
// under the optional picture), with frame, pressed look and focus left to the style.
class ElementButton : public QPushButton {
    Q_OBJECT

public:
    explicit ElementButton(const druv::BoardButton &entry, QWidget *parent = nullptr);

    const druv::BoardButton &entry() const { return *m_entry; }

    // Drawn centred on the face, clipped to it, with the caption below.
    void setPicture(const Artwork::Picture &picture);

    // The part of the button that shows the face colour, inside the style's frame.
    QRect faceRect() const;

    // A hidden board button is gone from the game: it also takes no click, whatever sends it
    // (click(), a screen reader's Press action, a shortcut), and screen readers skip it.
    void setVisible(bool visible) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawFocus(QStylePainter &painter, const QStyleOptionButton &option) const;

    const druv::BoardButton *m_entry;
    std::optional<Artwork::Picture> m_picture;
};

#endif // ELEMENTBUTTON_H
