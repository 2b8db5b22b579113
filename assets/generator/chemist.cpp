// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "chemist.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Paints a portrait in layers from back to front: backdrop, neck and clothes, hair, face, then
// fringe and glasses, with later layers covering edges the earlier ones leave. Shapes are placed
// by fixed coordinates in a space of ChemistSize, 104 by 123 units, and the head is built round
// the axis x = 52. The colours below are shared between parts, so changing one shifts neck, ears
// and face, or hair and fringe, together.
const QColor skinLight(0xf3, 0xcd, 0xae);
const QColor skinMid(0xe0, 0xa8, 0x85);
const QColor skinDark(0xb7, 0x7d, 0x5e);
const QColor hairLight(0x8a, 0x4b, 0x2a);
const QColor hairDark(0x3b, 0x1d, 0x10);

// Maps x to 2 * axis - x and leaves y alone, because the scale acts on a point before the
// translation does. With the axis at 52, x = 40 lands on 64.
QPainterPath mirrored(const QPainterPath &half, qreal axis)
{
    QTransform t;
    t.translate(2 * axis, 0);
    t.scale(-1, 1);
    return t.map(half);
}

void paintBackground(QPainter *p)
{
    const QRectF all(QPointF(0, 0), ChemistSize);
    // The bottom right corner lies about 105 units from this centre, past the radius of 90; the
    // gradient pads there with its last, darkest colour.
    QRadialGradient studio(QPointF(40, 40), 90);
    studio.setColorAt(0, QColor(0x9c, 0xb3, 0xc0));
    studio.setColorAt(0.55, QColor(0x5f, 0x78, 0x8a));
    studio.setColorAt(1, QColor(0x26, 0x32, 0x3e));
    p->fillRect(all, studio);
    // A blurred hint of the laboratory behind: shelves and a bottle, out of focus.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(255, 255, 255, 18));
    p->drawRoundedRect(QRectF(72, 20, 40, 6), 3, 3);
    p->drawRoundedRect(QRectF(-6, 34, 30, 5), 2.5, 2.5);
    QRadialGradient bokeh(QPointF(88, 12), 9);
    bokeh.setColorAt(0, QColor(0xff, 0xe8, 0xb0, 70));
    bokeh.setColorAt(1, QColor(0xff, 0xe8, 0xb0, 0));
    p->setBrush(bokeh);
    p->drawEllipse(QPointF(88, 12), 9, 9);
    QRadialGradient bottle(QPointF(12, 22), 8);
    bottle.setColorAt(0, QColor(0x60, 0xc0, 0xa0, 60));
    bottle.setColorAt(1, QColor(0x60, 0xc0, 0xa0, 0));
    p->setBrush(bottle);
    p->drawEllipse(QPointF(12, 22), 8, 10);
}

