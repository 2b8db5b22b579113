// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "laboratory.h"

#include "periodictable.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {

// The bench top, where every piece of glassware stands.
constexpr qreal benchTop = 212;
// The feet of the glassware rest here, six units in front of the bench top's back edge at 212 and
// four behind its front edge at 222. paintLaboratoryForeground() also mirrors the pieces about
// this line, so a vessel that ended elsewhere would come apart from its reflection.
constexpr qreal standLine = 218;
// The horizontal lines must stay in rising order, since paintBench() takes their differences as
// heights: 212 to 222 is the top surface, 222 to 228 its front edge, 228 to 300 the cabinets, and
// from 300 down the floor.
constexpr qreal benchFront = 222;
constexpr qreal cabinetTop = 228;
constexpr qreal floorTop = 300;

// Frame, sky, sash bars and sill are derived from this rectangle, but the heights of the roofs,
// the trees, the clouds and the plant's x are plain coordinates in paintWindow(). Moving the
// window means moving those by hand.
const QRectF window(8, 18, 54, 132);
constexpr QRectF poster = LaboratoryPoster;

// Draws an ellipse by squeezing a circle: gradient and shape are both round with radius rx, and
// the painter's vertical scale of ry / rx flattens them together, so the fade reaches zero exactly
// at the rim. rx must not be zero, because it divides.
void paintSoftShadow(QPainter *p, const QPointF &centre, qreal rx, qreal ry, int alpha = 110)
{
    QRadialGradient g(centre, rx);
    g.setColorAt(0, QColor(0, 0, 0, alpha));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p->save();
    // Moving to the centre, scaling and moving back keeps the centre where it is. With centre y
    // 218, rx 30 and ry 3.5, a point 30 below the centre lands 3.5 below it, at 221.5.
    p->translate(centre);
    p->scale(1, ry / rx);
    p->translate(-centre);
    p->setPen(Qt::NoPen);
    p->setBrush(g);
    p->drawEllipse(centre, rx, rx);
    p->restore();
}

// Transparent glass with an optional liquid: tint, liquid shaded as a cylinder, rim and
// reflections. The body path is the outline of the vessel.
void paintGlass(QPainter *p, const QPainterPath &body, qreal level, const QColor &liquid)
{
    // The outline's bounding box carries the shading, so the gradients follow any vessel. level is
    // a y coordinate in the same units as the outline, not a fraction: a smaller value means a
    // fuller vessel.
    const QRectF box = body.boundingRect();
    p->save();
    p->setPen(Qt::NoPen);
    p->fillPath(body, QColor(0xdc, 0xec, 0xf2, 70));
    // Intersecting keeps a clip that the caller has already set. The glass doors and the
    // reflection on the bench both draw through here under a clip of their own, and replacing it
    // would let the glass spill out of the pane or the strip.
    p->setClipPath(body, Qt::IntersectClip);
    // A vessel stays empty when the colour is an invalid QColor or when the level lies at or below
    // the bottom of the outline.
    if (liquid.isValid() && level < box.bottom()) {
        // Dark at both sides and lightest a little left of the middle, which makes the flat fill
        // look round. The rectangles below are as wide as the box; the clip cuts them to the
        // vessel's shape.
        QLinearGradient across(box.left(), 0, box.right(), 0);
        QColor edge = liquid.darker(150);
        edge.setAlpha(235);
        QColor mid = liquid;
        mid.setAlpha(215);
        QColor light = liquid.lighter(135);
        light.setAlpha(215);
        across.setColorAt(0, edge);
        across.setColorAt(0.3, mid);
        across.setColorAt(0.45, light);
        across.setColorAt(0.7, mid);
        across.setColorAt(1, edge);
        p->fillRect(QRectF(box.left(), level, box.width(), box.bottom() - level), across);
        QLinearGradient depth(0, level, 0, box.bottom());
        depth.setColorAt(0, QColor(255, 255, 255, 0));
        depth.setColorAt(1, QColor(0, 0, 0, 60));
        p->fillRect(QRectF(box.left(), level, box.width(), box.bottom() - level), depth);
        QColor surface = liquid.lighter(160);
        surface.setAlpha(230);
        // The liquid's surface is a lighter strip from 0.4 above the level to 0.8 below it,
        // painted last so that neither gradient dulls it.
        p->fillRect(QRectF(box.left(), level - 0.4, box.width(), 1.2), surface);
    }
    // Reflections of the window: a broad soft band on the left, a thin bright line on the right.
    QLinearGradient band(box.left(), 0, box.right(), 0);
    // The stops are fractions of the vessel's width, so a thin tube and a wide beaker get the same
    // pattern. Outside the first and last stop the gradient continues their colour, which is fully
    // transparent.
    band.setColorAt(0.08, QColor(255, 255, 255, 0));
    band.setColorAt(0.18, QColor(255, 255, 255, 150));
    band.setColorAt(0.3, QColor(255, 255, 255, 0));
    band.setColorAt(0.82, QColor(255, 255, 255, 0));
    band.setColorAt(0.87, QColor(255, 255, 255, 90));
    band.setColorAt(0.9, QColor(255, 255, 255, 0));
    p->fillRect(box, band);
    // The clip has to go before the outline is stroked, or the outer half of the line would be cut
    // away along the whole edge.
    p->restore();
    p->save();
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(0x34, 0x4c, 0x58, 190), 0.8));
    p->drawPath(body);
    p->setPen(QPen(QColor(255, 255, 255, 110), 0.5));
    p->drawPath(body.translated(0.6, 0.3));
    p->restore();
}

// The rim overhangs the opening by 1.2 on each side and lies across y, from 1 above to 1.4 below.
// For an opening from 38.5 to 45.5 at y 110 it covers 37.3 to 46.7 and 109 to 111.4. Callers pass
// the edges of the neck, so they change together with the outline.
void paintRim(QPainter *p, qreal left, qreal right, qreal y)
{
    p->save();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0xe8, 0xf4, 0xf8, 170));
    p->drawRoundedRect(QRectF(left - 1.2, y - 1, right - left + 2.4, 2.4), 1.2, 1.2);
    p->setPen(QPen(QColor(0x34, 0x4c, 0x58, 180), 0.6));
    p->setBrush(Qt::NoBrush);
    p->drawRoundedRect(QRectF(left - 1.2, y - 1, right - left + 2.4, 2.4), 1.2, 1.2);
    p->restore();
}

// count marks split the height into count + 1 equal parts, so no mark falls on top or bottom. From
// 196 to 214 with three marks the step is 4.5, giving 209.5, 205 and 200.5. Counted from below,
// every second mark is the longer one.
void paintGraduations(QPainter *p, qreal x, qreal top, qreal bottom, int count)
{
    p->save();
    p->setPen(QPen(QColor(0xf8, 0xfc, 0xff, 200), 0.5));
    for (int i = 1; i <= count; ++i) {
        const qreal y = bottom - (bottom - top) * i / (count + 1);
        p->drawLine(QPointF(x, y), QPointF(x + (i % 2 ? 2.5 : 4.5), y));
    }
    p->restore();
}

// neck and base are full widths centred on cx. The neck takes the upper 30 percent of the height,
// and the sides then slope out to the rounded corners. With cx 115 and neck 11 the opening runs
// from 109.5 to 120.5, the very numbers paintGlassware() gives to paintRim().
QPainterPath erlenmeyer(qreal cx, qreal top, qreal bottom, qreal neck, qreal base)
{
    const qreal neckBottom = top + (bottom - top) * 0.3;
    QPainterPath path;
    path.moveTo(cx - neck / 2, top);
    path.lineTo(cx - neck / 2, neckBottom);
    path.lineTo(cx - base / 2 + 2, bottom - 3);
    path.quadTo(cx - base / 2, bottom, cx - base / 2 + 4, bottom);
    path.lineTo(cx + base / 2 - 4, bottom);
    path.quadTo(cx + base / 2, bottom, cx + base / 2 - 2, bottom - 3);
    path.lineTo(cx + neck / 2, neckBottom);
    path.lineTo(cx + neck / 2, top);
    path.closeSubpath();
    return path;
}

// top is where the neck opens, and it must lie above the ball for a neck to show.
QPainterPath roundBottom(const QPointF &centre, qreal radius, qreal top, qreal neck)
{
    QPainterPath ball;
    ball.addEllipse(centre, radius, radius);
    QPainterPath neckPath;
    // The neck reaches down to the ball's centre, so the two shapes overlap well and the union
    // leaves one outline. Added without uniting, their edges would be stroked as lines across the
    // inside of the glass.
    neckPath.addRect(QRectF(centre.x() - neck / 2, top, neck, centre.y() - top));
    return ball.united(neckPath).simplified();
}

