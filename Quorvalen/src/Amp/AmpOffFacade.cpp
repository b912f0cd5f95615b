/*
 * Paints a grey amplifier from fixed measures, stretching only in width. The constructor adds the
 * measures up to a fixed height, and `cabinet()` works back from the widget's size to the
 * rectangle that the panel, grille and corner pieces are placed in. The painting goes from back to
 * front, so the order of its steps decides what covers what. A changed measure has to agree in the
 * constructor's sum and in the painting.
 */
#include "Amp/AmpOffFacade.h"

#include "Amp/Skin/SkinPaint.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace qv {

namespace {

using SkinPaint::at;
using SkinPaint::linear;
using SkinPaint::rounded;

constexpr double handleHeight = 20;
constexpr double cabinetInset = 16;
// Comes to 91. The 28 is the 14 above and 14 below that the painting takes off for its inner area,
// and the remaining 63 hold the dial and its label.
constexpr double panelHeight = 46 + 5 + 12 + 28; // dial, gap, label, vertical padding
constexpr double grilleHeight = 70;
// Room for the cabinet's soft shadow beside and below it.
constexpr int shadowSide = 22;
constexpr int shadowBelow = 30;

QFont plateFont()
{
    return BrandType::font(13, QFont::Black, 2.5);
}

QFont smallFont()
{
    return BrandType::font(8, QFont::ExtraBold, 1);
}

// Draws the ticks upright at the top of a turned frame, 27 degrees apart: tick 0 at -135, tick 5
// straight up at 0, tick 10 at 135. The pointer is turned in the same way, so an angle of -135
// lines it up with tick 0.
void dial(QPainter& p, QPointF c)
{
    for (int i = 0; i <= 10; ++i) {
        // Saving and restoring around each tick starts it from the unturned frame; otherwise the
        // moves and turns would add up.
        p.save();
        p.translate(c);
        p.rotate(27.0 * i - 135);
        p.fillPath(rounded(QRectF(-0.75, -23, 1.5, 4), 0.75), grey(0.3));
        p.restore();
    }
    QPainterPath knob;
    knob.addEllipse(c, 15, 15);
    // The shadow goes first, as the opaque knob drawn over it leaves just the rim that shows 2
    // points lower.
    paintBlurred(p, knob, at(Qt::black, 0.45), 2, {0, 2});
    p.setPen(Qt::NoPen);
    p.setBrush(linear(c - QPointF(0, 15), c + QPointF(0, 15), {grey(0.34), grey(0.16)}));
    p.drawEllipse(c, 15, 15);
    p.save();
    p.translate(c);
    p.rotate(AmpOffFacade::pointerAngle);
    p.fillPath(rounded(QRectF(-1, -13.5, 2, 9), 1), grey(0.62));
    p.restore();
}

// The four corner pieces, top-left, top-right, bottom-left, bottom-right, each standing 2
// points out over the cabinet's edges.
std::array<QRectF, 4> cornerPieces(const QRectF& cabinet)
{
    std::array<QRectF, 4> pieces;
    for (int i = 0; i < 4; ++i) {
        // Odd indices are on the right and indices above 1 at the bottom, so 2 is bottom-left. The
        // centre lies 9 inside the edge and the piece reaches 11 from it, which gives the 2 points
        // of overhang.
        const QPointF c(i % 2 == 1 ? cabinet.right() - 9 : cabinet.left() + 9,
                        i > 1 ? cabinet.bottom() - 9 : cabinet.top() + 9);
        pieces[static_cast<std::size_t>(i)] = QRectF(c.x() - 11, c.y() - 11, 22, 22);
    }
    return pieces;
}

} // namespace

