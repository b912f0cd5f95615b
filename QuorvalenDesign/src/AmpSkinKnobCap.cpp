/*
 * Paints a round amp knob as a stack of vector layers, back to front, in the material its style
 * variant holds. paintAmpSkinKnobCap puts the painter, centre, rotation and size into one
 * CapPainter, lays the shared shadow, then visits the variant to run the painting function of that
 * material. Layers that belong to the knob's body, such as knurls, grain and pointers, pass turned
 * and rotate about the centre; highlights and the direction of shadows stay put, so the light
 * seems fixed while the knob moves.
 */
#include "QuorvalenDesign/AmpSkinDrawing.h"

#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <QtMath>
#include <cmath>

namespace qv {

namespace {

// Draws the layers of one cap, all centred on the cap's centre.
class CapPainter {
public:
    // Keeps a reference to the painter, so it must not outlive it. Rotation is in degrees,
    // clockwise on screen with 0 at 12 o'clock; size is the cap's diameter.
    CapPainter(QPainter& painter, QPointF center, double rotation, double size)
        : p_(painter), c_(center), rotation_(rotation), s_(size)
    {
    }

    double s() const { return s_; }

    QRectF frame(double width, double height, QPointF offset = {}) const
    {
        // The offset moves the box from the cap's centre before any turning, with negative y
        // toward 12 o'clock.
        return {c_.x() - width / 2 + offset.x(), c_.y() - height / 2 + offset.y(), width, height};
    }
    QRectF frame(double d) const { return frame(d, d); }

    // The rotation about the centre applied to turned layers.
    QTransform turn() const
    {
        // QTransform applies the last call first: a point moves to the origin, rotates there and
        // moves back, which leaves the cap's centre where it was.
        QTransform t;
        t.translate(c_.x(), c_.y());
        t.rotate(rotation_);
        t.translate(-c_.x(), -c_.y());
        return t;
    }

    static QPainterPath disc(const QRectF& r)
    {
        QPainterPath path;
        path.addEllipse(r);
        return path;
    }

    static QPainterPath capsule(const QRectF& r)
    {
        return continuousRoundedRect(r, std::min(r.width(), r.height()) / 2);
    }

