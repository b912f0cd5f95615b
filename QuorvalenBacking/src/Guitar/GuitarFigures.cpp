/*
 * Builds bars of guitar strokes, with positions counted in beats. One entry point picks what a
 * song section plays: the given hits, a softer copy of them, one of the style's open bars or an
 * arpeggio on the onsets. The others turn accents, sixteenth positions or a beat group into
 * strokes. No state is kept between calls.
 */
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include "GuitarStroke.h"

#include "QuorvalenBacking/Parts/ScratchAccents.h"

#include <algorithm>

namespace qv {

namespace {

using Dir = GuitarHit::Direction;
using Kind = GuitarInstrument::Kind;
using Shape = GuitarVoicer::Style;

Dir alternating(int index)
{
    return index % 2 == 0 ? Dir::down : Dir::up;
}

GuitarHit::Bar softened(GuitarHit::Bar hits)
{
    for (GuitarHit& hit : hits) {
        hit.velocity *= 0.85;
        hit.suspended = false;
    }
    return hits;
}

} // namespace

GuitarHit::Bar GuitarHit::forSection(const Bar& hits, const BackingStyle& style, GuitarPlay songPlay,
                                     SectionRole role, std::int64_t barInSection, bool leadsOn,
                                     double barBeats, const std::vector<double>& onsets)
{
    switch (role) {
    case SectionRole::verse: {
        if (songPlay != GuitarPlay::open) {
            return softened(hits);
        }
        if (leadsOn) {
            return hits;
        }
        const auto open = openBars(style);
        if (!open || open->empty()) {
            return softened(hits);
        }
        const auto count = static_cast<std::int64_t>(open->size());
        // Wraps the bar number into the open bars even when it is negative: with four bars, -1
        // gives index 3.
        return (*open)[static_cast<std::size_t>(((barInSection % count) + count) % count)];
    }
    case SectionRole::chorus:
        return hits;
    case SectionRole::bridge:
        if (songPlay != GuitarPlay::open || leadsOn || style.isSteadyGroove()) {
            return hits;
        }
        std::vector<double> positions = onsets;
        // The bar's end closes the last onset: onsets 0 and 2 in a bar of 4 beats give two strokes
        // of 1.92 beats.
        positions.push_back(barBeats);
        return arpeggioHits(positions);
    }
    return hits;
}

GuitarHit::Bar GuitarHit::arpeggioHits(const std::vector<double>& positions)
{
    Bar hits;
    // Each position sounds until just before the next, so positions must rise, and fewer than two
    // give an empty bar.
    for (std::size_t i = 1; i < positions.size(); ++i) {
        const double p = positions[i - 1];
        hits.push_back(guitarStroke(p, (positions[i] - p) * 0.96, 0.56, Dir::down, Kind::tenue, Shape::full));
    }
    return hits;
}

std::optional<GuitarHit::Bar> GuitarHit::styleScratchBar(std::optional<StyleKind> style, std::int64_t bar,
                                                         const std::optional<SongAnalysis::Bar>& analysis)
{
    const std::optional<ScratchAccents> accents = styleScratchAccents(style, bar, analysis);
    if (!accents) {
        return std::nullopt;
    }
    return scratchBar(*accents, style == StyleKind::funk);
}

GuitarHit::Bar GuitarHit::scratchBar(const std::set<int>& accents, bool funk)
{
    Bar hits;
    const Shape shape = funk ? Shape::skank : Shape::top;
    // All sixteen sixteenths are filled whatever the accents, so the strokes keep alternating down
    // and up; accent numbers outside 0 to 15 have no effect.
    for (int i = 0; i < 16; ++i) {
        GuitarHit hit;
        if (accents.count(i) != 0) {
            hit = guitarStroke(i / 4.0, funk ? 0.14 : 0.22, funk ? 0.84 : 0.74, alternating(i), Kind::tenue,
                               shape);
            hit.dry = funk;
        } else {
            hit = withDry(
                guitarStroke(i / 4.0, 0.1, i % 4 == 0 ? 0.42 : 0.34, alternating(i), Kind::morte, shape));
        }
        hits.push_back(hit);
    }
    return hits;
}

GuitarHit::Bar GuitarHit::sixteenthHits(const std::vector<int>& positions)
{
    Bar hits;
    for (const int p : positions) {
        // Position 6 lands on beat 1.5 as a downstroke at 0.5; position 4 falls on a beat and gets
        // 0.6.
        hits.push_back(
            guitarStroke(p / 4.0, 0.22, p % 4 == 0 ? 0.6 : 0.5, alternating(p), Kind::tenue, Shape::top));
    }
    return hits;
}

GuitarHit::Bar GuitarHit::groupFigure(double start, double length)
{
    Bar hits{guitarStroke(start, 1.0, start == 0 ? 0.72 : 0.64, Dir::down, Kind::tenue, Shape::full)};
    if (length > 1) {
        for (int k = 1; k + 0.5 < length; ++k) {
            hits.push_back(guitarStroke(start + k + 0.5, 0.45, 0.52, Dir::up, Kind::tenue, Shape::top));
        }
        if (length != 2) {
            hits.push_back(guitarStroke(start + 2, 0.5, 0.58, Dir::down, Kind::tenue, Shape::full));
        }
    }
    // The stroke at start + 2 is pushed after the off-beats: a group of length 4 from beat 0 is
    // built as 0, 1.5, 2.5, 3.5, 2 and has to be put in order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const GuitarHit& a, const GuitarHit& b) { return a.beat < b.beat; });
    return hits;
}

} // namespace qv