void paintBody(QPainter *p)
{
    // Neck, shadowed under the chin.
    QPainterPath neck;
    // Starts at y = 74, above the chin at 84, and ends at 98, under the coat, so both cut ends are
    // hidden by what is painted later.
    neck.moveTo(43, 74);
    neck.lineTo(61, 74);
    neck.cubicTo(61, 86, 63, 92, 66, 98);
    neck.lineTo(38, 98);
    neck.cubicTo(41, 92, 43, 86, 43, 74);
    QLinearGradient neckShade(0, 78, 0, 96);
    neckShade.setColorAt(0, skinDark.darker(125));
    neckShade.setColorAt(0.5, skinMid);
    neckShade.setColorAt(1, skinMid.darker(110));
    p->setPen(Qt::NoPen);
    p->setBrush(neckShade);
    p->drawPath(neck);
    QRadialGradient chinShadow(QPointF(52, 80), 12);
    chinShadow.setColorAt(0, QColor(0x50, 0x28, 0x18, 120));
    chinShadow.setColorAt(1, QColor(0x50, 0x28, 0x18, 0));
    // The clip keeps the shadow on the neck, and the restore lifts it again; otherwise the shirt
    // and coat would be cut to the neck's outline too.
    p->save();
    p->setClipPath(neck, Qt::IntersectClip);
    p->setBrush(chinShadow);
    p->drawEllipse(QPointF(52, 80), 12, 8);
    p->restore();

    // Shirt in the opening of the coat.
    QPainterPath shirt;
    // Wider than what will be seen: the coat's inner edges, painted later, run from x = 38 and 66
    // at y = 91 to 49 and 55 at the bottom, and cover the sides.
    shirt.moveTo(34, 96);
    shirt.lineTo(70, 96);
    shirt.lineTo(62, 123);
    shirt.lineTo(42, 123);
    shirt.closeSubpath();
    QLinearGradient shirtShade(0, 92, 0, 123);
    shirtShade.setColorAt(0, QColor(0x8f, 0xb4, 0xdc));
    shirtShade.setColorAt(1, QColor(0x5d, 0x82, 0xb0));
    p->setBrush(shirtShade);
    p->drawPath(shirt);
    // Shirt collar points.
    QPainterPath collar;
    collar.moveTo(40, 92);
    collar.lineTo(52, 104);
    collar.lineTo(45, 109);
    collar.lineTo(36, 97);
    collar.closeSubpath();
    // The left half reaches the axis at (52, 104), so the two halves meet in that point, and the
    // united path is filled and stroked in one call.
    const QPainterPath collarBoth = collar.united(mirrored(collar, 52));
    p->setBrush(QColor(0xb4, 0xcf, 0xec));
    p->setPen(QPen(QColor(0x4a, 0x6a, 0x92), 0.5));
    p->drawPath(collarBoth);
    // Buttons down the placket.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0xe8, 0xee, 0xf4));
    p->drawEllipse(QPointF(52, 111), 0.9, 0.9);
    p->drawEllipse(QPointF(52, 119), 0.9, 0.9);

    // Lab coat: shoulders and the two fronts, open over the shirt.
    QPainterPath coatHalf;
    // Starts at x = -2, and its mirror image ends at 106, so the outline along the sides falls
    // outside the 104 units of the canvas.
    coatHalf.moveTo(-2, 123);
    coatHalf.lineTo(-2, 110);
    coatHalf.cubicTo(2, 100, 16, 95, 32, 92);
    coatHalf.lineTo(38, 91);
    coatHalf.lineTo(49, 123);
    coatHalf.closeSubpath();
    const QPainterPath coat = coatHalf.united(mirrored(coatHalf, 52));
    QLinearGradient coatShade(0, 0, ChemistSize.width(), 0);
    coatShade.setColorAt(0, QColor(0xd8, 0xdd, 0xe2));
    coatShade.setColorAt(0.35, QColor(0xf6, 0xf7, 0xf8));
    coatShade.setColorAt(0.7, QColor(0xe2, 0xe6, 0xea));
    coatShade.setColorAt(1, QColor(0xa8, 0xb0, 0xb8));
    p->setBrush(coatShade);
    p->setPen(QPen(QColor(0x8e, 0x96, 0x9e), 0.5));
    p->drawPath(coat);

    // Lapels folded back, with their shadow on the coat.
    QPainterPath lapel;
    lapel.moveTo(37, 91);
    lapel.lineTo(30, 100);
    lapel.lineTo(36, 104);
    lapel.lineTo(33, 108);
    lapel.lineTo(47, 123);
    lapel.closeSubpath();
    for (const QPainterPath &side : {lapel, mirrored(lapel, 52)}) {
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0, 0, 0, 35));
        // Shifted after the mirroring, so both lapels throw their shadow to the lower right. The
        // pen is cleared at the top of the loop because the first lapel leaves its outline pen
        // set.
        p->drawPath(side.translated(1.2, 1.0));
        p->setBrush(QColor(0xfa, 0xfb, 0xfc));
        p->setPen(QPen(QColor(0x9a, 0xa2, 0xaa), 0.5));
        p->drawPath(side);
    }
    // Breast pocket with a pen clipped in it.
    p->setPen(QPen(QColor(0xa0, 0xa8, 0xb0), 0.5));
    p->setBrush(Qt::NoBrush);
    p->drawLine(QPointF(70, 112), QPointF(84, 111));
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x1d, 0x4f, 0x9a));
    p->drawRoundedRect(QRectF(75, 104, 2.2, 9), 1, 1);
    p->setBrush(QColor(0xc8, 0xcc, 0xd0));
    p->drawRect(QRectF(75.6, 105, 0.9, 6));
}

QPainterPath faceOutline()
{
    // Spans x = 33 to 71, which is 19 units either side of 52, the axis that mirrored() is given
    // for the brows and the locks. The last curve ends where the first began, so the path is
    // closed.
    QPainterPath face;
    face.moveTo(52, 31);
    face.cubicTo(40, 31, 33, 40, 33, 54);
    face.cubicTo(33, 64, 36, 73, 42, 79);
    face.cubicTo(46, 83, 49, 84, 52, 84);
    face.cubicTo(55, 84, 58, 83, 62, 79);
    face.cubicTo(68, 73, 71, 64, 71, 54);
    face.cubicTo(71, 40, 64, 31, 52, 31);
    return face;
}