    static QLinearGradient topToBottom(const QRectF& r, const Colors& colors)
    {
        QLinearGradient g(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        setStops(g, colors);
        return g;
    }

    static QRadialGradient radial(const QRectF& r, QPointF unit, double endRadius, const Colors& colors)
    {
        // The focus is given as a fraction of the box, but endRadius is in painter units. With a
        // box 40 wide, a unit x of 0.38 lies 15.2 from its left edge.
        QRadialGradient g(QPointF(r.left() + unit.x() * r.width(), r.top() + unit.y() * r.height()),
                          endRadius);
        setStops(g, colors);
        return g;
    }

    static void setStops(QGradient& g, const Colors& colors)
    {
        // One colour is set at both ends, since the spacing below would divide by zero. Three
        // colours land at 0, 0.5 and 1; an empty list sets no stop at all.
        if (colors.size() == 1) {
            g.setColorAt(0, colors.front());
            g.setColorAt(1, colors.front());
            return;
        }
        for (std::size_t i = 0; i < colors.size(); ++i) {
            g.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
        }
    }

    void fill(const QPainterPath& path, const QBrush& brush, bool turned = false)
    {
        // The save and restore keep one layer's turn from adding to the next one's.
        p_.save();
        if (turned) {
            // Combined with the caller's transform rather than replacing it. The brush turns along
            // with the path, so a gradient on a turned layer rotates too.
            p_.setTransform(turn(), true);
        }
        p_.fillPath(path, brush);
        p_.restore();
    }

    void stroke(const QPainterPath& path, const QPen& pen, bool turned = false)
    {
        p_.save();
        if (turned) {
            p_.setTransform(turn(), true);
        }
        p_.strokePath(path, pen);
        p_.restore();
    }

    // A drop shadow cast after turning, so it always falls the same way.
    void shadow(const QPainterPath& path, const QColor& color, double radius, QPointF offset,
                bool turned = false)
    {
        // The path is turned by itself and the painter is not, so the offset stays in unturned
        // coordinates.
        paintBlurred(p_, turned ? turn().map(path) : path, color, radius, offset);
    }

    // The shared soft shadow under every cap.
    void baseShadow() { shadow(disc(frame(s_ + 2)), QColor::fromRgbF(0, 0, 0, 0.5f), 3, {0, 3}); }

    // A pointer capsule along the 12 o'clock ray, turned.
    QPainterPath pointer(double width, double height, double offsetY) const
    {
        return capsule(frame(width, height, {0, offsetY}));
    }

    QPointF onRay(const QRectF& layer, double distance, double angle) const
    {
        // The angle runs clockwise from 12 o'clock in degrees: 0 goes up and 90 goes right,
        // because y grows downward.
        const QPointF m = layer.center();
        return {m.x() + distance * std::sin(qDegreesToRadians(angle)),
                m.y() - distance * std::cos(qDegreesToRadians(angle))};
    }

private:
    QPainter& p_;
    QPointF c_;
    double rotation_;
    double s_;
};

QColor at(const QColor& color, double opacity)
{
    return withOpacity(color, opacity);
}

// Takes a colour by position from a list of any length: an index past the end gives the last
// colour, and an empty list gives mid grey. The reference points into the list, so it is good only
// while the list lives.
const QColor& pick(const Colors& colors, std::size_t index)
{
    static const QColor fallback = grey(0.5);
    // Has to come before the clamp, where size() - 1 would wrap around on an empty list.
    if (colors.empty()) {
        return fallback;
    }
    return colors[std::min(index, colors.size() - 1)];
}

QPainterPath octagon(const QRectF& r)
{
    // The corners lie on this circle. Starting at 22.5 degrees puts flat edges, not corners, at
    // the top, bottom and sides.
    const double rho = std::min(r.width(), r.height()) / 2;
    QPainterPath path;
    for (int k = 0; k < 8; ++k) {
        const double theta = qDegreesToRadians(22.5 + 45.0 * k);
        const QPointF v(r.center().x() + rho * std::cos(theta), r.center().y() + rho * std::sin(theta));
        k == 0 ? path.moveTo(v) : path.lineTo(v);
    }
    path.closeSubpath();
    return path;
}

// A soft white ellipse that fades out downward. It is filled unturned, so the reflection keeps its
// place as the knob rotates.
void highlight(CapPainter& cap, double width, double height, QPointF offset, double opacity)
{
    const QRectF r = cap.frame(width, height, offset);
    QPainterPath ellipse;
    ellipse.addEllipse(r);
    cap.fill(ellipse, CapPainter::topToBottom(r, {QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity)),
                                                  QColor::fromRgbF(1, 1, 1, 0)}));
}

void bakelite(CapPainter& cap, const AmpSkin::Bakelite& k)
{
    const double s = cap.s();
    const QRectF skirt = cap.frame(s);
    cap.fill(CapPainter::disc(skirt), CapPainter::topToBottom(skirt, k.skirt));
    QPainterPath knurl;
    // The knurl is a band of 48 lines, 7.5 degrees apart, just inside the skirt's edge. For a size
    // of 50 it runs from radius 20 to 24.5, and the dome drawn later has radius 18.5, so the lines
    // stay in view.
    const double outer = s / 2 - 0.5;
    const double inner = outer - 0.09 * s;
    for (int i = 0; i < 48; ++i) {
        const double angle = i * 360.0 / 48;
        knurl.moveTo(cap.onRay(skirt, inner, angle));
        knurl.lineTo(cap.onRay(skirt, outer, angle));
    }
    cap.stroke(knurl, QPen(QColor::fromRgbF(0, 0, 0, 0.45f), 1), true);
    // The index mark fills the same band as the knurl: for a size of 50 its centre is 22.25 above
    // the middle and its height 4.5, so it spans 20 to 24.5.
    cap.fill(CapPainter::capsule(cap.frame(2, 0.09 * s, {0, 0.045 * s - 0.5 * s + 0.5})), pick(k.dome, 1),
             true);
    const QRectF dome = cap.frame(0.74 * s);
    cap.shadow(CapPainter::disc(dome), QColor::fromRgbF(0, 0, 0, 0.35f), 1.5, {0, 1});
    cap.fill(CapPainter::disc(dome), CapPainter::radial(dome, {0.38, 0.30}, 0.42 * s, k.dome));
    cap.fill(cap.pointer(2.4, 0.3 * s, -0.19 * s), k.pointer, true);
    highlight(cap, 0.34 * s, 0.18 * s, {-0.09 * s, -0.17 * s}, 0.55);
}

void turnedWood(CapPainter& cap, const AmpSkin::TurnedWood& k)
{
    const double s = cap.s();
    const QRectF ring = cap.frame(s);
    cap.fill(CapPainter::disc(ring), CapPainter::topToBottom(ring, k.ring));
    const QRectF face = cap.frame(0.88 * s);
    cap.fill(CapPainter::disc(face), CapPainter::radial(face, {0.40, 0.35}, 0.48 * s, k.wood));
    QPainterPath grain;
    const double r = face.width() / 2;
    // The rings share a centre slightly off the knob's own, so the grain visibly moves when
    // turned.
    const QPointF g(face.center().x() + 1.2, face.center().y() - 0.8);
    for (int step = 1; step <= 6; ++step) {
        // Dividing by 6.6 rather than 6 keeps the sixth ring off the edge despite the shifted
        // centre. For a size of 60 the face radius is 26.4 and the last ring's 24, which reaches
        // 25.2 on its far side.
        const double d = step * r / 6.6;
        grain.addEllipse(QRectF(g.x() - d, g.y() - 0.96 * d, 2 * d, 1.92 * d));
    }
    cap.stroke(grain, QPen(QColor::fromRgbF(0, 0, 0, 0.18f), 0.8), true);
    const QPainterPath pointer = cap.pointer(2.2, 0.36 * s, -0.22 * s);
    cap.shadow(pointer, QColor::fromRgbF(0, 0, 0, 0.4f), 0.5, {0, 0.5}, true);
    cap.fill(pointer, k.pointer, true);
    highlight(cap, 0.5 * s, 0.24 * s, {0, -0.2 * s}, 0.28);
}

void machinedMetal(CapPainter& cap, const AmpSkin::MachinedMetal& k)
{
    const double s = cap.s();
    const QRectF chamfer = cap.frame(s);
    cap.fill(CapPainter::disc(chamfer), CapPainter::topToBottom(chamfer, k.chamfer));
    const QRectF face = cap.frame(0.86 * s);
    // Clockwise from 3 o'clock; Qt's conical gradient runs the other way.
    const Colors sequence{pick(k.face, 0), pick(k.face, 2), pick(k.face, 1), pick(k.face, 0),
                          pick(k.face, 2), pick(k.face, 1), pick(k.face, 0)};
    QConicalGradient spun(face.center(), 0);
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        // Positions are mirrored to run clockwise: entry 1 goes to 5/6, which Qt places 300
        // degrees counterclockwise, or 60 clockwise.
        spun.setColorAt(1.0 - static_cast<double>(i) / 6.0, sequence[i]);
    }
    cap.fill(CapPainter::disc(face), spun);
    QPainterPath grooves;
    for (double radius = 2; radius < face.width() / 2; radius += 1.1) {
        grooves.addEllipse(face.center(), radius, radius);
    }
    // Concentric circles look the same at every angle, so they are not turned; on this cap the
    // pointer alone shows the rotation.
    cap.stroke(grooves, QPen(QColor::fromRgbF(0, 0, 0, 0.07f), 0.5));
    cap.fill(cap.pointer(2.4, 0.17 * s, -0.31 * s), k.pointer, true);
}