AmpOffFacade::AmpOffFacade(QStringList knobs, QWidget* parent) : QWidget(parent), knobs_(std::move(knobs))
{
    markAsDecorative(*this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The limit includes the shadow's room, 620 + 44 = 664, so that the cabinet itself can reach
    // the full 620.
    setMaximumWidth(maximumWidth + 2 * shadowSide);
    // Adds up to 20 + 32 + 91 + 12 + 70 + 30 = 255 points. The 12 is the gap between panel and
    // grille and is repeated where the grille is placed.
    setFixedHeight(
        static_cast<int>(handleHeight + 2 * cabinetInset + panelHeight + 12 + grilleHeight + shadowBelow));
}

QSize AmpOffFacade::sizeHint() const
{
    return {maximumWidth + 2 * shadowSide, height()};
}

QRectF AmpOffFacade::cabinet() const
{
    // At 664 by 255 this is 620 by 205, and 205 is exactly inset, panel, gap, grille and inset: 16
    // + 91 + 12 + 70 + 16.
    return {shadowSide, handleHeight, width() - 2.0 * shadowSide, height() - handleHeight - shadowBelow};
}

void AmpOffFacade::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();

    // Handle: the upper arc of a capsule standing on the cabinet; the outer half of the
    // stroke along its top falls outside the frame, so the grip is thinner than its sides.
    p.save();
    // Cuts the 36-point capsule off at the cabinet's top edge. The clip is lifted again before the
    // shadow, which spreads outside this strip.
    p.setClipRect(QRectF(0, 0, w, handleHeight));
    p.strokePath(rounded(QRectF(w / 2 - 80, 0, 160, 36), 18),
                 QPen(QBrush(linear({0, 0}, {0, 36}, {grey(0.58), grey(0.3)})), 8));
    p.restore();

    const QRectF cabinet = this->cabinet();
    // The cabinet and its corner pieces cast one soft shadow.
    QPainterPath body = rounded(cabinet, 14);
    // Uniting the outlines before blurring matters: separate shadows would add up to darker
    // patches where a piece overlaps the cabinet.
    for (const QRectF& piece : cornerPieces(cabinet))
        body = body.united(rounded(piece, 6));
    paintBlurred(p, body, at(Qt::black, 0.55), 14, {0, 8});
    p.fillPath(rounded(cabinet, 14),
               linear(cabinet.topLeft(), cabinet.bottomLeft(), {grey(0.27), grey(0.17)}));
    p.strokePath(rounded(cabinet, 14), QPen(grey(0.4), 1.5));

    const QRectF panel(cabinet.left() + cabinetInset, cabinet.top() + cabinetInset,
                       cabinet.width() - 2 * cabinetInset, panelHeight);
    p.fillPath(rounded(panel, 6), linear(panel.topLeft(), panel.bottomLeft(), {grey(0.5), grey(0.38)}));
    p.strokePath(rounded(panel, 6), QPen(at(grey(0.62), 0.6), 1));

    const QRectF inner = panel.adjusted(18, 14, -18, -14);
    p.setFont(plateFont());
    const QFontMetricsF plate(plateFont());
    const QString name = QStringLiteral("QUORVALEN");
    const double plateWidth = plate.horizontalAdvance(name);
    // Half an ascent below the middle of the panel, less a point, so the letters sit about its
    // centre line.
    const QPointF baseline(inner.left(), inner.center().y() + plate.ascent() / 2 - 1);
    // A faint light copy one point lower, under the dark text, makes the name look pressed into
    // the panel.
    p.setPen(at(Qt::white, 0.25));
    p.drawText(baseline + QPointF(0, 1), name);
    p.setPen(grey(0.3));
    p.drawText(baseline, name);

    const QFontMetricsF small(smallFont());
    p.setFont(smallFont());
    // The column is as wide as the lamp or its caption, whichever is wider, so the knobs keep
    // clear of both.
    const double lampWidth = std::max(16.0, small.horizontalAdvance(QStringLiteral("POWER")));
    const double knobsLeft = inner.left() + plateWidth + 18, knobsRight = inner.right() - lampWidth - 18;
    const double column = 46, spacing = 14;
    // Six knobs take 6 * 46 + 5 * 14 = 346. The inner maximum keeps an empty list at 0 instead of
    // counting -1 gaps.
    const double rowWidth = knobs_.size() * column + std::max<qsizetype>(knobs_.size() - 1, 0) * spacing;
    // Centres the knobs between nameplate and lamp. When the row is wider than that space, it
    // starts at the left limit and does not slide back over the nameplate.
    double x = knobsLeft + std::max(0.0, (knobsRight - knobsLeft - rowWidth) / 2);
    for (const QString& label : knobs_) {
        const QPointF centre(x + column / 2, inner.top() + 23);
        dial(p, centre);
        p.setPen(grey(0.26));
        // The box reaches 10 points past the column on both sides, giving 66 in all, for words
        // wider than the dial.
        p.drawText(QRectF(x - 10, inner.top() + 51, column + 20, 12), Qt::AlignHCenter | Qt::AlignTop, label);
        x += column + spacing;
    }

    const QPointF lamp(inner.right() - lampWidth / 2, inner.top() + 23);
    // The light's centre is up and to the left, about 11.3 from the lamp's own centre, with a
    // reach of 12. It therefore catches that side, and what lies beyond the reach keeps the dark
    // end colour.
    QRadialGradient unlit(lamp - QPointF(8, 8), 12, lamp - QPointF(8, 8), 1);
    unlit.setColorAt(0, grey(0.3));
    unlit.setColorAt(1, grey(0.12));
    p.setBrush(unlit);
    p.setPen(QPen(grey(0.6), 2));
    p.drawEllipse(lamp, 8, 8);
    p.setPen(grey(0.26));
    p.drawText(QRectF(lamp.x() - lampWidth, inner.top() + 36, 2 * lampWidth, 12), Qt::AlignHCenter,
               QStringLiteral("POWER"));

    const QRectF grille(panel.left(), panel.bottom() + 12, panel.width(), grilleHeight);
    const QPainterPath ground = rounded(grille, 5);
    p.fillPath(ground, grey(0.13));
    QPainterPath mesh;
    // Each step draws a pair of 45-degree lines, shifted sideways by the grille's height. Starting
    // one height before the left edge gives the lines that lean in from outside, without which the
    // lower left corner would be half bare.
    for (double mx = -grilleHeight; mx < grille.width() + grilleHeight; mx += 6) {
        mesh.moveTo(grille.left() + mx, grille.top());
        mesh.lineTo(grille.left() + mx + grilleHeight, grille.bottom());
        mesh.moveTo(grille.left() + mx + grilleHeight, grille.top());
        mesh.lineTo(grille.left() + mx, grille.bottom());
    }
    p.save();
    // The lines run past both ends of the grille, so they are cut to its rounded shape. The clip
    // is dropped before the border, whose outer half it would cut away.
    p.setClipPath(ground);
    p.strokePath(mesh, QPen(grey(0.24), 0.8));
    p.restore();
    p.strokePath(ground, QPen(grey(0.34), 1));

    // Painted last, so the pieces lie over the cabinet's border; their shadow was cast with the
    // cabinet's at the start.
    for (const QRectF& piece : cornerPieces(cabinet))
        p.fillPath(rounded(piece, 6), linear(piece.topLeft(), piece.bottomRight(), {grey(0.62), grey(0.36)}));
}

} // namespace qv