QPainterPath fringePath()
{
    // Used twice by paintHead(), shifted as a shadow on the forehead and in place as the hair
    // itself; both must come from the same curve to fit.
    QPainterPath fringe;
    fringe.moveTo(29, 52);
    fringe.cubicTo(27, 30, 40, 20, 54, 21);
    fringe.cubicTo(68, 22, 78, 32, 76, 52);
    fringe.cubicTo(74, 44, 71, 40, 67, 38);
    fringe.cubicTo(60, 42, 48, 42, 40, 37);
    fringe.cubicTo(35, 41, 32, 46, 29, 52);
    return fringe;
}

void paintHead(QPainter *p)
{
    // Hair behind the head: a bob that falls to the jaw.
    QPainterPath back;
    // Painted after the body, so it covers the neck down to y = 85 between the two tips; the face
    // then fills that gap to the chin at 84.
    back.moveTo(52, 18);
    back.cubicTo(30, 18, 24, 36, 26, 56);
    back.cubicTo(27, 70, 27, 82, 31, 88);
    back.quadTo(36, 91, 41, 85);
    back.lineTo(63, 85);
    back.quadTo(68, 91, 73, 88);
    back.cubicTo(77, 82, 77, 70, 78, 56);
    back.cubicTo(80, 36, 74, 18, 52, 18);
    QLinearGradient hairShade(0, 18, 0, 86);
    hairShade.setColorAt(0, hairLight);
    hairShade.setColorAt(1, hairDark);
    p->setPen(Qt::NoPen);
    p->setBrush(hairShade);
    p->drawPath(back);
    // Locks falling down the sides.
    p->setBrush(Qt::NoBrush);
    // The dark line goes on both sides, but the light one beside it on the left alone, where the
    // light comes from. The dark pen is set anew each turn since the light one replaces it.
    for (int i = 0; i < 4; ++i) {
        QPainterPath lock;
        lock.moveTo(30 + i * 1.2, 40 + i * 3);
        lock.cubicTo(27 + i, 60, 29 + i, 74, 33 + i * 0.8, 86);
        p->setPen(QPen(QColor(0x2a, 0x12, 0x08, 90), 0.6));
        p->drawPath(lock);
        p->drawPath(mirrored(lock, 52));
        p->setPen(QPen(QColor(0xb0, 0x68, 0x3a, 70), 0.5));
        p->drawPath(lock.translated(1.1, 0));
    }
    p->setPen(Qt::NoPen);

    // Ears.
    p->setBrush(skinMid);
    // The ears reach inward to x = 36.7 and 67.3, under the face, whose outline is painted next
    // and leaves just their outer parts showing.
    p->drawEllipse(QPointF(33.5, 58), 3.2, 5.5);
    p->drawEllipse(QPointF(70.5, 58), 3.2, 5.5);

    const QPainterPath face = faceOutline();
    QRadialGradient skin(QPointF(47, 52), 30);
    skin.setColorAt(0, skinLight);
    skin.setColorAt(0.6, skinMid);
    skin.setColorAt(1, skinDark);
    p->setBrush(skin);
    p->drawPath(face);

    p->save();
    p->setClipPath(face);
    // Cheeks and the shadow side of the face, the light coming from the upper left.
    QRadialGradient blush(QPointF(41, 68), 6);
    blush.setColorAt(0, QColor(0xe8, 0x80, 0x70, 70));
    blush.setColorAt(1, QColor(0xe8, 0x80, 0x70, 0));
    p->setBrush(blush);
    p->drawEllipse(QPointF(41, 68), 6, 6);
    blush.setCenter(QPointF(63, 68));
    // Moving the centre leaves the focal point behind, at the first cheek 22 units away and
    // outside the radius of 6, so it has to be moved as well.
    blush.setFocalPoint(QPointF(63, 68));
    p->setBrush(blush);
    p->drawEllipse(QPointF(63, 68), 6, 6);
    // The face rounds away at its edges...
    p->setBrush(Qt::NoBrush);
    // The stroke is centred on the outline and the clip cuts off its outer half, which leaves a
    // soft band 1.75 units wide inside the face.
    p->setPen(QPen(QColor(0x80, 0x48, 0x30, 55), 3.5));
    p->drawPath(face);
    // ...and the fringe shades the forehead.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x70, 0x38, 0x20, 70));
    p->drawPath(fringePath().translated(0.6, 2.2));
    QLinearGradient side(58, 0, 73, 0);
    side.setColorAt(0, QColor(0x60, 0x30, 0x20, 0));
    side.setColorAt(1, QColor(0x60, 0x30, 0x20, 80));
    p->fillRect(QRectF(40, 30, 40, 60), side);
    p->restore();

    // Eyes.
    for (qreal cx : {44.0, 60.0}) {
        QPainterPath eye;
        eye.moveTo(cx - 4.6, 57);
        eye.cubicTo(cx - 2.5, 54.2, cx + 2.5, 54.2, cx + 4.6, 57);
        eye.cubicTo(cx + 2.5, 59.0, cx - 2.5, 59.0, cx - 4.6, 57);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0xf4, 0xf0, 0xea));
        p->drawPath(eye);
        p->save();
        // The iris spans y = 54.4 to 59.2 while the eye is open from about 54.9 to 58.5 at its
        // middle; the clip lets the lids cut it.
        p->setClipPath(eye);
        QRadialGradient iris(QPointF(cx, 56.8), 2.4);
        iris.setColorAt(0, QColor(0x6a, 0x8f, 0x4e));
        iris.setColorAt(0.7, QColor(0x4a, 0x62, 0x34));
        iris.setColorAt(1, QColor(0x2a, 0x30, 0x1c));
        p->setBrush(iris);
        p->drawEllipse(QPointF(cx, 56.8), 2.4, 2.4);
        p->setBrush(QColor(0x12, 0x10, 0x0e));
        p->drawEllipse(QPointF(cx, 56.8), 1.0, 1.0);
        // The lid's shadow across the top of the eyeball.
        p->setBrush(QColor(0x80, 0x50, 0x40, 70));
        p->drawRect(QRectF(cx - 5, 54, 10, 1.4));
        p->restore();
        p->setBrush(QColor(255, 255, 255, 230));
        p->drawEllipse(QPointF(cx - 0.8, 56.0), 0.55, 0.55);
        // Upper lid line and lashes.
        QPainterPath lid;
        lid.moveTo(cx - 4.9, 57.2);
        lid.cubicTo(cx - 2.5, 53.9, cx + 2.5, 53.9, cx + 5.0, 56.6);
        p->setBrush(Qt::NoBrush);
        p->setPen(QPen(QColor(0x2a, 0x18, 0x10), 0.8, Qt::SolidLine, Qt::RoundCap));
        p->drawPath(lid);
        // Crease above.
        QPainterPath crease;
        crease.moveTo(cx - 4, 54.4);
        crease.cubicTo(cx - 2, 52.6, cx + 2, 52.6, cx + 4.2, 54.2);
        p->setPen(QPen(QColor(0x9a, 0x60, 0x48, 120), 0.5));
        p->drawPath(crease);
    }

    // Eyebrows, a little arched.
    p->setPen(QPen(hairDark, 1.3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath brow;
    brow.moveTo(38.5, 51.5);
    brow.cubicTo(41, 49.3, 45, 49.0, 48.5, 50.4);
    p->drawPath(brow);
    p->drawPath(mirrored(brow, 52));

    // Nose: a shadow on the right of the bridge and the tip.
    QPainterPath bridge;
    bridge.moveTo(53.5, 58);
    bridge.cubicTo(54.5, 62, 56, 65, 55.5, 67.5);
    p->setPen(QPen(QColor(0x9a, 0x5e, 0x44, 120), 0.9, Qt::SolidLine, Qt::RoundCap));
    p->drawPath(bridge);
    p->setPen(QPen(QColor(0x8a, 0x50, 0x3a, 160), 0.7, Qt::SolidLine, Qt::RoundCap));
    QPainterPath nostrils;
    nostrils.moveTo(48.8, 67.8);
    nostrils.cubicTo(50, 69, 51, 68.6, 52, 69);
    nostrils.cubicTo(53, 68.6, 54, 69, 55.2, 67.8);
    p->drawPath(nostrils);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(255, 240, 225, 90));
    p->drawEllipse(QPointF(51.3, 65.8), 1.4, 1.2);

    // Mouth, a small smile.
    QPainterPath upper;
    upper.moveTo(46.5, 74.3);
    upper.cubicTo(49, 73.0, 51, 73.4, 52, 73.8);
    upper.cubicTo(53, 73.4, 55, 73.0, 57.5, 74.3);
    upper.cubicTo(55, 75.0, 49, 75.0, 46.5, 74.3);
    QPainterPath lower;
    lower.moveTo(47.2, 74.6);
    lower.cubicTo(49, 77.8, 55, 77.8, 56.8, 74.6);
    lower.cubicTo(54, 75.4, 50, 75.4, 47.2, 74.6);
    p->setBrush(QColor(0xb8, 0x5a, 0x55));
    p->drawPath(upper);
    p->setBrush(QColor(0xc9, 0x6c, 0x64));
    p->drawPath(lower);
    p->setPen(QPen(QColor(0x6e, 0x30, 0x2c), 0.5, Qt::SolidLine, Qt::RoundCap));
    p->setBrush(Qt::NoBrush);
    QPainterPath line;
    // Covers the seam: at the middle the upper lip ends near y = 74.8 and the lower begins near
    // 75.2, and this line runs at about 74.95 with a width of 0.5.
    line.moveTo(46.3, 74.2);
    line.cubicTo(49, 75.2, 55, 75.2, 57.7, 74.2);
    p->drawPath(line);

    // Fringe swept to the right, over the forehead.
    const QPainterPath fringe = fringePath();
    QLinearGradient fringeShade(30, 20, 70, 50);
    fringeShade.setColorAt(0, hairLight.lighter(115));
    fringeShade.setColorAt(1, hairDark);
    p->setPen(Qt::NoPen);
    p->setBrush(fringeShade);
    p->drawPath(fringe);
    // The studio light's sheen across the crown.
    p->save();
    // Without the clip the sheen would spill past the hair; intersecting keeps whatever clip is
    // already in force.
    p->setClipPath(fringe, Qt::IntersectClip);
    QRadialGradient sheen(QPointF(44, 26), 14);
    sheen.setColorAt(0, QColor(0xf0, 0xb0, 0x80, 110));
    sheen.setColorAt(1, QColor(0xf0, 0xb0, 0x80, 0));
    p->setBrush(sheen);
    p->drawEllipse(QPointF(44, 26), 16, 7);
    p->restore();
    // Strands catching the light.
    p->setPen(QPen(QColor(0xc0, 0x7a, 0x4a, 110), 0.6, Qt::SolidLine, Qt::RoundCap));
    // The strands start 4 units apart and end 2.5 apart, from x = 58 to 68, so they draw together
    // in the direction of the sweep.
    for (int i = 0; i < 5; ++i) {
        QPainterPath strand;
        strand.moveTo(36 + i * 4, 25 + i * 0.4);
        strand.cubicTo(42 + i * 4, 26, 50 + i * 3, 32, 58 + i * 2.5, 39);
        p->drawPath(strand);
    }

    // Safety glasses pushed up onto the hair.
    QPainterPath lens;
    lens.moveTo(34, 33);
    lens.cubicTo(42, 28, 62, 28, 70, 33);
    lens.cubicTo(70, 38, 66, 40, 60, 39);
    lens.cubicTo(56, 38.5, 54, 37, 52, 37);
    lens.cubicTo(50, 37, 48, 38.5, 44, 39);
    lens.cubicTo(38, 40, 34, 38, 34, 33);
    p->setBrush(QColor(0xc8, 0xe4, 0xf0, 120));
    p->setPen(QPen(QColor(0x30, 0x40, 0x48, 200), 0.8));
    p->drawPath(lens);
    p->setPen(QPen(QColor(255, 255, 255, 180), 0.8, Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(39, 32.5), QPointF(45, 31));
    p->drawLine(QPointF(58, 31), QPointF(63, 32));
    p->setPen(QPen(QColor(0x20, 0x2a, 0x30), 1.4, Qt::SolidLine, Qt::RoundCap));
    p->drawLine(QPointF(34, 33.5), QPointF(29, 37));
    p->drawLine(QPointF(70, 33.5), QPointF(75, 37));
}

void paintVignette(QPainter *p)
{
    // Clear out to 0.55 of the radius, about 43 units. The top left corner is 77.9 units away, so
    // it gets nearly the full alpha of 110.
    QRadialGradient vignette(QPointF(52, 58), 78);
    vignette.setColorAt(0.55, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 110));
    p->fillRect(QRectF(QPointF(0, 0), ChemistSize), vignette);
}

} // namespace

// The order of the calls is the order of depth, and the vignette comes last so that it darkens
// figure and backdrop alike. No scale is set here: the painter must already work in units of
// ChemistSize.
void paintChemist(QPainter *painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    // Soft shadow of the figure on the backdrop.
    QRadialGradient shadow(QPointF(60, 70), 45);
    shadow.setColorAt(0, QColor(0, 0, 0, 60));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter->fillRect(QRectF(QPointF(0, 0), ChemistSize), shadow);
    paintBody(painter);
    paintHead(painter);
    paintVignette(painter);
    painter->restore();
}
