// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FORM1_H
#define FORM1_H

#include <QWidget>

#include <array>
#include <memory>
#include <string_view>

#include "artwork.h"
#include "pairtable.h"

class CloseFilter;
class ElementButton;
class QLabel;
class QPushButton;
class QRect;

namespace druv {
class Module1;
}

// The game's only window: the board of 72 element buttons over the laboratory picture, the
// label and the About button. It keeps no game state; what is hidden is what the board says.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(druv::Module1 &board, QWidget *parent = nullptr);
    ~Form1() override;

    ElementButton *boardButton(std::string_view controlName) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createBoard();
    void fitFonts();
    void fitCaption(QPushButton *button, const QRect &face);
    void showAbout();
    void placeOnScreen();
    ElementButton *widgetFor(const druv::BoardButton &entry) const;

    druv::Module1 &m_board;
    Artwork::Picture m_picture{Artwork::Laboratory, Artwork::Laboratory2x};
    std::array<ElementButton *, druv::ButtonCount> m_buttons{};
    QLabel *m_label = nullptr;
    QPushButton *m_about = nullptr;
    std::unique_ptr<CloseFilter> m_closeFilter;
    // A modal box keeps the window system's input from the board, but not a screen reader's or
    // a switch's Press action, which calls the button directly.
    bool m_aboutOpen = false;
    // First placed with an estimated frame, then once more with the real one.
    enum class Placement { Initial, Estimated, Settled } m_placement = Placement::Initial;
};

#endif // FORM1_H