void acrylic(CapPainter& cap, const AmpSkin::Acrylic& k)
{
    const double s = cap.s();
    const QRectF body = cap.frame(s);
    cap.fill(CapPainter::disc(body),
             CapPainter::radial(body, {0.40, 0.35}, 0.5 * s,
                                {QColor::fromRgbF(1, 1, 1, 0.35f), at(k.rim, 0.25), at(k.rim, 0.55)}));
    // A stroke lies half on each side of its path, so taking its width of 1.5 off the diameter
    // puts the rim's outer edge exactly on the cap's edge.
    const QRectF rim = cap.frame(s - 1.5);
    QPen rimPen(QBrush(CapPainter::topToBottom(rim, {Qt::white, at(k.rim, 0.4), srgb(0.1, 0.2, 0.3, 0.5)})),
                1.5);
    cap.stroke(CapPainter::disc(rim), rimPen);
    QPainterPath facets;
    const double outer = s / 2 - 2;
    const double inner = 0.72 * outer;
    for (int i = 0; i < 12; ++i) {
        facets.moveTo(cap.onRay(body, inner, i * 30.0));
        facets.lineTo(cap.onRay(body, outer, i * 30.0));
    }
    // The circle joins the inner ends of the twelve facet lines. It is part of the same path, so
    // both are stroked and turned together.
    facets.addEllipse(body.center(), inner, inner);
    cap.stroke(facets, QPen(QColor::fromRgbF(1, 1, 1, 0.55f), 0.7), true);
    const QRectF core = cap.frame(0.34 * s);
    cap.fill(CapPainter::disc(core),
             CapPainter::radial(core, {0.40, 0.35}, 0.2 * s, {at(k.core, 0.95), at(k.core, 0.6)}));
    cap.fill(cap.pointer(2.2, 0.3 * s, -0.27 * s), k.pointer, true);
    const QRectF glint = cap.frame(0.16 * s, 0.07 * s, {-0.2 * s, -0.27 * s});
    QTransform tilt;
    tilt.translate(glint.center().x(), glint.center().y());
    // Tilts the glint about its own centre, counterclockwise on screen. The tilt is mapped into
    // the path and owes nothing to the knob's rotation.
    tilt.rotate(-30);
    tilt.translate(-glint.center().x(), -glint.center().y());
    QPainterPath ellipse;
    ellipse.addEllipse(glint);
    cap.fill(tilt.map(ellipse), QColor::fromRgbF(1, 1, 1, 0.8f));
}