// Only the left side has a lip, flaring out by two units like a spout; the right wall goes
// straight up. That is why callers start the rim 1.5 left of the beaker: 316.5 for a beaker whose
// left is 318.
QPainterPath beaker(qreal left, qreal top, qreal right, qreal bottom)
{
    QPainterPath path;
    path.moveTo(left - 2, top);
    path.quadTo(left, top, left, top + 2);
    path.lineTo(left, bottom - 2);
    path.quadTo(left, bottom, left + 2, bottom);
    path.lineTo(right - 2, bottom);
    path.quadTo(right, bottom, right, bottom - 2);
    path.lineTo(right, top);
    path.closeSubpath();
    return path;
}

QPainterPath tube(qreal left, qreal top, qreal width, qreal bottom)
{
    QPainterPath path;
    path.moveTo(left, top);
    path.lineTo(left, bottom - width / 2);
    // The straight side stops half a width above the bottom, just where this arc begins. Qt counts
    // angles anticlockwise from three o'clock, so 180 degrees from the left point passes through
    // the bottom to the right side. A tube 7 wide ending at 212 curves from 208.5 down.
    path.arcTo(QRectF(left, bottom - width, width, width), 180, 180);
    path.lineTo(left + width, top);
    path.closeSubpath();
    return path;
}

// Layers go from back to front: wall, daylight, ceiling shadow, then the opaque tiles. The tiles
// hide the daylight beneath them and so get a light of their own at the end.
void paintWall(QPainter *p)
{
    QLinearGradient wall(0, 0, 0, benchTop);
    wall.setColorAt(0, QColor(0xa9, 0xbd, 0xb8));
    wall.setColorAt(1, QColor(0xcf, 0xdc, 0xd4));
    p->fillRect(QRectF(0, 0, LaboratorySize.width(), benchTop), wall);
    // Daylight from the window spreads across the left of the wall.
    QRadialGradient daylight(QPointF(40, 90), 360);
    // The centre lies near the window's middle and the light has faded to nothing 360 units away,
    // which at that height is x = 400.
    daylight.setColorAt(0, QColor(0xff, 0xf4, 0xd8, 150));
    daylight.setColorAt(0.5, QColor(0xff, 0xf4, 0xd8, 40));
    daylight.setColorAt(1, QColor(0xff, 0xf4, 0xd8, 0));
    p->fillRect(QRectF(0, 0, LaboratorySize.width(), benchTop), daylight);
    // The ceiling's shadow along the top edge.
    QLinearGradient ceiling(0, 0, 0, 24);
    ceiling.setColorAt(0, QColor(0x20, 0x28, 0x2a, 120));
    ceiling.setColorAt(1, QColor(0x20, 0x28, 0x2a, 0));
    p->fillRect(QRectF(0, 0, LaboratorySize.width(), 24), ceiling);

    // Tiled splashback behind the bench.
    const QRectF tiles(0, 178, LaboratorySize.width(), benchTop - 178);
    QLinearGradient tile(0, tiles.top(), 0, tiles.bottom());
    tile.setColorAt(0, QColor(0xee, 0xf2, 0xf0));
    tile.setColorAt(1, QColor(0xd2, 0xda, 0xd8));
    p->fillRect(tiles, tile);
    // The trim runs from 176 to 178.5 and so covers the upper edge of the tiles, which begin at
    // 178.
    p->fillRect(QRectF(0, 176, LaboratorySize.width(), 2.5), QColor(0x8e, 0x9a, 0x98));
    p->setPen(QPen(QColor(0xa8, 0xb4, 0xb2), 0.6));
    // Joints fall at 189, 200 and 211, since the tiles end at the bench top, 212.
    for (qreal y = tiles.top() + 11; y < tiles.bottom(); y += 11)
        p->drawLine(QPointF(0, y), QPointF(LaboratorySize.width(), y));
    // Four rows start at 178, 189, 200 and 211. Odd rows are shifted by 8, half a tile, as bricks
    // are laid. The last row has only one unit of height left, so its joints are cut off at the
    // tiles' bottom instead of running 10 units on over the bench.
    for (int row = 0; row < 4; ++row) {
        const qreal y0 = tiles.top() + row * 11;
        for (qreal x = (row % 2) * 8; x < LaboratorySize.width(); x += 16)
            p->drawLine(QPointF(x, y0), QPointF(x, std::min(y0 + 11, tiles.bottom())));
    }
    QLinearGradient tileLight(0, 0, LaboratorySize.width(), 0);
    tileLight.setColorAt(0, QColor(255, 248, 225, 70));
    tileLight.setColorAt(1, QColor(0, 0, 0, 30));
    p->fillRect(tiles, tileLight);
}

void paintWindow(QPainter *p)
{
    paintSoftShadow(p, window.center() + QPointF(3, 4), 50, 80, 50);
    // The frame is the window grown by 4, and by 6 at the bottom, and it is filled solid. The sky
    // then covers all of it but the border.
    p->fillRect(window.adjusted(-4, -4, 4, 6), QColor(0xf2, 0xf2, 0xec));
    QLinearGradient sky(0, window.top(), 0, window.bottom());
    sky.setColorAt(0, QColor(0x6f, 0xa8, 0xdc));
    sky.setColorAt(0.65, QColor(0xc8, 0xe2, 0xf2));
    sky.setColorAt(1, QColor(0xf0, 0xf2, 0xe8));
    p->fillRect(window, sky);
    p->save();
    // The roofs are drawn down to y = 152 while the pane ends at 150, so without the clip they
    // would show on the frame.
    p->setClipRect(window, Qt::IntersectClip);
    p->setPen(Qt::NoPen);
    // Far roofs and trees outside.
    p->setBrush(QColor(0x9b, 0xb1, 0xc0));
    p->drawRect(QRectF(window.left(), 112, 20, 40));
    p->drawRect(QRectF(window.left() + 30, 104, 14, 48));
    p->setBrush(QColor(0x7e, 0xa0, 0x82));
    for (const QPointF &c : {QPointF(18, 124), QPointF(32, 128), QPointF(52, 120)})
        p->drawEllipse(c, 10, 12);
    p->setBrush(QColor(255, 255, 255, 180));
    p->drawEllipse(QPointF(24, 38), 10, 4);
    p->drawEllipse(QPointF(32, 36), 8, 5);
    p->restore();
    // Sash bars.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0xf6, 0xf6, 0xf0));
    p->drawRect(QRectF(window.center().x() - 1.5, window.top(), 3, window.height()));
    // This crossbar sits 60 below the top, above the middle of the pane, so the lower sash is the
    // taller one.
    p->drawRect(QRectF(window.left(), window.top() + 60, window.width(), 3));
    p->setPen(QPen(QColor(0x90, 0x94, 0x90), 0.6));
    p->setBrush(Qt::NoBrush);
    p->drawRect(window);
    // Sill.
    p->fillRect(QRectF(window.left() - 7, window.bottom() + 4, window.width() + 14, 4),
                QColor(0xe4, 0xe2, 0xda));
    p->fillRect(QRectF(window.left() - 7, window.bottom() + 8, window.width() + 14, 2),
                QColor(0x9a, 0x98, 0x90));
    // A potted plant on the sill.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x4c, 0x8a, 0x44));
    // Six leaves fan out from one point at the mouth of the pot, from about -47 to 56 degrees off
    // upright in steps of about 21. 57.3 turns radians into degrees, and the added 90 makes an
    // angle of -pi/2 point straight up.
    for (int i = 0; i < 6; ++i) {
        const qreal a = -2.4 + i * 0.36;
        p->save();
        p->translate(53, window.bottom() - 4);
        p->rotate(a * 57.3 + 90);
        // The centre lies 7 above the pivot and the half-height is 7 too, so the leaf's lower tip
        // stays on the pivot whatever the rotation.
        p->drawEllipse(QPointF(0, -7), 2.2, 7);
        p->restore();
    }
    p->setBrush(QColor(0xb8, 0x5a, 0x38));
    // The pot is painted after the leaves to cover the place where they meet. It ends 4 below the
    // window, exactly where the sill begins.
    QPainterPath pot;
    pot.moveTo(47, window.bottom() - 4);
    pot.lineTo(59, window.bottom() - 4);
    pot.lineTo(57, window.bottom() + 4);
    pot.lineTo(49, window.bottom() + 4);
    pot.closeSubpath();
    p->drawPath(pot);
}

