/*
 * Draws a pilot light by visiting the style variant with a functor that has one overload per
 * style, each painting from back to front. The entry point moves the origin to the light's centre
 * and turns the pen off. The overloads rely on both, so one that sets a pen clears it again before
 * it returns. Shapes are given by their size and their offset from the centre, with y growing
 * downward.
 */
#include "Amp/Skin/AmpSkinPilotLight.h"

#include "Amp/Skin/SkinPaint.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace qv {

namespace {

using SkinPaint::at;
using SkinPaint::black;
using SkinPaint::clear;
using SkinPaint::linear;
using SkinPaint::white;

QColor rgb(double r, double g, double b)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

// Draws about the light's centre, (0, 0).
struct Light {
    QPainter& p;
    bool on;

    // The offset places the box's centre, not its corner: box(8, 4, {-3, -6}) spans x from -7 to 1
    // and y from -8 to -4.
    static QRectF box(double w, double h, QPointF offset = {})
    {
        return {offset.x() - w / 2, offset.y() - h / 2, w, h};
    }

    // A radial fill through evenly spaced colours; `unit` places the centre in the box.
    void disc(double d, const Colors& colors, double radius, QPointF unit = {0.5, 0.5},
              QPointF offset = {}) const
    {
        const QRectF r = box(d, d, offset);
        // With d = 12, a unit of {0.4, 0.35} puts the bright spot at (-1.2, -1.8), up and to the
        // left. Beyond `radius` Qt carries the last colour on.
        QRadialGradient gradient(QPointF(r.left() + unit.x() * d, r.top() + unit.y() * d), radius);
        // Three colours land at 0, 0.5 and 1. A single colour is placed at 0 directly, because
        // dividing by size - 1 would give 0 / 0.
        for (std::size_t i = 0; i < colors.size(); ++i)
            gradient.setColorAt(
                colors.size() == 1 ? 0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1),
                colors[i]);
        p.setBrush(gradient);
        p.drawEllipse(r);
    }
    void flat(double d, const QColor& color, QPointF offset = {}) const
    {
        p.setBrush(color);
        p.drawEllipse(box(d, d, offset));
    }
    void vertical(double d, const Colors& colors) const
    {
        const QRectF r = box(d, d);
        p.setBrush(linear(r.topLeft(), r.bottomLeft(), colors));
        p.drawEllipse(r);
    }
    // The gradient's radius is half the diameter, so the glow reaches nothing exactly at the
    // circle's edge. The test of `on` is in here, which lets the overloads call it
    // unconditionally.
    void halo(double d, const QColor& glow, double opacity) const
    {
        if (on)
            disc(d, {at(glow, opacity), clear}, d / 2);
    }

    void operator()(const AmpSkin::Cabochon& s) const
    {
        // Drawn first, so that the mount hides the middle and the glow shows from radius 9 out to
        // 18.
        halo(36, s.glow, 0.55);
        // An empty list would leave the gradient without stops, which Qt fills from black to
        // white, so a flat grey stands in.
        vertical(18, s.mount.empty() ? Colors{grey(0.5)} : s.mount);
        disc(12, on ? Colors{rgb(1, 0.93, 0.7), s.glow, at(s.glow, 0.4)} : Colors{grey(0.45), grey(0.2)}, 7,
             {0.4, 0.35});
        flat(3, at(white, 0.6), {-2, -2.5});
    }

    void operator()(const AmpSkin::MagicEye& s) const
    {
        halo(40, s.glow, 0.35);
        vertical(24, {grey(0.75), grey(0.35)});
        flat(20, rgb(0.05, 0.08, 0.06));
        // The fans cover 20 to 160 and 200 to 340 degrees clockwise from the right, which leaves
        // dark gaps of 40 degrees at the right and the left.
        if (on)
            for (const double start : {20.0, 200.0}) {
                // Qt turns angles counter-clockwise; the sector runs clockwise on screen from `start`.
                QPainterPath sector;
                sector.moveTo(0, 0);
                // arcTo also adds the straight edge from the centre to the start of the arc;
                // closing the path adds the one back.
                sector.arcTo(box(18, 18), -start, -140);
                sector.closeSubpath();
                // The focal radius of 2 starts the ramp 2 points out; from there the glow
                // strengthens to its full colour at the rim.
                QRadialGradient fan(QPointF(0, 0), 9, QPointF(0, 0), 2);
                fan.setColorAt(0, at(s.glow, 0.35));
                fan.setColorAt(1, s.glow);
                p.fillPath(sector, fan);
            }
        // The cap comes after the fans to cover the point where they meet, out to radius 3.
        flat(6, rgb(0.08, 0.08, 0.08));
        p.setBrush(at(white, 0.35));
        p.drawEllipse(box(8, 4, {-3, -6}));
    }

    void operator()(const AmpSkin::LedBezel& s) const
    {
        if (on) {
            // The radius of 16 is more than half the box's height, 11, so the glow is cut off
            // above and below but fades out within the width.
            QRadialGradient glow(QPointF(0, 0), 16);
            glow.setColorAt(0, at(s.glow, 0.45));
            glow.setColorAt(1, clear);
            p.setBrush(glow);
            p.drawPath(continuousRoundedRect(box(34, 22), 6));
        }
        p.setBrush(grey(0.06));
        p.setPen(QPen(grey(0.35), 0.8));
        p.drawPath(continuousRoundedRect(box(22, 11), 2.5));
        // Without this the lens would get the bezel's grey outline as well.
        p.setPen(Qt::NoPen);
        const QRectF lens = box(16, 5.5);
        p.setBrush(linear(lens.topLeft(), lens.bottomLeft(),
                          on ? Colors{rgb(1, 0.7, 0.65), s.glow}
                             : Colors{rgb(0.35, 0.1, 0.09), rgb(0.2, 0.05, 0.05)}));
        p.drawPath(continuousRoundedRect(lens, 1.2));
    }

