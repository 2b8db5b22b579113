// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "periodictable.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <array>
#include <string_view>

namespace {

enum class Family {
    AlkaliMetal,
    AlkalineEarth,
    Transition,
    PostTransition,
    Metalloid,
    Nonmetal,
    Halogen,
    NobleGas,
    Lanthanide,
    Actinide,
};

struct FamilyStyle {
    Family family;
    QColor colour;
    std::string_view label; // UTF-8, as a Turkish classroom poster names the family
};

// Printed-poster colours: saturated enough to tell the families apart, light enough for black
// symbols on them.
constexpr std::array<FamilyStyle, 10> families{
    {
     {Family::AlkaliMetal, QColor(0xf2, 0x8a, 0x72), "Alkali metaller"},
     {Family::AlkalineEarth, QColor(0xf5, 0xc0, 0x5e), "Toprak alkali metaller"},
     {Family::Transition, QColor(0xf1, 0xa8, 0xb8), "Geçiş metalleri"},
     {Family::PostTransition, QColor(0xb5, 0xc3, 0xd3), "Geçiş sonrası metaller"},
     {Family::Metalloid, QColor(0xc8, 0xd5, 0x78), "Yarı metaller"},
     {Family::Nonmetal, QColor(0x92, 0xd8, 0x98), "Ametaller"},
     {Family::Halogen, QColor(0xf3, 0xe9, 0x82), "Halojenler"},
     {Family::NobleGas, QColor(0x98, 0xc4, 0xef), "Soy gazlar"},
     {Family::Lanthanide, QColor(0xcf, 0xae, 0xe8), "Lantanitler"},
     {Family::Actinide, QColor(0xe8, 0x9f, 0xcf), "Aktinitler"},
     }
};
static_assert(families.size() == size_t(Family::Actinide) + 1, "one style per family");
static_assert(
    [] {
        for (size_t i = 0; i < families.size(); ++i) {
            if (families[i].family != Family(i))
                return false;
        }
        return true;
    }(),
    "families are listed in the order of the enum, so a family indexes its style");

// Metals, then the rest, then the two rows set apart: four, three and three names.
constexpr std::array<int, 3> legendColumns{4, 3, 3};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QColor colourOf(Family family)
{
    return families[size_t(family)].colour;
}

// Symbols in order of atomic number, 1 to 118.
const QStringList symbols =
    QStringLiteral("H He Li Be B C N O F Ne Na Mg Al Si P S Cl Ar K Ca Sc Ti V Cr Mn Fe Co Ni Cu "
                   "Zn Ga Ge As Se "
                   "Br Kr Rb Sr Y Zr Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te I Xe Cs Ba La Ce Pr Nd Pm "
                   "Sm Eu Gd Tb "
                   "Dy Ho Er Tm Yb Lu Hf Ta W Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa U "
                   "Np Pu Am Cm "
                   "Bk Cf Es Fm Md No Lr Rf Db Sg Bh Hs Mt Ds Rg Cn Nh Fl Mc Lv Ts Og")
        .split(QLatin1Char(' '));

// Row 0..6 are the periods, rows 7 and 8 the lanthanides and actinides under groups 3 to 17.
struct Cell {
    int row;
    int column;
};

Cell cellOf(int z)
{
    if (z == 1)
        return {0, 0};
    if (z == 2)
        return {0, 17};
    // Periods 2 and 3: two s-block cells, then the p-block at the right edge.
    for (int period = 1, first = 3; period <= 2; ++period, first += 8) {
        if (z < first + 8)
            return {period, z - first < 2 ? z - first : z - first + 10};
    }
    if (z <= 36)
        return {3, z - 19};
    if (z <= 54)
        return {4, z - 37};
    // Periods 6 and 7: s-block, then the f-block lifted out, then groups 4 to 18.
    const int first = z <= 86 ? 55 : 87;
    const int period = z <= 86 ? 5 : 6;
    const int offset = z - first;
    if (offset < 2)
        return {period, offset};
    if (offset < 17)
        return {period + 2, offset};
    return {period, offset - 14};
}

Family familyOf(int z)
{
    if ((z >= 57 && z <= 71))
        return Family::Lanthanide;
    if (z >= 89 && z <= 103)
        return Family::Actinide;
    switch (z) {
    case 3:
    case 11:
    case 19:
    case 37:
    case 55:
    case 87:
        return Family::AlkaliMetal;
    case 4:
    case 12:
    case 20:
    case 38:
    case 56:
    case 88:
        return Family::AlkalineEarth;
    case 1:
    case 6:
    case 7:
    case 8:
    case 15:
    case 16:
    case 34:
        return Family::Nonmetal;
    case 5:
    case 14:
    case 32:
    case 33:
    case 51:
    case 52:
        return Family::Metalloid;
    case 9:
    case 17:
    case 35:
    case 53:
    case 85:
    case 117:
        return Family::Halogen;
    case 2:
    case 10:
    case 18:
    case 36:
    case 54:
    case 86:
    case 118:
        return Family::NobleGas;
    case 13:
    case 31:
    case 49:
    case 50:
    case 81:
    case 82:
    case 83:
    case 84:
    case 113:
    case 114:
    case 115:
    case 116:
        return Family::PostTransition;
    default:
        return Family::Transition;
    }
}

QFont posterFont(qreal size, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    // Unhinted outlines scale exactly with the painter, so the 2x picture is the same drawing.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace

PosterLayout paintPeriodicTable(QPainter *p, const QRectF &poster)
{
    PosterLayout layout;
    for (const FamilyStyle &family : families)
        layout.families.push_back({fromUtf8(family.label), {}});
    auto text = [&](PosterText::Kind kind, const QRectF &r, int flags, const QString &words) {
        QRectF box;
        p->drawText(r, flags, words, &box);
        layout.texts.push_back({kind, words, box});
    };

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setRenderHint(QPainter::TextAntialiasing);

    // Paper, lit from the window on the left.
    QLinearGradient paper(poster.topLeft(), poster.topRight());
    paper.setColorAt(0, QColor(0xfb, 0xf8, 0xf0));
    paper.setColorAt(1, QColor(0xe6, 0xe2, 0xd8));
    p->fillRect(poster, paper);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(0x5a, 0x55, 0x4c), 0.8));
    p->drawRect(poster.adjusted(0.4, 0.4, -0.4, -0.4));