void paintPoster(QPainter *p)
{
    // The shadow's radii are a little more than half the poster's sides and its centre is moved
    // right and down, away from the window, so what stays visible is a soft edge on those two
    // sides. The poster itself must come after it.
    paintSoftShadow(p, poster.center() + QPointF(4, 5), poster.width() * 0.55,
                    poster.height() * 0.62, 70);
    paintPeriodicTable(p, poster);
    // Pins at the corners.
    for (const QPointF &pin :
         {poster.topLeft() + QPointF(4, 3.5), poster.topRight() + QPointF(-4, 3.5)}) {
        paintSoftShadow(p, pin + QPointF(1, 1.2), 2.4, 2.4, 120);
        QRadialGradient head(pin - QPointF(0.6, 0.6), 2);
        // The highlight is set up and to the left of the pin's centre, on the side the window's
        // light comes from.
        head.setColorAt(0, QColor(0xff, 0x90, 0x80));
        head.setColorAt(1, QColor(0xb0, 0x20, 0x18));
        p->setPen(Qt::NoPen);
        p->setBrush(head);
        p->drawEllipse(pin, 1.7, 1.7);
    }
}

void paintClock(QPainter *p, const QPointF &c, qreal r)
{
    paintSoftShadow(p, c + QPointF(2, 3), r + 4, r + 4, 90);
    QRadialGradient rim(c - QPointF(r * 0.3, r * 0.3), r * 1.4);
    rim.setColorAt(0, QColor(0x50, 0x58, 0x60));
    rim.setColorAt(1, QColor(0x18, 0x1c, 0x20));
    p->setPen(Qt::NoPen);
    p->setBrush(rim);
    p->drawEllipse(c, r, r);
    p->setBrush(QColor(0xfa, 0xfa, 0xf4));
    // The pale face leaves a ring two units wide of the dark disc beneath it as the rim.
    p->drawEllipse(c, r - 2, r - 2);
    p->setPen(QPen(QColor(0x30, 0x30, 0x30), 0.7));
    // Angles run clockwise from twelve, hence sine for x and negative cosine for y, as y grows
    // downwards: i = 3 gives a quarter turn and lands on the right, at three o'clock. With a
    // radius of 18 the quarter marks run from 12 to 15 and the others from 13.5 to 15.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const qreal inner = i % 3 == 0 ? r - 6 : r - 4.5;
        p->drawLine(c + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                    c + QPointF(std::sin(a) * (r - 3), -std::cos(a) * (r - 3)));
    }
    // Ten past ten, as in every catalogue.
    auto hand = [&](qreal angle, qreal length, qreal width, const QColor &colour) {
        p->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p->drawLine(c, c + QPointF(std::sin(angle) * length, -std::cos(angle) * length));
    };
    // The hour hand stands at ten, 60 degrees before twelve, and has moved on by 5 degrees, the
    // sixth of an hour that the minute hand shows at 60 degrees. Changing the time means changing
    // both angles. The thin red hand points to about 25 seconds.
    hand(-M_PI / 3 + M_PI / 36, r * 0.5, 1.6, QColor(0x20, 0x20, 0x20));
    hand(M_PI / 3, r * 0.75, 1.1, QColor(0x20, 0x20, 0x20));
    hand(M_PI * 0.85, r * 0.78, 0.5, QColor(0xc0, 0x20, 0x20));
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x20, 0x20, 0x20));
    p->drawEllipse(c, 1.2, 1.2);
    // The glare goes over the hands as well, since the clock's glass lies in front of them.
    QLinearGradient glare(c - QPointF(r, r), c + QPointF(r, r));
    glare.setColorAt(0, QColor(255, 255, 255, 90));
    glare.setColorAt(0.45, QColor(255, 255, 255, 0));
    p->setBrush(glare);
    p->drawEllipse(c, r - 2, r - 2);
}

// body is the bottle without neck and cap. These stick out above it, the cap by 7 units, so a
// bottle needs that much free room over the rectangle it is given.
void paintBottle(QPainter *p, const QRectF &body, const QColor &glass, const QColor &cap,
                 const QColor &label)
{
    paintSoftShadow(p, QPointF(body.center().x() + 2, body.bottom()), body.width() * 0.7, 3);
    const qreal neckW = body.width() * 0.4;
    QPainterPath shape;
    shape.moveTo(body.left(), body.bottom() - 1.5);
    // The shoulders are measured by the bottle's width, not its height, so bottles of one width
    // share a shape at any height. The body must therefore be clearly taller than 0.35 of its
    // width.
    shape.lineTo(body.left(), body.top() + body.width() * 0.35);
    shape.quadTo(body.left(), body.top() + body.width() * 0.12, body.center().x() - neckW / 2,
                 body.top() + body.width() * 0.05);
    shape.lineTo(body.center().x() - neckW / 2, body.top() - 3);
    shape.lineTo(body.center().x() + neckW / 2, body.top() - 3);
    shape.lineTo(body.center().x() + neckW / 2, body.top() + body.width() * 0.05);
    shape.quadTo(body.right(), body.top() + body.width() * 0.12, body.right(),
                 body.top() + body.width() * 0.35);
    shape.lineTo(body.right(), body.bottom() - 1.5);
    shape.quadTo(body.right(), body.bottom(), body.right() - 1.5, body.bottom());
    shape.lineTo(body.left() + 1.5, body.bottom());
    shape.quadTo(body.left(), body.bottom(), body.left(), body.bottom() - 1.5);
    QLinearGradient g(body.left(), 0, body.right(), 0);
    g.setColorAt(0, glass.darker(160));
    g.setColorAt(0.3, glass.lighter(130));
    g.setColorAt(0.55, glass);
    g.setColorAt(1, glass.darker(200));
    p->setPen(QPen(glass.darker(250), 0.6));
    p->setBrush(g);
    p->drawPath(shape);
    // Cap.
    const QRectF capRect(body.center().x() - neckW / 2 - 1, body.top() - 7, neckW + 2, 5);
    QLinearGradient capShade(capRect.left(), 0, capRect.right(), 0);
    capShade.setColorAt(0, cap.lighter(130));
    capShade.setColorAt(1, cap.darker(160));
    p->setBrush(capShade);
    // The outline pen is switched off here so that the cap and the label are filled without a
    // border.
    p->setPen(Qt::NoPen);
    p->drawRoundedRect(capRect, 1, 1);
    // Label with a few lines of print.
    const QRectF labelRect(body.left() + 1.5, body.center().y() - body.height() * 0.05,
                           body.width() - 3, body.height() * 0.4);
    p->setBrush(label);
    p->drawRect(labelRect);
    p->setPen(QPen(QColor(0x40, 0x40, 0x40, 180), 0.5));
    p->drawLine(QPointF(labelRect.left() + 1.5, labelRect.top() + 2.5),
                QPointF(labelRect.right() - 1.5, labelRect.top() + 2.5));
    p->setPen(QPen(QColor(0x90, 0x90, 0x90, 160), 0.4));
    // The number of lines follows from the label's height. A body 20 high has a label of 8 and
    // gets two lines, at 4.5 and 6.5 below its top; the little bottles behind the glass doors,
    // 10.4 high, get none and keep just the heading above.
    for (qreal y = labelRect.top() + 4.5; y < labelRect.bottom() - 1; y += 2)
        p->drawLine(QPointF(labelRect.left() + 1.5, y), QPointF(labelRect.right() - 3, y));
    // The shine fills the whole outline a second time, after the label, so that the streak runs
    // over glass and paper alike.
    QLinearGradient shine(body.left(), 0, body.right(), 0);
    shine.setColorAt(0.15, QColor(255, 255, 255, 0));
    shine.setColorAt(0.25, QColor(255, 255, 255, 120));
    shine.setColorAt(0.35, QColor(255, 255, 255, 0));
    p->setPen(Qt::NoPen);
    p->setBrush(shine);
    p->drawPath(shape);
}