void flutedBar(CapPainter& cap, const AmpSkin::FlutedBar& k)
{
    const double s = cap.s();
    const QRectF body = cap.frame(s);
    QPainterPath flutes;
    for (int i = 0; i < 32; ++i) {
        // Even points lie on the rim and odd ones 7% of the size further in, which makes 16
        // ridges. For a size of 50 the radii are 25 and 21.5, and the dome's 19.5 stays inside the
        // valleys.
        const QPointF v = cap.onRay(body, i % 2 == 1 ? s / 2 - 0.07 * s : s / 2, i * 360.0 / 32);
        i == 0 ? flutes.moveTo(v) : flutes.lineTo(v);
    }
    flutes.closeSubpath();
    cap.fill(flutes, CapPainter::topToBottom(body, k.body), true);
    const QRectF dome = cap.frame(0.78 * s);
    cap.shadow(CapPainter::disc(dome), QColor::fromRgbF(0, 0, 0, 0.5f), 1, {0, 1});
    cap.fill(CapPainter::disc(dome),
             CapPainter::radial(dome, {0.40, 0.35}, 0.42 * s, {pick(k.body, 0), pick(k.body, 1)}));
    const QRectF bar = cap.frame(3, 0.7 * s);
    // The bar runs through the centre and is symmetric, so only its fade tells which end points:
    // at rotation 0 the solid end is at the top. The gradient must therefore turn with it.
    cap.fill(CapPainter::capsule(bar), CapPainter::topToBottom(bar, {k.bar, k.bar, at(k.bar, 0.25)}), true);
}

