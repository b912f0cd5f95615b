/*
 * Paints a cabinet covering by handing the skin's style variant to a visitor with one overload per
 * material. Each overload lays an opaque or graded base first, then its marks or weave, then any
 * sheen or shading on top, so the order of the fills decides the look. The irregular materials
 * draw numbers from a generator started with their own seed, which makes the order of the draws
 * part of the texture. The carbon weave uses no random numbers and takes its tiles from a separate
 * function.
 */
#include "Amp/Skin/AmpSkinCabinet.h"

#include "Amp/Skin/SkinPaint.h"
#include "Amp/Skin/SkinTextureRandom.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using SkinPaint::at;
using SkinPaint::black;
using SkinPaint::clear;
using SkinPaint::linear;
using SkinPaint::linearStops;
using SkinPaint::white;

// Lives for one std::visit call and borrows the painter; an alternative added to the variant needs
// an overload here before the visit compiles.
struct Covering {
    QPainter& p;
    double w, h;
    QColor well;

    QRectF rect() const { return {0, 0, w, h}; }
    void shade(const Colors& colors) const { p.fillRect(rect(), linear({0, 0}, {0, h}, colors)); }

    void operator()(const AmpSkin::Leather& s) const
    {
        p.fillRect(rect(), s.color);
        SkinTextureRandom random(SkinSeed::leather);
        SkinPaint::scatter(
            p, random, {w, h}, 30,
            [](QPainterPath& pores, double x, double y) { pores.addEllipse(x, y, 1.3, 1.3); },
            at(white, 0.05), at(black, 0.35));
    }

    void operator()(const AmpSkin::Velvet& s) const
    {
        p.fillRect(rect(), s.base);
        // The clear stops keep the two diagonal bands of sheen apart, the stronger at 35% and the
        // weaker at 85% of the way across.
        p.fillRect(rect(), linearStops({0, 0}, {w, h},
                                       {{0, clear},
                                        {0.35, at(s.sheen, 0.55)},
                                        {0.62, clear},
                                        {0.85, at(s.sheen, 0.25)},
                                        {1, clear}}));
        shade({at(white, 0.06), clear, at(black, 0.35)});
    }

    void operator()(const AmpSkin::SpeckledStone& s) const
    {
        p.fillRect(rect(), s.base);
        if (!s.flecks.empty()) {
            SkinTextureRandom random(SkinSeed::speckledStone);
            // One path per fleck colour lets each colour be filled in a single call; paths and
            // flecks share their index.
            std::vector<QPainterPath> paths(s.flecks.size());
            const auto count = static_cast<int>(s.flecks.size());
            const int n = skinMarkCount(w, h, 14);
            for (int i = 0; i < n; ++i) {
                // Separate statements fix the order of the draws, which an argument list would
                // leave open. A draw of 0.5 gives a width of 1.5, and a second 0.5 then a height
                // of 1.5 * 0.9 = 1.35.
                const double d = 0.6 + 1.8 * random.next();
                const double x = random.next() * w, y = random.next() * h;
                const double height = d * (0.6 + 0.6 * random.next());
                // The min keeps the index in range even for a draw of 1: with three colours 0.7
                // gives 2, and 1 would give 3.
                const int index = std::min(count - 1, static_cast<int>(random.next() * count));
                paths[static_cast<std::size_t>(index)].addEllipse(x, y, d, height);
            }
            for (std::size_t i = 0; i < paths.size(); ++i)
                p.fillPath(paths[i], at(s.flecks[i], 0.55));
        }
        shade({at(white, 0.07), clear, at(black, 0.25)});
    }

    void operator()(const AmpSkin::Pearl& s) const
    {
        shade(s.base);
        p.fillRect(rect(), linearStops({0, 0}, {w, h},
                                       {{0.1, clear},
                                        {0.3, at(s.sheen, 0.55)},
                                        {0.5, clear},
                                        {0.72, QColor::fromRgbF(0.85f, 0.9f, 1.0f, 0.35f)},
                                        {0.9, clear}}));
    }