void paintShelf(QPainter *p)
{
    const QRectF board(558, 96, 74, 4);
    paintSoftShadow(p, QPointF(596, 102), 40, 5, 90);
    // Brackets.
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x5a, 0x5e, 0x62));
    p->drawRect(QRectF(568, 100, 2, 8));
    p->drawRect(QRectF(622, 100, 2, 8));
    // Every bottle's rectangle ends at y = 96, the top of the board: 76 + 20 here, 70 + 26 for the
    // next. A taller bottle has to start higher by as much as it grows.
    paintBottle(p, QRectF(562, 76, 14, 20), QColor(0x7a, 0x3e, 0x12), QColor(0x20, 0x20, 0x20),
                QColor(0xf4, 0xf0, 0xe4));
    paintBottle(p, QRectF(580, 70, 16, 26), QColor(0x2e, 0x5e, 0xa8), QColor(0xe8, 0xe8, 0xe8),
                QColor(0xfa, 0xfa, 0xf6));
    paintBottle(p, QRectF(600, 80, 12, 16), QColor(0xd8, 0xe0, 0xe0), QColor(0xc0, 0x30, 0x28),
                QColor(0xf8, 0xe4, 0x6a));
    paintBottle(p, QRectF(615, 74, 14, 22), QColor(0x6e, 0x38, 0x10), QColor(0x30, 0x60, 0x30),
                QColor(0xf4, 0xf0, 0xe4));
    // The board comes last, so it covers the lower half of the shadows that the bottles cast at
    // their feet.
    QLinearGradient wood(0, board.top(), 0, board.bottom());
    wood.setColorAt(0, QColor(0xd8, 0xb0, 0x80));
    wood.setColorAt(1, QColor(0x8a, 0x60, 0x38));
    p->fillRect(board, wood);
}

void paintHazardSign(QPainter *p, const QPointF &c)
{
    QPainterPath triangle;
    triangle.moveTo(c.x(), c.y() - 13);
    triangle.lineTo(c.x() + 14, c.y() + 11);
    triangle.lineTo(c.x() - 14, c.y() + 11);
    triangle.closeSubpath();
    paintSoftShadow(p, c + QPointF(2, 3), 17, 15, 70);
    // The thick pen with round joins is what rounds the corners of the sign; the path itself is a
    // sharp triangle.
    p->setPen(QPen(QColor(0x18, 0x18, 0x18), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p->setBrush(QColor(0xf8, 0xc8, 0x20));
    p->drawPath(triangle);
    // A flame pictogram: flammable.
    QPainterPath flame;
    flame.moveTo(c.x(), c.y() - 5);
    // Three curves form a closed loop from the tip down the right side, up the left to a second,
    // lower tongue, and back over a dip to the start.
    flame.cubicTo(c.x() + 6, c.y() + 1, c.x() + 5, c.y() + 8, c.x(), c.y() + 8);
    flame.cubicTo(c.x() - 5, c.y() + 8, c.x() - 5, c.y() + 2, c.x() - 2, c.y() - 1);
    flame.cubicTo(c.x() - 1, c.y() + 2, c.x() + 1, c.y() + 1, c.x(), c.y() - 5);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x18, 0x18, 0x18));
    p->drawPath(flame);
    p->fillRect(QRectF(c.x() - 6, c.y() + 8.5, 12, 1.2), QColor(0x18, 0x18, 0x18));
}

// seed shifts the row of tints and swaps beakers with flasks, so that two doors do not look alike.
// paintBench() passes 2 and 5: the first door begins with a green flask, the second with an amber
// beaker. It must not be negative, because the remainder picks an array entry.
void paintGlassDoor(QPainter *p, const QRectF &pane, int seed)
{
    // Dark interior with a shelf of stored glassware behind the pane.
    QLinearGradient inside(0, pane.top(), 0, pane.bottom());
    inside.setColorAt(0, QColor(0x24, 0x2c, 0x30));
    inside.setColorAt(1, QColor(0x3a, 0x44, 0x48));
    p->fillRect(pane, inside);
    p->save();
    p->setClipRect(pane, Qt::IntersectClip);
    // In a pane 40 high the shelf lies 22 below the top, leaving 18 underneath it for the bottles.
    const qreal shelf = pane.top() + pane.height() * 0.55;
    p->fillRect(QRectF(pane.left(), shelf, pane.width(), 1.6), QColor(0x8a, 0x90, 0x94));
    p->fillRect(QRectF(pane.left(), pane.bottom() - 1.6, pane.width(), 1.6),
                QColor(0x8a, 0x90, 0x94));
    const std::array<QColor, 4> tints{QColor(0x50, 0xa0, 0xd0), QColor(0xc0, 0x90, 0x40),
                                      QColor(0x60, 0xb0, 0x70), QColor(0xb0, 0x60, 0xa0)};
    for (int k = 0; k < 4; ++k) {
        // Four places share the width inside margins of 4. A pane 66 wide gives each 14.5 units,
        // enough for a flask 12 wide or a beaker 10 wide with its lip.
        const qreal x = pane.left() + 4 + k * (pane.width() - 8) / 4;
        const QColor tint = tints[(k + seed) % 4];
        if ((k + seed) % 2) {
            paintGlass(p, beaker(x, shelf - 11, x + 10, shelf), shelf - 5, tint);
        } else {
            paintGlass(p, erlenmeyer(x + 6, shelf - 14, shelf, 4, 12), shelf - 4, tint);
        }
        // The bottle ends 1.6 above the pane's bottom, on the upper edge of the lower board.
        paintBottle(p, QRectF(x + 1, pane.bottom() - 12, 9, 10.4),
                    k % 2 ? QColor(0x7a, 0x3e, 0x12) : QColor(0xd8, 0xe0, 0xe0),
                    QColor(0x20, 0x20, 0x20), QColor(0xf4, 0xf0, 0xe4));
    }
    // The room reflected in the glass.
    QLinearGradient glare(pane.topLeft(), pane.bottomRight());
    glare.setColorAt(0.2, QColor(255, 255, 255, 0));
    glare.setColorAt(0.3, QColor(255, 255, 255, 60));
    glare.setColorAt(0.42, QColor(255, 255, 255, 0));
    glare.setColorAt(0.55, QColor(255, 255, 255, 25));
    glare.setColorAt(0.6, QColor(255, 255, 255, 0));
    p->fillRect(pane, glare);
    // Clipping ends here so that the frame's line is drawn at its full width, half of it outside
    // the pane.
    p->restore();
    p->setPen(QPen(QColor(0x6a, 0x48, 0x28), 0.8));
    p->setBrush(Qt::NoBrush);
    p->drawRect(pane);
}

// Only the horizontal position can be chosen; all heights are fixed to the floor of this scene. It
// has to be painted after paintBench(), whose cabinets and floor are opaque.
void paintStool(QPainter *p, qreal cx)
{
    paintSoftShadow(p, QPointF(cx + 4, 322), 26, 5, 120);
    QLinearGradient chrome(cx - 2, 0, cx + 2, 0);
    chrome.setColorAt(0, QColor(0x60, 0x64, 0x68));
    chrome.setColorAt(0.4, QColor(0xf4, 0xf6, 0xf8));
    chrome.setColorAt(1, QColor(0x48, 0x4c, 0x50));
    p->setPen(Qt::NoPen);
    p->setBrush(chrome);
    // The column is painted up to 266, inside the seat, which covers 260 to 268 and is drawn
    // later, so no gap can show between them.
    p->drawRect(QRectF(cx - 2, 266, 4, 42));
    p->setPen(QPen(QColor(0x30, 0x34, 0x38), 2.4, Qt::SolidLine, Qt::RoundCap));
    // The outer feet reach a little lower than the inner ones, 320.6 against 319.1, as if they
    // stood nearer to the viewer.
    for (qreal dx : {-22.0, -9.0, 9.0, 22.0})
        p->drawLine(QPointF(cx, 306), QPointF(cx + dx, 318 + std::abs(dx) * 0.12));
    p->setPen(QPen(QColor(0xb0, 0xb4, 0xb8), 1.2));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(QPointF(cx, 290), 11, 2.6);
    // Seat: a dark cushion seen a little from above.
    QLinearGradient side(0, 262, 0, 268);
    side.setColorAt(0, QColor(0x20, 0x30, 0x50));
    side.setColorAt(1, QColor(0x10, 0x18, 0x28));
    p->setPen(Qt::NoPen);
    p->setBrush(side);
    p->drawRoundedRect(QRectF(cx - 17, 260, 34, 8), 4, 4);
    QRadialGradient top(QPointF(cx - 5, 259), 18);
    top.setColorAt(0, QColor(0x50, 0x70, 0xa8));
    top.setColorAt(1, QColor(0x24, 0x38, 0x60));
    p->setBrush(top);
    p->drawEllipse(QPointF(cx, 260), 17, 4);
}