void softTouch(CapPainter& cap, const AmpSkin::SoftTouch& k)
{
    const double s = cap.s();
    const QRectF body = cap.frame(s);
    cap.fill(CapPainter::disc(body), CapPainter::topToBottom(body, k.body));
    const QRectF ring = cap.frame(0.8 * s);
    // Drawn before the top disc, whose radius of 0.38 of the size ends just inside the ring's 0.4.
    cap.stroke(CapPainter::disc(ring), QPen(QBrush(CapPainter::topToBottom(ring, k.ring)), 1.6));
    const QRectF top = cap.frame(0.76 * s);
    cap.fill(CapPainter::disc(top),
             CapPainter::radial(top, {0.45, 0.40}, 0.38 * s, {at(pick(k.body, 0), 0.9), pick(k.body, 1)}));
    cap.fill(cap.pointer(1.4, 0.3 * s, -0.22 * s), k.pointer, true);
}

void facetedMetal(CapPainter& cap, const AmpSkin::FacetedMetal& k)
{
    const double s = cap.s();
    const QRectF body = cap.frame(s);
    // The gradients turn with the octagons here, so the shading stays attached to the facets.
    cap.fill(octagon(body), CapPainter::topToBottom(body, k.body), true);
    cap.stroke(octagon(body),
               QPen(QBrush(CapPainter::topToBottom(body, {k.edge, at(k.edge, 0.15), at(k.edge, 0.5)})), 1),
               true);
    const QRectF facet = cap.frame(0.68 * s);
    cap.fill(octagon(facet), CapPainter::topToBottom(facet, {pick(k.body, 1), pick(k.body, 2)}), true);
    cap.stroke(octagon(facet), QPen(at(k.edge, 0.35), 0.7), true);
    const QPainterPath pointer = cap.pointer(2, 0.34 * s, -0.24 * s);
    // A blur in the pointer's own colour with no offset makes a glow around it rather than a
    // shadow.
    cap.shadow(pointer, at(k.pointer, 0.7), 2, {}, true);
    cap.fill(pointer, k.pointer, true);
}

// Merges one lambda per material into a single visitor. A variant alternative that no lambda
// accepts stops the build instead of going undrawn.
template <class... Fs> struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs> Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace

// The base shadow reaches beyond the given size, being 2 wider than the cap and moved 3 down
// before its blur, so the caller needs room around the cap. The painter's state is restored at the
// end.
void paintAmpSkinKnobCap(QPainter& painter, QPointF center, const AmpSkin::Knob& style, double rotation,
                         double size)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    CapPainter cap(painter, center, rotation, size);
    // Must come first, since the later layers cover its middle.
    cap.baseShadow();
    std::visit(Overloaded{[&](const AmpSkin::Bakelite& k) { bakelite(cap, k); },
                          [&](const AmpSkin::TurnedWood& k) { turnedWood(cap, k); },
                          [&](const AmpSkin::MachinedMetal& k) { machinedMetal(cap, k); },
                          [&](const AmpSkin::Acrylic& k) { acrylic(cap, k); },
                          [&](const AmpSkin::FlutedBar& k) { flutedBar(cap, k); },
                          [&](const AmpSkin::SoftTouch& k) { softTouch(cap, k); },
                          [&](const AmpSkin::FacetedMetal& k) { facetedMetal(cap, k); }},
               style);
    painter.restore();
}

} // namespace qv