    void operator()(const AmpSkin::CrystalLED& s) const
    {
        halo(32, s.glow, 0.5);
        vertical(14, {white, rgb(0.7, 0.75, 0.8)});
        disc(9, on ? Colors{white, s.glow} : Colors{grey(0.68), grey(0.45)}, 5, {0.4, 0.35});
        // The crossed bars reach 9 points from the centre, 2 beyond the mount's edge.
        if (on) {
            p.setBrush(at(white, 0.85));
            p.drawPath(continuousRoundedRect(box(18, 0.8), 0.4));
            p.drawPath(continuousRoundedRect(box(0.8, 18), 0.4));
        }
    }

    void operator()(const AmpSkin::Porthole& s) const
    {
        halo(40, s.glow, 0.45);
        vertical(26, s.ring.empty() ? Colors{grey(0.5)} : s.ring);
        // back() needs a ring with at least one colour, so an empty one gives black rivets.
        const QColor rivet = s.ring.empty() ? black : s.ring.back();
        // Turning by 45, 135, 225 and 315 degrees puts a rivet on each diagonal, 11 points out,
        // between the glass (radius 8.5) and the ring's edge (13). Restoring each time keeps the
        // turns from adding up.
        for (int i = 0; i < 4; ++i) {
            p.save();
            p.rotate(i * 90.0 + 45.0);
            flat(2.2, rivet, {0, -11});
            p.restore();
        }
        disc(17, on ? Colors{rgb(1, 0.97, 0.85), s.glow, at(s.glow, 0.5)} : Colors{grey(0.35), grey(0.15)}, 9,
             {0.45, 0.4});
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(at(black, 0.5), 1));
        p.drawEllipse(box(17, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(at(white, 0.5));
        p.drawEllipse(box(7, 3, {-2.5, -4.5}));
    }

    void operator()(const AmpSkin::StripedSun& s) const
    {
        halo(40, s.colors.empty() ? QColor(Qt::yellow) : s.colors.front(), 0.45);
        Colors disc = s.colors;
        // The sun has no separate lens: while off, its own colours drop to 0.35 of their opacity.
        if (!on)
            for (QColor& color : disc)
                color = at(color, 0.35);
        // With no colours the disc is left out, as a gradient without stops would show Qt's black
        // to white.
        if (!disc.empty())
            vertical(22, disc);
        QPainterPath round;
        round.addEllipse(box(22, 22));
        QPainterPath stripes;
        // Tops are measured from the disc's upper edge at y = -11, so the stripes cover y from 0
        // to 1, 4 to 5.6 and 8 to 10.2, thicker toward the bottom. Intersecting them with the disc
        // trims their ends to its curve.
        for (const auto& [top, height] : {std::pair{11.0, 1.0}, {15.0, 1.6}, {19.0, 2.2}})
            stripes.addRect(-11, -11 + top, 22, height);
        p.fillPath(stripes.intersected(round), s.gap);
    }

    void operator()(const AmpSkin::RingLED& s) const
    {
        if (on) {
            // The soft ring: a wide stroke of the glow, blurred.
            QPainterPath circle;
            circle.addEllipse(box(20, 20));
            QPainterPathStroker stroker;
            stroker.setWidth(7);
            paintBlurred(p, stroker.createStroke(circle), at(s.glow, 0.35), 3);
        }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(on ? s.glow : grey(0.3), 1.8));
        p.drawEllipse(box(18, 18));
        p.setPen(Qt::NoPen);
        // The ring's inner edge is at radius 8.1. This face has radius 7.5, and its shift of about
        // 0.85 toward the lower left makes it overlap the ring slightly there.
        flat(15, grey(0.03), {-0.6, 0.6});
    }

    void operator()(const AmpSkin::DiamondLED& s) const
    {
        p.save();
        // Squares drawn upright from here on appear as diamonds, the 15 point one about 21 points
        // from corner to corner. The lens's gradient turns with them and runs from the upper right
        // to the lower left.
        p.rotate(45);
        if (on) {
            QRadialGradient glow(QPointF(0, 0), 14);
            glow.setColorAt(0, at(s.glow, 0.5));
            glow.setColorAt(1, clear);
            p.fillRect(box(28, 28), glow);
        }
        p.setBrush(grey(0.12));
        p.setPen(QPen(grey(0.45), 0.8));
        p.drawRect(box(15, 15));
        p.setPen(Qt::NoPen);
        const QRectF lens = box(9, 9);
        p.fillRect(lens, linear(lens.topLeft(), lens.bottomLeft(),
                                on ? Colors{rgb(1, 0.75, 0.55), s.glow}
                                   : Colors{rgb(0.3, 0.1, 0.06), rgb(0.15, 0.05, 0.03)}));
        p.restore();
    }
};

} // namespace

void paintAmpSkinPilotLight(QPainter& painter, QPointF center, const AmpSkin::Light& style, bool isOn)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(center);
    painter.setPen(Qt::NoPen);
    // A style added to the variant needs its own overload in Light, or this call does not compile.
    std::visit(Light{painter, isOn}, style);
    painter.restore();
}

} // namespace qv