void paintExtinguisher(QPainter *p, qreal cx)
{
    paintSoftShadow(p, QPointF(cx + 3, 318), 14, 3.5, 130);
    // The cylinder stands on the floor at 318 in front of the cabinets, so it too has to follow
    // paintBench().
    const QRectF body(cx - 7, 258, 14, 60);
    QLinearGradient red(body.left(), 0, body.right(), 0);
    red.setColorAt(0, QColor(0x80, 0x10, 0x10));
    red.setColorAt(0.35, QColor(0xf0, 0x50, 0x40));
    red.setColorAt(1, QColor(0x60, 0x08, 0x08));
    p->setPen(Qt::NoPen);
    p->setBrush(red);
    p->drawRoundedRect(body, 6, 5);
    p->setBrush(QColor(0xf2, 0xf0, 0xe8));
    p->drawRect(QRectF(body.left(), 272, body.width(), 10));
    p->setPen(QPen(QColor(0x30, 0x30, 0x30, 180), 0.5));
    for (qreal y : {275.0, 277.5, 280.0})
        p->drawLine(QPointF(body.left() + 2, y), QPointF(body.right() - 2, y));
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x30, 0x30, 0x34));
    // The valve overlaps the top of the cylinder by one unit, which closes the gap that the
    // rounded corners would otherwise leave.
    p->drawRect(QRectF(cx - 3, 252, 6, 7));
    p->drawRect(QRectF(cx - 7, 250, 12, 2.4));
    QPainterPath hose;
    hose.moveTo(cx + 3, 254);
    hose.cubicTo(cx + 12, 256, cx + 10, 280, cx + 7, 292);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(0x18, 0x18, 0x18), 1.8, Qt::SolidLine, Qt::RoundCap));
    p->drawPath(hose);
}

// Everything is measured from at, but the hose in paintBunsenStation() ends at a fixed (8, 202),
// right on the tap placed at (8, 200). Moving the tap leaves the hose behind unless its end is
// moved as well.
void paintGasTap(QPainter *p, const QPointF &at)
{
    paintSoftShadow(p, at + QPointF(1.5, 2), 7, 5, 90);
    QLinearGradient brass(0, at.y() - 4, 0, at.y() + 4);
    brass.setColorAt(0, QColor(0xf4, 0xd8, 0x80));
    brass.setColorAt(1, QColor(0x8a, 0x68, 0x20));
    p->setPen(Qt::NoPen);
    p->setBrush(brass);
    p->drawRoundedRect(QRectF(at.x() - 5, at.y() - 3, 10, 6), 1.5, 1.5);
    p->drawRect(QRectF(at.x() - 1.2, at.y() + 2, 2.4, 4));
    // The yellow lever says gas.
    p->setBrush(QColor(0xf0, 0xc0, 0x10));
    p->drawRoundedRect(QRectF(at.x() - 1.5, at.y() - 9, 3, 7), 1.2, 1.2);
}

void paintSocket(QPainter *p, const QRectF &plate)
{
    paintSoftShadow(p, plate.center() + QPointF(1.5, 2), plate.width() * 0.7, plate.height() * 0.7,
                    70);
    QLinearGradient face(plate.topLeft(), plate.bottomRight());
    face.setColorAt(0, QColor(0xfc, 0xfc, 0xf8));
    face.setColorAt(1, QColor(0xc8, 0xcc, 0xc8));
    p->setPen(QPen(QColor(0x90, 0x94, 0x90), 0.5));
    p->setBrush(face);
    p->drawRoundedRect(plate, 1.5, 1.5);
    p->setPen(Qt::NoPen);
    for (int k = 0; k < 2; ++k) {
        // The two outlets sit at 27 and 73 percent of the width, evenly about the middle: on the
        // plate from 528 to 550 that is x = 533.9 and 544.1.
        const QPointF c(plate.left() + plate.width() * (0.27 + 0.46 * k), plate.center().y());
        p->setBrush(QColor(0xe0, 0xe2, 0xde));
        p->drawEllipse(c, plate.height() * 0.32, plate.height() * 0.32);
        p->setBrush(QColor(0x30, 0x30, 0x30));
        p->drawEllipse(c - QPointF(1.3, 0), 0.55, 0.55);
        p->drawEllipse(c + QPointF(1.3, 0), 0.55, 0.55);
    }
}

void paintBench(QPainter *p)
{
    const qreal w = LaboratorySize.width();
    // Floor: grey vinyl tiles fading into shadow under the bench.
    QLinearGradient floor(0, floorTop, 0, LaboratorySize.height());
    floor.setColorAt(0, QColor(0x6a, 0x70, 0x72));
    floor.setColorAt(1, QColor(0x9c, 0xa2, 0xa2));
    p->fillRect(QRectF(0, floorTop, w, LaboratorySize.height() - floorTop), floor);
    p->setPen(QPen(QColor(0x50, 0x56, 0x58, 150), 0.6));
    for (qreal y : {306.0, 316.0, 330.0})
        p->drawLine(QPointF(0, y), QPointF(w, y));
    // The joints spread towards the viewer: distances from x = 316 are multiplied by 0.8 at the
    // wall side and by 1.3 at the front. The line for i = 1 runs from 351.2 to 373.2, while i = 0
    // stays upright.
    for (int i = -8; i <= 16; ++i) {
        const qreal x = 316 + i * 44;
        p->drawLine(QPointF(316 + (x - 316) * 0.8, floorTop), QPointF(316 + (x - 316) * 1.3, 336));
    }
    QLinearGradient underBench(0, floorTop, 0, floorTop + 14);
    underBench.setColorAt(0, QColor(0, 0, 0, 140));
    underBench.setColorAt(1, QColor(0, 0, 0, 0));
    p->fillRect(QRectF(0, floorTop, w, 14), underBench);

    // Cabinets: a row of drawers over doors, oak fronts.
    p->fillRect(QRectF(0, cabinetTop, w, floorTop - cabinetTop), QColor(0x4a, 0x36, 0x24));
    p->fillRect(QRectF(0, floorTop - 7, w, 7), QColor(0x2a, 0x22, 0x1c));
    const qreal pitch = 79;
    // The first unit starts at -20, so the row begins with a cut-off cabinet, and nine units of 79
    // reach x = 691. Each front is 3 narrower than the pitch, and the dark brown painted before
    // shows through as the gap.
    for (int i = 0; i < 9; ++i) {
        const qreal x = -20 + i * pitch;
        const std::array<QRectF, 2> fronts{QRectF(x + 1.5, cabinetTop + 2, pitch - 3, 16),
                                           QRectF(x + 1.5, cabinetTop + 20, pitch - 3, 50)};
        for (const QRectF &front : fronts) {
            QLinearGradient oak(front.topLeft(), front.bottomRight());
            oak.setColorAt(0, QColor(0xd2, 0xa4, 0x6c));
            oak.setColorAt(1, QColor(0xa2, 0x74, 0x44));
            p->fillRect(front, oak);
            // Grain.
            p->setPen(QPen(QColor(0x8a, 0x5c, 0x30, 34), 0.5));
            // One line for every 4 units of height: four on a drawer, twelve on a door. The sines
            // depend on i and k alone, with no random numbers, so each run draws the same wood.
            for (int k = 0; k < int(front.height() / 4); ++k) {
                // Uneven spacing and sway, different on every front, reads as wood.
                const qreal gy = front.top() + 2.5 + k * 4 + std::sin(i * 1.7 + k * 2.3) * 1.2;
                const qreal sway = std::sin(i * 0.9 + k * 1.1) * 1.6;
                QPainterPath grain;
                grain.moveTo(front.left() + 2, gy);
                grain.cubicTo(front.left() + front.width() * 0.3, gy + sway,
                              front.left() + front.width() * 0.6, gy - sway, front.right() - 2,
                              gy + sway * 0.3);
                p->drawPath(grain);
            }
            p->setPen(QPen(QColor(255, 240, 210, 90), 0.6));
            p->drawLine(front.topLeft() + QPointF(0, 0.3), front.topRight() + QPointF(0, 0.3));
        }
        // Two of the doors get a pane, 5 units inside the front so that an oak frame remains. It
        // has to come after the grain, which would otherwise cross the glass, and before the knob.
        if (i == 2 || i == 5)
            paintGlassDoor(p, fronts[1].adjusted(5, 5, -5, -5), i);
        // Handles: a bar on the drawer, a knob on the door.
        const QRectF bar(x + pitch / 2 - 9, cabinetTop + 8.5, 18, 3);
        paintSoftShadow(p, bar.center() + QPointF(1, 2), 10, 2.5, 90);
        QLinearGradient steel(0, bar.top(), 0, bar.bottom());
        steel.setColorAt(0, QColor(0xf0, 0xf0, 0xf0));
        steel.setColorAt(1, QColor(0x70, 0x74, 0x78));
        p->setPen(Qt::NoPen);
        p->setBrush(steel);
        p->drawRoundedRect(bar, 1.4, 1.4);
        // A card in a brass holder names what the drawer holds.
        const QRectF card(x + pitch / 2 + 14, cabinetTop + 6.5, 10, 6);
        p->setBrush(QColor(0xb8, 0x98, 0x50));
        p->drawRect(card.adjusted(-0.8, -0.8, 0.8, 0.8));
        p->setBrush(QColor(0xf6, 0xf2, 0xe6));
        p->drawRect(card);
        p->setPen(QPen(QColor(0x40, 0x40, 0x50, 170), 0.5));
        // The written line is 7, 6 or 5 units long by turns, so the cards do not all seem to say
        // the same.
        p->drawLine(QPointF(card.left() + 1.5, card.center().y()),
                    QPointF(card.right() - 1.5 - (i % 3), card.center().y()));
        p->setPen(Qt::NoPen);
        // Even units have the knob near their right edge and odd ones near their left, so doors 0
        // and 1 meet like a pair, then 2 and 3.
        const QPointF knob(x + (i % 2 ? 8 : pitch - 8), cabinetTop + 32);
        paintSoftShadow(p, knob + QPointF(1, 1.5), 3, 3, 100);
        QRadialGradient knobShade(knob - QPointF(0.6, 0.6), 2.4);
        knobShade.setColorAt(0, QColor(0xff, 0xff, 0xff));
        knobShade.setColorAt(1, QColor(0x70, 0x74, 0x78));
        p->setBrush(knobShade);
        p->drawEllipse(knob, 2, 2);
    }
    // The overhang of the top shades the fronts.
    QLinearGradient overhang(0, cabinetTop, 0, cabinetTop + 14);
    // This shade has to follow the loop, since it falls on fronts, handles and cards together.
    overhang.setColorAt(0, QColor(0, 0, 0, 130));
    overhang.setColorAt(1, QColor(0, 0, 0, 0));
    p->fillRect(QRectF(0, cabinetTop, w, 14), overhang);

    // Black resin bench top, seen a little from above, with the window's light on it.
    QLinearGradient top(0, benchTop, 0, benchFront);
    top.setColorAt(0, QColor(0x22, 0x26, 0x2a));
    top.setColorAt(1, QColor(0x3a, 0x40, 0x46));
    p->fillRect(QRectF(0, benchTop, w, benchFront - benchTop), top);
    QLinearGradient edge(0, benchFront, 0, cabinetTop);
    edge.setColorAt(0, QColor(0x5a, 0x62, 0x68));
    edge.setColorAt(0.3, QColor(0x2c, 0x30, 0x34));
    edge.setColorAt(1, QColor(0x16, 0x18, 0x1a));
    p->fillRect(QRectF(0, benchFront, w, cabinetTop - benchFront), edge);
    // The patch of light slants, reaching x = 150 at the back edge and 230 at the front, and its
    // gradient has faded out at 230, so its front corner has no visible edge.
    QPainterPath patch;
    patch.moveTo(0, benchTop);
    patch.lineTo(150, benchTop);
    patch.lineTo(230, benchFront);
    patch.lineTo(0, benchFront);
    patch.closeSubpath();
    QLinearGradient patchFade(0, 0, 230, 0);
    patchFade.setColorAt(0, QColor(0xff, 0xf0, 0xd0, 60));
    patchFade.setColorAt(1, QColor(0xff, 0xf0, 0xd0, 0));
    p->fillPath(patch, patchFade);
    // The wall meets the top in a shadow line.
    QLinearGradient contact(0, benchTop - 3, 0, benchTop + 2);
    // The shadow straddles the joint, 3 units on the wall and 2 on the bench top, so it must be
    // painted after both.
    contact.setColorAt(0, QColor(0, 0, 0, 0));
    contact.setColorAt(1, QColor(0, 0, 0, 110));
    p->fillRect(QRectF(0, benchTop - 3, w, 5), contact);
}