    const qreal marginX = poster.width() * 0.018;
    const qreal top = poster.top() + poster.height() * 0.07;
    const qreal cellW = (poster.width() - 2 * marginX) / 18;
    const qreal cellH = (poster.bottom() - top - poster.height() * 0.03) / 9.35;
    const qreal fGap = cellH * 0.35;
    const qreal left = poster.left() + marginX;

    auto cellRect = [&](Cell c) {
        const qreal y = top + c.row * cellH + (c.row >= 7 ? fGap : 0);
        return QRectF(left + c.column * cellW, y, cellW, cellH).adjusted(0.35, 0.35, -0.35, -0.35);
    };

    // Group numbers over the columns, where the column's first element starts.
    p->setFont(posterFont(cellH * 0.26, false));
    p->setPen(QColor(0x6a, 0x64, 0x5a));
    for (int group = 1; group <= 18; ++group) {
        const int firstRow = group == 1 || group == 18 ? 0 : (group == 2 || group >= 13 ? 1 : 3);
        const QRectF first = cellRect({firstRow, group - 1});
        const QRectF r(first.left(), first.top() - cellH * 0.32, first.width(), cellH * 0.32);
        text(PosterText::Axis, r, Qt::AlignCenter, QString::number(group));
    }

    // Title and the family legend fill the hollow above the transition metals.
    const QRectF hollow(cellRect({0, 2}).left(), cellRect({0, 2}).top() - cellH * 0.25, cellW * 10,
                        cellH * 3);
    p->setPen(QColor(0x2c, 0x2a, 0x28));
    p->setFont(posterFont(cellH * 0.6, true));
    text(PosterText::Word, QRectF(hollow.left(), hollow.top(), hollow.width(), cellH * 0.9),
         Qt::AlignCenter, QStringLiteral("ELEMENTLERİN PERİYODİK TABLOSU"));
    // The columns are as wide as their longest name and share out what is left of the hollow,
    // so the long Turkish names never reach the cells on either side.
    const qreal legendTop = hollow.top() + cellH * 0.97;
    const qreal rowPitch = cellH * 0.46;
    const qreal swatch = cellH * 0.36;
    const qreal textIndent = swatch * 1.6;
    p->setFont(posterFont(cellH * 0.33, false));
    std::array<qreal, legendColumns.size()> columnWidths{};
    for (size_t column = 0, i = 0; column < legendColumns.size(); ++column) {
        for (int row = 0; row < legendColumns[column]; ++row, ++i) {
            const qreal width =
                p->boundingRect(QRectF(), Qt::AlignLeft, fromUtf8(families[i].label)).width();
            columnWidths[column] = std::max(columnWidths[column], textIndent + width);
        }
    }
    qreal used = 0;
    for (qreal width : columnWidths)
        used += width;
    const qreal spacing = (hollow.width() - used) / (legendColumns.size() + 1);
    qreal x = hollow.left() + spacing;
    for (size_t column = 0, i = 0; column < legendColumns.size(); ++column) {
        for (int row = 0; row < legendColumns[column]; ++row, ++i) {
            const qreal y = legendTop + row * rowPitch;
            p->setPen(QPen(QColor(0x55, 0x50, 0x48), 0.3));
            p->setBrush(families[i].colour);
            p->drawRect(QRectF(x, y + (rowPitch - swatch) / 2, swatch * 1.3, swatch));
            p->setPen(QColor(0x3a, 0x36, 0x30));
            text(PosterText::Word, QRectF(x + textIndent, y, columnWidths[column], rowPitch),
                 Qt::AlignLeft | Qt::AlignVCenter, fromUtf8(families[i].label));
        }
        x += columnWidths[column] + spacing;
    }

