/*
 * Paints the amplifier's face by visiting the skin's finish with one overload per finish. Each
 * begins with a vertical gradient over the whole plate and then adds its own marks, such as dents,
 * scratches, stripes or cracks, with gloss laid over or under them. Textured finishes take their
 * random numbers in a fixed sequence, so adding, removing or reordering a draw changes the marks
 * that follow. Some overloads leave the pen and brush changed, which the entry function undoes by
 * saving and restoring the painter.
 */
#include "Amp/Skin/AmpSkinFaceplate.h"

#include "Amp/Skin/SkinPaint.h"
#include "Amp/Skin/SkinShapes.h"
#include "Amp/Skin/SkinTextureRandom.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

using SkinPaint::at;
using SkinPaint::black;
using SkinPaint::clear;
using SkinPaint::linear;
using SkinPaint::linearStops;
using SkinPaint::white;

// Holds a reference to the painter and the plate's size for one visit; coordinates run from (0, 0)
// to (w, h).
struct Plate {
    QPainter& p;
    double w, h;

    QRectF rect() const { return {0, 0, w, h}; }
    void vertical(const Colors& colors) const { p.fillRect(rect(), linear({0, 0}, {0, h}, colors)); }

    void operator()(const AmpSkin::Hammertone& s) const
    {
        vertical({s.top, s.bottom});
        SkinTextureRandom random(SkinSeed::hammertone);
        const int n = skinMarkCount(w, h, 420);
        // Without this each dent would be outlined with the painter's current pen.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < n; ++i) {
            // Each dent has a radius of 3 to 9 and is made of two discs, a light one and a dark
            // one.
            const double x = random.next() * w, y = random.next() * h, r = 3 + 6 * random.next();
            // The highlight is centred up and to the left of the dent, by 2.1 each way for a
            // radius of 6, as if lit from there.
            QRadialGradient light(QPointF(x - 0.35 * r, y - 0.35 * r), r);
            light.setColorAt(0, at(white, 0.07));
            light.setColorAt(1, clear);
            p.setBrush(light);
            p.drawEllipse(QPointF(x, y), r, r);
            // The focal radius keeps the shade clear out to half the radius, then it darkens
            // towards the rim. The disc it fills is moved down and right by 0.3 r, so the dark
            // edge shows mostly on the side away from the light.
            QRadialGradient shade(QPointF(x, y), r, QPointF(x, y), 0.5 * r);
            shade.setColorAt(0, clear);
            shade.setColorAt(1, at(black, 0.1));
            p.setBrush(shade);
            p.drawEllipse(QPointF(x + 0.3 * r, y + 0.3 * r), r, r);
        }
    }

    void operator()(const AmpSkin::Enamel& s) const
    {
        vertical({s.top, s.bottom});
        // The gloss is gone at 35% of the height; below that the gradient goes on with its clear
        // last colour.
        p.fillRect(rect(), linear({w / 2, 0}, {w / 2, 0.35 * h}, {at(white, 0.22), clear}));
    }

    void operator()(const AmpSkin::BrushedMetal& s) const
    {
        vertical({s.top, s.bottom});
        SkinTextureRandom random(SkinSeed::brushedMetal);
        QPainterPath light, dark;
        for (double y = 0; y < h;) {
            // A scratch starts in the left 30% and is 40% to 100% of the width long: at 600 wide,
            // draws of 0.5 and 0.5 give one from 90 to 510.
            const double x0 = 0.3 * random.next() * w;
            const double length = (0.4 + 0.6 * random.next()) * w;
            QPainterPath& set = random.next() > 0.5 ? light : dark;
            set.moveTo(x0, y);
            set.lineTo(x0 + length, y);
            // The step is at least 0.9, so the loop ends for any finite height.
            y += 0.9 + 0.8 * random.next();
        }
        p.strokePath(light, QPen(at(white, 0.045), 0.6));
        p.strokePath(dark, QPen(at(black, 0.1), 0.6));
        // The screws come last so that the brushing does not run across their heads.
        for (const QPointF corner :
             {QPointF(10, 10), QPointF(w - 10, 10), QPointF(10, h - 10), QPointF(w - 10, h - 10)})
            screw(corner);
    }

    void screw(QPointF center) const
    {
        const QRectF head(center.x() - 4, center.y() - 4, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(at(black, 0.5));
        // The shadow is the same disc half a point lower, so only a thin dark rim shows below the
        // head.
        p.drawEllipse(head.translated(0, 0.5));
        p.setBrush(linear(head.topLeft(), head.bottomLeft(),
                          {QColor::fromRgbF(0.7f, 0.7f, 0.7f), QColor::fromRgbF(0.3f, 0.3f, 0.3f)}));
        p.drawEllipse(head);
        p.fillPath(hexagonPath(QRectF(center.x() - 1.8, center.y() - 1.8, 3.6, 3.6)),
                   QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    }

    void operator()(const AmpSkin::FrostedGlass& s) const
    {
        vertical({s.top, s.bottom});
        // The clear stops at 0.27 and 0.30 separate a broad streak from a narrow, fainter one
        // beside it.
        p.fillRect(rect(), linearStops({0, 0}, {w, h},
                                       {{0.18, clear},
                                        {0.22, at(s.streak, 0.65)},
                                        {0.27, clear},
                                        {0.30, clear},
                                        {0.315, at(s.streak, 0.35)},
                                        {0.34, clear}}));
        p.fillRect(QRectF(0, 0, w, 1), at(s.streak, 0.8));
    }

    void operator()(const AmpSkin::PowderCoat& s) const
    {
        vertical({s.top, s.bottom});
        SkinTextureRandom random(SkinSeed::powderCoat);
        SkinPaint::scatter(
            p, random, {w, h}, 22,
            [](QPainterPath& grains, double x, double y) { grains.addRect(x, y, 1, 1); }, at(white, 0.05),
            at(black, 0.3));
    }

    void operator()(const AmpSkin::RetroStripes& s) const
    {
        vertical(s.base);
        // Stripes are 4 high at a pitch of 6, so 2 points of the base show between them; three
        // stripes cover 6 to 10, 12 to 16 and 18 to 22, whatever the plate's height.
        double y = 6;
        for (const QColor& stripe : s.stripes) {
            p.fillRect(QRectF(0, y, w, 4), stripe);
            y += 6;
        }
        p.fillRect(rect(), linear({w / 2, 0}, {w / 2, 0.4 * h}, {at(white, 0.08), clear}));
    }

    void operator()(const AmpSkin::Corona& s) const
    {
        vertical(s.base);
        // The centre lies above the top edge and near the right end, so only the lower part of the
        // ring falls on the plate. The glow starts at 0.62 * 58, about 36, peaks near 40 and is
        // gone at 58.
        const QPointF centre(w - 28, -12);
        QRadialGradient ring(centre, 58);
        ring.setColorAt(0, at(s.glow, 0));
        ring.setColorAt(0.62, at(s.glow, 0));
        ring.setColorAt(0.69, at(s.glow, 0.55));
        ring.setColorAt(0.8, at(s.glow, 0.12));
        ring.setColorAt(1, at(s.glow, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(ring);
        p.drawEllipse(centre, 58, 58);
        // The dark disc has the radius of the glow's peak and sits 1.2 left of and below the
        // ring's centre, which covers more of the glow at the lower left than at the right. Its
        // gradient ends in the plate's last colour, so its lower part blends in.
        const QPointF disc(w - 29.2, -10.8);
        const QColor last = s.base.empty() ? black : s.base.back();
        p.setBrush(linear({disc.x(), disc.y() - 40}, {disc.x(), disc.y() + 40},
                          {QColor::fromRgbF(0.03f, 0.03f, 0.03f), last}));
        p.drawEllipse(disc, 40, 40);
    }

    void operator()(const AmpSkin::ShardedGlass& s) const
    {
        vertical(s.base);
        SkinTextureRandom random(SkinSeed::shardedGlass);
        p.setPen(Qt::NoPen);
        for (int shard = 0; shard < 9; ++shard) {
            // All six numbers are drawn before use, so their order does not depend on how the
            // expressions below are evaluated. The other two corners lie within a quarter of the
            // width and half the height of the first.
            double u[6];
            for (double& value : u)
                value = random.next();
            const QPointF a(u[0] * w, u[1] * h);
            const QPointF b = a + QPointF((u[2] - 0.5) * 0.5 * w, (u[3] - 0.5) * h);
            const QPointF c = a + QPointF((u[4] - 0.5) * 0.5 * w, (u[5] - 0.5) * h);
            QPainterPath triangle;
            triangle.moveTo(a);
            triangle.lineTo(b);
            triangle.lineTo(c);
            triangle.closeSubpath();
            p.fillPath(triangle, linear(a, b, {at(white, 0.055), clear}));
        }
        QPainterPath cracks;
        // Each entry is a starting x with the band of y its crack may wander in, two near the top
        // and two near the bottom. At a height of 100 the first band runs from 4 to 18.
        const std::pair<double, std::pair<double, double>> starts[] = {{0.3 * w, {4, 0.18 * h}},
                                                                       {0.55 * w, {2, 0.14 * h}},
                                                                       {0.12 * w, {h - 12, h - 2}},
                                                                       {0.66 * w, {h - 11, h - 2}}};
        for (const auto& [x0, band] : starts) {
            // A plate too short for a band keeps the crack at the band's top.
            const double lo = band.first, hi = std::max(band.first, band.second);
            double y = lo + (hi - lo) * random.next(), x = x0;
            cracks.moveTo(x, y);
            for (int segment = 0; segment < 7; ++segment) {
                const double a = random.next(), b = random.next();
                // Each segment moves up or down by at most 6 and is held inside the band, while x
                // advances 10 to 34, so seven segments span 70 to 238 points.
                y = std::min(std::max(y + (b - 0.5) * 12, lo), hi);
                x += 10 + 24 * a;
                cracks.lineTo(x, y);
            }
        }
        // The same path is stroked wide and faint, then thin and strong; the wide stroke has to
        // come first to lie as a halo around the line.
        p.strokePath(cracks, QPen(at(s.crack, 0.25), 4, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(cracks, QPen(at(s.crack, 0.9), 1, Qt::SolidLine, Qt::RoundCap));
        p.fillRect(QRectF(0, 0, w, h / 2), linear({0, 0}, {0, h / 2}, {at(white, 0.07), clear}));
    }
};

} // namespace

void paintAmpSkinFaceplate(QPainter& painter, QSizeF size, const AmpSkin::Faceplate& style)
{
    // The plate is painted from the painter's current origin, and restoring keeps the finish's
    // pen, brush and render hint from reaching the caller's later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    std::visit(Plate{painter, size.width(), size.height()}, style);
    painter.restore();
}

} // namespace qv