// nozzle is the middle of the flame's foot, and the flame rises height units from there. The glow
// is a circle around its middle that reaches well beyond it and tints whatever was painted before,
// such as the flask above the burner.
void paintFlame(QPainter *p, const QPointF &nozzle, qreal height)
{
    QRadialGradient glow(nozzle - QPointF(0, height * 0.5), height * 1.3);
    glow.setColorAt(0, QColor(0x90, 0xb0, 0xff, 90));
    glow.setColorAt(1, QColor(0x90, 0xb0, 0xff, 0));
    p->setPen(Qt::NoPen);
    p->setBrush(glow);
    p->drawEllipse(nozzle - QPointF(0, height * 0.5), height * 1.3, height * 1.3);
    // Both flames share this shape: w wide at the nozzle, bulging slightly above it and closing to
    // a point h higher. The inner one has 45 percent of the height, 7.65 units for a flame of 17.
    auto teardrop = [&](qreal h, qreal w) {
        QPainterPath path;
        path.moveTo(nozzle.x() - w / 2, nozzle.y());
        path.cubicTo(nozzle.x() - w * 0.7, nozzle.y() - h * 0.45, nozzle.x() - w * 0.15,
                     nozzle.y() - h * 0.8, nozzle.x(), nozzle.y() - h);
        path.cubicTo(nozzle.x() + w * 0.15, nozzle.y() - h * 0.8, nozzle.x() + w * 0.7,
                     nozzle.y() - h * 0.45, nozzle.x() + w / 2, nozzle.y());
        path.closeSubpath();
        return path;
    };
    QLinearGradient outer(0, nozzle.y(), 0, nozzle.y() - height);
    outer.setColorAt(0, QColor(0x60, 0x70, 0xff, 200));
    outer.setColorAt(0.6, QColor(0xb0, 0x80, 0xf0, 150));
    outer.setColorAt(1, QColor(0xff, 0xa0, 0x60, 40));
    p->setBrush(outer);
    p->drawPath(teardrop(height, 7));
    QLinearGradient inner(0, nozzle.y(), 0, nozzle.y() - height * 0.45);
    inner.setColorAt(0, QColor(0xd0, 0xe8, 0xff, 240));
    inner.setColorAt(1, QColor(0x40, 0x80, 0xff, 200));
    p->setBrush(inner);
    p->drawPath(teardrop(height * 0.45, 4));
}