    void operator()(const AmpSkin::Sailcloth& s) const
    {
        p.fillRect(rect(), s.base);
        SkinTextureRandom random(SkinSeed::sailcloth);
        QPainterPath warp, weft;
        // Threads stand 2 to 2.6 apart and lean by up to half a point either way, so the weave
        // looks slightly uneven.
        for (double x = 0; x < w; x += 2 + 0.6 * random.next()) {
            warp.moveTo(x, 0);
            warp.lineTo(x + random.next() - 0.5, h);
        }
        for (double y = 0; y < h; y += 2 + 0.6 * random.next()) {
            weft.moveTo(0, y);
            weft.lineTo(w, y + random.next() - 0.5);
        }
        p.strokePath(warp, QPen(at(s.thread, 0.3), 0.7));
        p.strokePath(weft, QPen(well, 0.7));
        shade({at(white, 0.1), clear, at(black, 0.12)});
    }

    void operator()(const AmpSkin::Suede& s) const
    {
        p.fillRect(rect(), s.base);
        SkinTextureRandom random(SkinSeed::suede);
        for (int band = 0; band < 7; ++band) {
            // Each band is 15% to 40% of the width and centred on a random x: in 400 points, draws
            // of 0.5 and 0 give a band of 110 starting at -55, half of it beyond the left edge.
            const double b = (0.15 + 0.25 * random.next()) * w;
            const double x = random.next() * w - b / 2;
            p.fillRect(QRectF(x, 0, b, h), linear({x, 0}, {x + b, 0}, {clear, at(s.nap, 0.22), clear}));
        }
        QPainterPath dots;
        const int n = skinMarkCount(w, h, 40);
        for (int i = 0; i < n; ++i) {
            const double x = random.next() * w, y = random.next() * h;
            dots.addRect(x, y, 1, 1);
        }
        p.fillPath(dots, at(black, 0.12));
        shade({at(white, 0.06), clear, well});
    }

    void operator()(const AmpSkin::CarbonFiber& s) const
    {
        p.fillRect(rect(), s.base);
        QPainterPath first, second;
        for (const CarbonTile& tile : carbonFiberTiles({w, h}))
            (tile.firstSet ? first : second).addRect(tile.rect);
        // One gradient runs across the whole first set, so the light falls over the weave as a
        // whole and not tile by tile.
        p.fillPath(first, linear({0, 0}, {w, h}, {at(s.weave, 0.3), at(s.weave, 0.12)}));
        p.fillPath(second, at(black, 0.18));
        p.fillRect(rect(), linearStops({0, 0}, {w, h}, {{0.3, clear}, {0.45, at(white, 0.1)}, {0.6, clear}}));
    }
};

} // namespace

// A tile is 2.2 high in a 3-point row, leaving 0.8 of the base visible between rows. Row 0 has
// columns 0 and 1 in the first set, row 1 has columns 0 and 3, and this shift makes the diagonal.
// A size of 10 x 5 gives 4 columns and 2 rows, the last ones reaching past the edge; a zero width
// or height gives no tiles.
std::vector<CarbonTile> carbonFiberTiles(QSizeF size)
{
    std::vector<CarbonTile> tiles;
    for (int row = 0; 3.0 * row < size.height(); ++row)
        for (int column = 0; 3.0 * column < size.width(); ++column)
            tiles.push_back({QRectF(3.0 * column, 3.0 * row + 0.4, 3, 2.2), (row + column) % 4 < 2});
    return tiles;
}

void paintAmpSkinCabinet(QPainter& painter, QSizeF size, const AmpSkin::Cabinet& style, const QColor& well)
{
    // The covering starts at the painter's current origin, so the caller moves the painter to the
    // cabinet's corner first.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    std::visit(Covering{painter, size.width(), size.height(), well}, style);
    painter.restore();
}

} // namespace qv
