// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "aboutbox.h"
#include "artwork.h"
#include "colours.h"
#include "elementbutton.h"
#include "layout.h"
#include "layoutrect.h"
#include "module1.h"
#include "platform/accessibility.h"
#include "platform/closefilter.h"
#include "platform/fonts.h"
#include "platform/keyrepeatfilter.h"
#include "platform/placement.h"
#include "platform/touchfilter.h"
#include "utf8.h"
#include "words.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

Form1::Form1(druv::Module1 &board, QWidget *parent)
    : QWidget(parent)
    , m_board(board)
{
    // Until pairs are played, the board covers the picture down to its last row's bottom.
    m_picture.setAsideRows(layout::cellRect(layout::Rows - 1, 0).top + layout::CellHeight);
    accessibility::install();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(toQString(words::WindowCaption));
    setWindowIcon(Artwork::druvIcon());
    setGeometry(layout::ClientLeftOnScreen, layout::ClientTopOnScreen, layout::ClientWidth,
                layout::ClientHeight);
    // Label and About button first, so that the board buttons overlapping them by a pixel are
    // drawn whole on top.
    m_label = new QLabel(toQString(words::LabelCaption), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(toQRect(layout::LabelRect));
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAutoFillBackground(true);

    m_about = new QPushButton(toQString(words::AboutCaption), this);
    m_about->setObjectName(toQString(words::AboutCaption));
    m_about->setGeometry(toQRect(layout::AboutRect));
    m_about->setAutoDefault(false);
    connect(m_about, &QPushButton::clicked, this, &Form1::showAbout);

    createBoard();

    std::vector<std::pair<int, QWidget *>> tabOrder{
        {layout::AboutTabIndex, m_about}
    };
    for (const layout::Cell &cell : layout::Cells)
        tabOrder.emplace_back(cell.tabIndex, boardButton(cell.control));
    std::ranges::sort(tabOrder, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    tabOrder.front().second->setFocus(Qt::OtherFocusReason);

    m_closeFilter = std::make_unique<CloseFilter>(this);
    new TouchFilter(this);
    new KeyRepeatFilter(this);

    // Last, since every font waits for the font database, which fills meanwhile.
    fitFonts();
}

Form1::~Form1() = default;

void Form1::createBoard()
{
    const QFont boardFont = fonts::boardFont();
    for (const layout::Cell &cell : layout::Cells) {
        const druv::BoardButton &entry = *druv::findButton(cell.control);
        auto *button = new ElementButton(entry, this);
        button->setGeometry(toQRect(layout::cellRect(cell.row, cell.column)));
        if (cell.face == layout::Face::Board)
            button->setFont(boardFont);
        if (entry.controlName == layout::PortraitControl)
            button->setPicture({Artwork::Chemist, Artwork::Chemist2x});
        m_buttons[*druv::indexOf(entry)] = button;

        connect(button, &QPushButton::clicked, this, [this, &entry] {
            if (!m_aboutOpen)
                for (const druv::BoardButton *gone : m_board.Click(entry))
                    widgetFor(*gone)->hide();
        });
    }
}

void Form1::fitFonts()
{
    fonts::carryOwnFacesWhereNeeded();
    if (const QFont own = fonts::windowFont(); own != font())
        setFont(own);
    m_label->setFont(fonts::fitted(fonts::labelFont(), m_label->text(), m_label->size(), m_label));
    fitCaption(m_about, m_about->rect().adjusted(2, 2, -2, -2));
    for (ElementButton *button : m_buttons)
        fitCaption(button, button->faceRect());
}

void Form1::fitCaption(QPushButton *button, const QRect &face)
{
    // The last column and the About button reach past the window's right edge. The caption is
    // centred on the whole face, so what the window cuts off one side is lost to both.
    const QRect shown = face & QRect(-button->pos(), size());
    const qreal centre = face.left() + face.width() / 2.0;
    const qreal across =
        2.0 * std::min(centre - shown.left(), shown.left() + shown.width() - centre);
    const QSize room(int(std::floor(across)), shown.height());
    // A button that fits keeps the font it has, inherited or its own.
    if (const QFont font = fonts::fitted(button->font(), button->text(), room, button);
        font != button->font())
        button->setFont(font);
}

ElementButton *Form1::boardButton(std::string_view controlName) const
{
    const druv::BoardButton *entry = druv::findButton(controlName);
    return entry == nullptr ? nullptr : widgetFor(*entry);
}

ElementButton *Form1::widgetFor(const druv::BoardButton &entry) const
{
    return m_buttons[*druv::indexOf(entry)];
}

void Form1::showAbout()
{
    if (m_aboutOpen)
        return;
    const QScopedValueRollback open(m_aboutOpen, true);
    AboutBox box(this);
    box.exec();
}

void Form1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placement == Placement::Initial) {
        placeOnScreen();
        m_placement = Placement::Estimated;
    }
}

void Form1::placeOnScreen()
{
    const QPoint preferred(layout::ClientLeftOnScreen, layout::ClientTopOnScreen);
    const QScreen *target = QGuiApplication::screenAt(preferred);
    if (target == nullptr)
        target = screen();
    QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    // Before the window is mapped no frame is known yet. Once it is drawn, none means that no
    // window manager frames it, and the client itself must fit.
    if (frame.isNull() && m_placement == Placement::Initial)
        frame = placement::EstimatedFrame;
    const QPoint at = placement::clientPosition(target->availableGeometry(), size(), frame,
                                                preferred, target->devicePixelRatio());
    if (at != geometry().topLeft())
        setGeometry(QRect(at, size()));
}

void Form1::paintEvent(QPaintEvent *event)
{
    // The window manager's frame is known once the window is on the screen; the first frame
    // drawn is the earliest moment to correct the estimate it was placed by.
    if (m_placement == Placement::Estimated) {
        m_placement = Placement::Settled;
        QMetaObject::invokeMethod(this, &Form1::placeOnScreen, Qt::QueuedConnection);
    }

    QPainter painter(this);
    painter.fillRect(rect(), QColor(colours::WindowBack));
    const QPixmap &picture = m_picture.forDevicePixelRatio(devicePixelRatioF());
    const qreal ratio = picture.devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        painter.drawPixmap(0, 0, picture);
        return;
    }
    // Only where no board button covers it: every button paints all of its own pixels. At the
    // start that is a strip beside the label, so the rest of the picture's pixels are not even
    // read, and the picture is not drawn through a region of several rectangles, which Qt's
    // raster engine splits over threads of its pool.
    QRegion uncovered =
        event->region() & QRect(QPoint(0, 0), picture.deviceIndependentSize().toSize());
    for (const ElementButton *button : m_buttons)
        if (button->isVisible())
            uncovered -= button->geometry();
    const int scale = int(ratio);
    for (const QRect &part : uncovered)
        painter.drawPixmap(part, picture, QRect(part.topLeft() * scale, part.size() * scale));
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    // Buttons outside a dialog take only Space; the board is played with Return as well. What
    // reaches here is a Return the focused button did not want.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto *button = qobject_cast<QAbstractButton *>(focusWidget())) {
            button->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