void paintBunsenStation(QPainter *p)
{
    // Ring stand: base plate, rod, clamp.
    paintSoftShadow(p, QPointF(42, standLine), 30, 3.5, 120);
    QLinearGradient plate(0, standLine - 5, 0, standLine);
    plate.setColorAt(0, QColor(0x50, 0x58, 0x60));
    plate.setColorAt(1, QColor(0x1c, 0x20, 0x24));
    p->setPen(Qt::NoPen);
    p->setBrush(plate);
    p->drawRoundedRect(QRectF(12, standLine - 5, 56, 5), 1.5, 1.5);
    QLinearGradient rod(17, 0, 21, 0);
    rod.setColorAt(0, QColor(0x70, 0x78, 0x80));
    rod.setColorAt(0.4, QColor(0xf0, 0xf4, 0xf8));
    rod.setColorAt(1, QColor(0x50, 0x56, 0x5c));
    p->setBrush(rod);
    // The height brings the rod down to 214, one unit into the base plate that starts at 213, so
    // the two join without a gap.
    p->drawRect(QRectF(17.5, 96, 3, standLine - 100));
    p->setBrush(QColor(0x40, 0x44, 0x48));
    p->drawRect(QRectF(15.5, 118, 7, 6));
    // The gradient spans x = 17 to 21 only, and the arm begins at 22, so the arm takes the plain
    // grey of the last stop.
    p->setBrush(rod);
    p->drawRect(QRectF(22, 119.5, 16, 2.5));
    p->setBrush(QColor(0x7a, 0x3a, 0x20));
    p->drawRoundedRect(QRectF(36, 116.5, 12, 8), 2, 2);

    // Round-bottom flask with a violet solution coming to the boil.
    const QPointF centre(42, 158);
    // The ball ends at y = 174, just above the tip of the flame at 175. Flask, flame and burner
    // share the axis x = 42 and have to move together.
    const QPainterPath flask = roundBottom(centre, 16, 110, 7);
    paintGlass(p, flask, 152, QColor(0x8a, 0x3c, 0xc8));
    paintRim(p, 38.5, 45.5, 110);
    p->save();
    // The bubbles lie between 156 and 170, below the liquid's level of 152, and the clip keeps
    // them inside the glass should one be moved to the wall.
    p->setClipPath(flask, Qt::IntersectClip);
    p->setPen(QPen(QColor(255, 255, 255, 170), 0.5));
    p->setBrush(QColor(255, 255, 255, 60));
    const std::array<QPointF, 9> bubbles{QPointF(37, 168), QPointF(44, 170), QPointF(48, 163),
                                         QPointF(40, 160), QPointF(46, 157), QPointF(35, 156),
                                         QPointF(42, 165), QPointF(50, 168), QPointF(33, 163)};
    for (int i = 0; i < int(bubbles.size()); ++i)
        p->drawEllipse(bubbles[i], 0.8 + (i % 3) * 0.4, 0.8 + (i % 3) * 0.4);
    p->restore();
    // Vapour rising from the neck.
    p->setBrush(Qt::NoBrush);
    // Each wisp is fainter, thinner and taller than the one before: opacity 70, 55 and 40, ending
    // at y = 80, 76 and 72.
    for (int i = 0; i < 3; ++i) {
        QPainterPath wisp;
        wisp.moveTo(42 + i * 1.5, 108);
        wisp.cubicTo(36 + i * 3, 100, 50 - i * 2, 92, 42 + i * 4, 80 - i * 4);
        p->setPen(
            QPen(QColor(255, 255, 255, 70 - i * 15), 2.2 - i * 0.5, Qt::SolidLine, Qt::RoundCap));
        p->drawPath(wisp);
    }

    // Bunsen burner under it.
    paintFlame(p, QPointF(42, 192), 17);
    QLinearGradient barrel(39, 0, 45, 0);
    barrel.setColorAt(0, QColor(0x70, 0x74, 0x78));
    barrel.setColorAt(0.35, QColor(0xf4, 0xf4, 0xf0));
    barrel.setColorAt(1, QColor(0x50, 0x54, 0x58));
    p->setPen(Qt::NoPen);
    p->setBrush(barrel);
    // The barrel begins at 192, the nozzle height given to paintFlame().
    p->drawRect(QRectF(39.5, 192, 5, 20));
    QLinearGradient collar(38, 0, 46, 0);
    collar.setColorAt(0, QColor(0x8a, 0x6a, 0x20));
    collar.setColorAt(0.35, QColor(0xf8, 0xe0, 0x90));
    collar.setColorAt(1, QColor(0x7a, 0x5a, 0x18));
    p->setBrush(collar);
    p->drawRect(QRectF(38.5, 204, 7, 4));
    p->setBrush(QColor(0x20, 0x20, 0x20));
    p->drawRect(QRectF(40, 205.5, 1.5, 1.5));
    QLinearGradient foot(0, 211, 0, standLine - 4);
    foot.setColorAt(0, QColor(0x50, 0x54, 0x58));
    foot.setColorAt(1, QColor(0x22, 0x24, 0x26));
    p->setBrush(foot);
    p->drawEllipse(QRectF(32, 209, 20, 6));
    // Gas hose to the tap at the bench edge.
    QPainterPath hose;
    hose.moveTo(33, 212);
    hose.cubicTo(22, 215, 12, 214, 8, 202);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(0xc0, 0x50, 0x30), 2.4, Qt::SolidLine, Qt::RoundCap));
    p->drawPath(hose);
    p->setPen(QPen(QColor(0xf0, 0x90, 0x70, 150), 0.6, Qt::SolidLine, Qt::RoundCap));
    // The same curve, thin, pale and slightly higher, gives the hose its highlight and makes it
    // look round.
    p->drawPath(hose.translated(0, -0.7));
}

void paintTestTubeRack(QPainter *p, qreal left, qreal right)
{
    paintSoftShadow(p, QPointF((left + right) / 2 + 3, standLine), (right - left) * 0.6, 3.5);
    const std::array<QColor, 6> colours{QColor(0xd8, 0x28, 0x30), QColor(0xf0, 0xc8, 0x20),
                                        QColor(0x30, 0xb0, 0x50), QColor(0x20, 0x60, 0xd8),
                                        QColor(0x90, 0x40, 0xc0), QColor(0xf0, 0x80, 0x20)};
    // Levels are y coordinates, matched to the colours by index, so a tube added to one array
    // needs an entry in the other.
    const std::array<qreal, 6> levels{190, 196, 186, 192, 199, 188};
    // A margin of 4 at each end is taken off first. From 226 to 306 the step is 12, and a tube 7
    // wide is centred in it, the first one at 232.5.
    const qreal step = (right - left - 8) / colours.size();
    // Back rail first, tubes through it, front rail over them.
    p->fillRect(QRectF(left, 190, right - left, 3), QColor(0x9a, 0x6a, 0x3a));
    for (int i = 0; i < int(colours.size()); ++i) {
        const qreal x = left + 4 + i * step + (step - 7) / 2;
        paintGlass(p, tube(x, 172, 7, 212), levels[i], colours[i]);
        paintRim(p, x, x + 7, 172);
    }
    QLinearGradient rail(0, 194, 0, 200);
    rail.setColorAt(0, QColor(0xe0, 0xb0, 0x78));
    rail.setColorAt(1, QColor(0x9a, 0x68, 0x38));
    p->fillRect(QRectF(left, 194, right - left, 6), rail);
    for (int i = 0; i < int(colours.size()); ++i) {
        const qreal x = left + 4 + i * step + step / 2;
        // A dark strip on the rail's upper edge under each tube, a little wider than the tube,
        // looks like the hole it stands in.
        p->fillRect(QRectF(x - 4, 194, 8, 1.2), QColor(0x50, 0x30, 0x18, 160));
    }
    QLinearGradient base(0, standLine - 5, 0, standLine);
    base.setColorAt(0, QColor(0xd8, 0xa8, 0x70));
    base.setColorAt(1, QColor(0x8a, 0x5c, 0x30));
    p->fillRect(QRectF(left - 2, standLine - 5, right - left + 4, 5), base);
    // The posts come last and run to 215, two units into the base, so they cover the cut ends of
    // both rails.
    p->fillRect(QRectF(left, 190, 3, standLine - 193), QColor(0xb0, 0x80, 0x4c));
    p->fillRect(QRectF(right - 3, 190, 3, standLine - 193), QColor(0x90, 0x60, 0x34));
}

void paintCylinder(QPainter *p, qreal cx, qreal top, qreal width, const QColor &liquid)
{
    paintSoftShadow(p, QPointF(cx + 2, standLine), width * 1.2, 3);
    // The glass stops 4 above the stand line, and the foot drawn below fills the rest. The liquid
    // begins 35 percent of the way down from the top: for a cylinder starting at 130, at y =
    // 160.8.
    const QPainterPath body = beaker(cx - width / 2, top, cx + width / 2, standLine - 4);
    paintGlass(p, body, top + (standLine - top) * 0.35, liquid);
    paintGraduations(p, cx - width / 2 + 1, top + 6, standLine - 8, 12);
    QPainterPath foot;
    foot.moveTo(cx - width * 0.45, standLine - 4);
    foot.lineTo(cx + width * 0.45, standLine - 4);
    foot.lineTo(cx + width, standLine);
    foot.lineTo(cx - width, standLine);
    foot.closeSubpath();
    p->setPen(QPen(QColor(0x34, 0x4c, 0x58, 190), 0.6));
    p->setBrush(QColor(0xd8, 0xea, 0xf0, 150));
    p->drawPath(foot);
}

void paintWashBottle(QPainter *p, const QRectF &body)
{
    paintSoftShadow(p, QPointF(body.center().x() + 2, standLine), body.width() * 0.8, 3);
    QLinearGradient plastic(body.left(), 0, body.right(), 0);
    plastic.setColorAt(0, QColor(0xd0, 0xd4, 0xd8, 235));
    plastic.setColorAt(0.3, QColor(0xfa, 0xfc, 0xfc, 235));
    plastic.setColorAt(1, QColor(0xa0, 0xa8, 0xb0, 235));
    p->setPen(QPen(QColor(0x80, 0x88, 0x90), 0.6));
    p->setBrush(plastic);
    p->drawRoundedRect(body, 4, 4);
    p->save();
    p->setClipRect(
        QRectF(body.left(), body.top() + body.height() * 0.4, body.width(), body.height()),
        Qt::IntersectClip);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x90, 0xd0, 0xf0, 90));
    p->drawRoundedRect(body, 4, 4);
    p->restore();
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(0x20, 0x70, 0xc8));
    p->drawRoundedRect(QRectF(body.center().x() - 4.5, body.top() - 5, 9, 6), 1.2, 1.2);
    QPainterPath nozzle;
    nozzle.moveTo(body.center().x(), body.top() - 5);
    nozzle.cubicTo(body.center().x(), body.top() - 14, body.center().x() + 4, body.top() - 15,
                   body.center().x() + 12, body.top() - 9);
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(QColor(0xf0, 0xf0, 0xf0), 1.6, Qt::SolidLine, Qt::RoundCap));
    p->drawPath(nozzle);
    p->setPen(QPen(QColor(0x80, 0x88, 0x90), 0.4));
    p->drawPath(nozzle.translated(0.7, 0.5));
    p->setPen(QPen(QColor(0x20, 0x70, 0xc8), 0.8));
    // No font is set in this function, so the text takes the one the painter has at that moment.
    p->drawText(QRectF(body.left(), body.top() + 8, body.width(), 8), Qt::AlignCenter,
                QStringLiteral("H\u2082O"));
}