    const QFont numberFont = posterFont(cellH * 0.27, false);
    const QFont symbolFont = posterFont(cellH * 0.5, true);
    for (int z = 1; z <= 118; ++z) {
        const QRectF r = cellRect(cellOf(z));
        const Family family = familyOf(z);
        layout.cells.push_back(r);
        layout.families[size_t(family)].cells.push_back(r);
        QLinearGradient face(r.topLeft(), r.bottomLeft());
        const QColor base = colourOf(family);
        face.setColorAt(0, base.lighter(108));
        face.setColorAt(1, base.darker(104));
        p->setPen(QPen(QColor(0x4a, 0x44, 0x3c, 200), 0.3));
        p->setBrush(face);
        p->drawRect(r);
        p->setPen(QColor(0x30, 0x2c, 0x28));
        p->setFont(numberFont);
        text(PosterText::InCell, r.adjusted(cellW * 0.07, -cellH * 0.02, 0, 0),
             Qt::AlignLeft | Qt::AlignTop, QString::number(z));
        p->setPen(QColor(0x14, 0x12, 0x10));
        p->setFont(symbolFont);
        text(PosterText::InCell, r.adjusted(0, cellH * 0.2, 0, 0),
             Qt::AlignHCenter | Qt::AlignVCenter, symbols.at(z - 1));
    }

    // The gaps the f-block was lifted out of, and the labels of its two rows.
    p->setFont(numberFont);
    const std::array<std::pair<int, const char *>, 2> gaps{
        {{5, "57-71"}, {6, "89-103"}}
    };
    for (const auto &[row, numbers] : gaps) {
        const QRectF r = cellRect({row, 2});
        layout.cells.push_back(r);
        p->setPen(QPen(QColor(0x4a, 0x44, 0x3c, 200), 0.3));
        p->setBrush(colourOf(row == 5 ? Family::Lanthanide : Family::Actinide).lighter(112));
        p->drawRect(r);
        p->setPen(QColor(0x30, 0x2c, 0x28));
        text(PosterText::InCell, r, Qt::AlignCenter, QString::fromLatin1(numbers));
    }
    // Set flush right against their rows, clear of the first cell.
    p->setFont(posterFont(cellH * 0.33, false));
    p->setPen(QColor(0x4a, 0x44, 0x3c));
    for (const auto &[row, family] : {
             std::pair{7, Family::Lanthanide},
             {8, Family::Actinide  }
    }) {
        const QRectF first = cellRect({row, 2});
        text(PosterText::Word,
             QRectF(left, first.top(), first.left() - cellW * 0.3 - left, first.height()),
             Qt::AlignRight | Qt::AlignVCenter, fromUtf8(families[size_t(family)].label));
    }

    // Period numbers down the left margin.
    p->setFont(posterFont(cellH * 0.28, false));
    p->setPen(QColor(0x6a, 0x64, 0x5a));
    for (int period = 0; period < 7; ++period) {
        const QRectF r = cellRect({period, 0});
        text(PosterText::Axis, QRectF(poster.left(), r.top(), marginX, r.height()), Qt::AlignCenter,
             QString::number(period + 1));
    }

    // The faintest sheen across the laminated sheet: strong enough to read as plastic, too weak
    // to make the cells under it look paler than their family.
    QLinearGradient sheen(poster.topLeft(), poster.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.3, QColor(255, 255, 255, 0));
    sheen.setColorAt(0.45, QColor(255, 255, 255, 10));
    sheen.setColorAt(0.6, QColor(255, 255, 255, 0));
    p->fillRect(poster, sheen);
    p->restore();
    return layout;
}