void paintBooks(QPainter *p)
{
    const std::array<QColor, 3> covers{QColor(0x2a, 0x4a, 0x78), QColor(0x8a, 0x28, 0x28),
                                       QColor(0x2e, 0x6a, 0x40)};
    paintSoftShadow(p, QPointF(624, standLine), 18, 3, 120);
    for (int i = 0; i < 3; ++i) {
        // The books are stacked from the bottom up, with tops at 213, 208 and 203, each 1.5
        // further right than the one beneath.
        const QRectF spine(610 + i * 1.5, standLine - 5 * (i + 1), 30, 5);
        p->fillRect(spine, covers[i]);
        // The pages leave one unit of cover above and below, and the darker strip painted after
        // them closes the left end as the spine.
        p->fillRect(QRectF(spine.left(), spine.top() + 1, 30, 3), QColor(0xf2, 0xee, 0xe0));
        p->fillRect(QRectF(spine.left(), spine.top(), 2.5, 5), covers[i].darker(120));
    }
}

// All positions are fixed and run from left to right along the bench. The function is called
// twice, upright and mirrored, so whatever is added here appears in the reflection too.
void paintGlassware(QPainter *p)
{
    // Big conical flask of green solution.
    paintSoftShadow(p, QPointF(118, standLine), 28, 4);
    // Its neck stops short of the label of the actinide row.
    paintGlass(p, erlenmeyer(115, 169, standLine, 11, 48), 194, QColor(0x2c, 0xb0, 0x58));
    paintRim(p, 109.5, 120.5, 169);
    paintGraduations(p, 100, 196, 214, 3);

    // A tall beaker of blue copper sulfate with a glass rod.
    paintSoftShadow(p, QPointF(170, standLine), 22, 3.5);
    const QPainterPath blue = beaker(152, 176, 186, standLine);
    p->setPen(QPen(QColor(0xd0, 0xe4, 0xec, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    // The rod is drawn before the beaker, so liquid and glass tint its lower part, while its upper
    // end at y = 170 stands clear of the rim at 176.
    p->drawLine(QPointF(160, 214), QPointF(185.5, 170));
    paintGlass(p, blue, 190, QColor(0x18, 0x70, 0xd8));
    paintRim(p, 150.5, 186, 176);
    paintGraduations(p, 154, 184, 212, 5);

    // Small flask of orange solution.
    paintSoftShadow(p, QPointF(207, standLine), 16, 3);
    paintGlass(p, erlenmeyer(205, 184, standLine, 7, 28), 202, QColor(0xf0, 0x80, 0x18));
    paintRim(p, 201.5, 208.5, 184);

    paintTestTubeRack(p, 226, 306);

    // Beaker of amber liquid.
    paintSoftShadow(p, QPointF(334, standLine), 18, 3.5);
    const QPainterPath amber = beaker(318, 186, 348, standLine);
    paintGlass(p, amber, 200, QColor(0xd8, 0x90, 0x20));
    paintRim(p, 316.5, 348, 186);
    paintGraduations(p, 320, 192, 214, 4);

    // Round-bottom flask of teal solution on a cork ring.
    paintSoftShadow(p, QPointF(377, standLine), 20, 3.5);
    // The ball ends at 199 + 14 = 213, exactly the top of the cork ring that is drawn 5 units high
    // on the stand line.
    paintGlass(p, roundBottom(QPointF(375, 199), 14, 172, 6), 196, QColor(0x10, 0xa8, 0xa0));
    paintRim(p, 372, 378, 172);
    QLinearGradient cork(0, standLine - 5, 0, standLine);
    cork.setColorAt(0, QColor(0xc8, 0x98, 0x60));
    cork.setColorAt(1, QColor(0x80, 0x58, 0x30));
    p->setPen(Qt::NoPen);
    p->setBrush(cork);
    p->drawRoundedRect(QRectF(365, standLine - 5, 20, 5), 2, 2);

    // Conical flask of magenta with a stopper.
    paintSoftShadow(p, QPointF(418, standLine), 24, 4);
    // Low enough that its stopper stays clear of the actinides' symbols.
    paintGlass(p, erlenmeyer(415, 175, standLine, 10, 42), 200, QColor(0xd0, 0x20, 0x90));
    paintRim(p, 410, 420, 175);
    // No pen is set because the one switched off for the cork is still in force: the shadow, glass
    // and rim functions called since then all restore the painter.
    p->setBrush(QColor(0x50, 0x50, 0x54));
    p->drawRoundedRect(QRectF(409.5, 168, 11, 7), 1.5, 1.5);

    // Reagent bottles.
    paintBottle(p, QRectF(446, 188, 20, standLine - 188), QColor(0x7a, 0x3e, 0x12),
                QColor(0x20, 0x20, 0x20), QColor(0xf4, 0xf0, 0xe4));
    paintBottle(p, QRectF(470, 196, 16, standLine - 196), QColor(0x2e, 0x5e, 0xa8),
                QColor(0xe8, 0xe8, 0xe8), QColor(0xfa, 0xfa, 0xf6));

    // A wide beaker of pale yellow and a petri dish.
    paintSoftShadow(p, QPointF(508, standLine), 20, 3.5);
    paintGlass(p, beaker(492, 192, 522, standLine), 204, QColor(0xe8, 0xe0, 0x40));
    paintRim(p, 490.5, 522, 192);
    paintSoftShadow(p, QPointF(540, standLine), 14, 2.5);
    p->setPen(QPen(QColor(0x34, 0x4c, 0x58, 160), 0.6));
    p->setBrush(QColor(0xe0, 0xf0, 0xf4, 140));
    p->drawRoundedRect(QRectF(528, standLine - 4, 24, 4), 1, 1);
    p->setBrush(QColor(0xf0, 0xd0, 0x90, 200));
    p->drawEllipse(QPointF(534, standLine - 2.2), 2, 1);
    p->drawEllipse(QPointF(544, standLine - 2), 2.5, 1.1);

    paintCylinder(p, 566, 130, 10, QColor(0xe8, 0x50, 0x40));
    paintWashBottle(p, QRectF(582, 180, 22, standLine - 180));
    paintBooks(p);
}

void paintVignette(QPainter *p)
{
    // The picture stays untouched within 0.55 of the radius, 231 units from (300, 150), and
    // darkens from there to the corners.
    QRadialGradient v(QPointF(300, 150), 420);
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0x10, 0x08, 0x00, 120));
    p->fillRect(QRectF(QPointF(0, 0), LaboratorySize), v);
}

} // namespace

// Draws all that stands in front of wall, window and poster, and expects these to be there
// already. It sets no antialiasing and leaves pen and brush changed; paintLaboratory() takes care
// of both around the call.
void paintLaboratoryForeground(QPainter *painter)
{
    paintClock(painter, QPointF(594, 38), 18);
    paintShelf(painter);
    paintHazardSign(painter, QPointF(596, 140));
    // The bench is opaque, so whatever stands on it or before it has to come later, while clock,
    // shelf and sign hang clear above it.
    paintBench(painter);
    paintStool(painter, 268);
    paintExtinguisher(painter, 604);
    paintGasTap(painter, QPointF(8, 200));
    paintSocket(painter, QRectF(528, 184, 22, 11));
    paintBunsenStation(painter);
    paintGlassware(painter);
    // The glossy resin top mirrors the glassware standing on it.
    painter->save();
    // Set before the mirroring, so it is in upright coordinates: the strip from 218 to 222. It
    // replaces a clip of the caller's, which the restore below brings back.
    painter->setClipRect(QRectF(0, standLine, LaboratorySize.width(), benchFront - standLine));
    painter->setOpacity(0.22);
    // Together with the scaling this maps y to 436 - y. The stand line stays at 218, and 214 lands
    // on 222, so the strip shows the lowest 4 units of each piece upside down.
    painter->translate(0, 2 * standLine);
    painter->scale(1, -1);
    paintBunsenStation(painter);
    paintGlassware(painter);
    painter->restore();
}

// Paints the scene from back to front, each step over the last, with the vignette at the end so
// that it darkens everything alike. The painter is handed back as it came.
void paintLaboratory(QPainter *painter)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    paintWall(painter);
    paintWindow(painter);
    paintPoster(painter);
    paintLaboratoryForeground(painter);
    paintVignette(painter);
    painter->restore();
}
