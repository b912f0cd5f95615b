/*
 * Supplies ready-made strumming bars as lists of hits, with beats counted from 0 in pulses. One
 * entry point chooses by meter first and looks at style and play mainly in four-four, ending in a
 * plain default for anything unmatched. The other offers a separate set of four-beat bars by style
 * alone and returns nothing for styles that have none. Small helpers build the hits, so each table
 * shows only beat, length, velocity, kind and shape.
 */
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include "GuitarStroke.h"

namespace qv {

namespace {

using Dir = GuitarHit::Direction;
using Kind = GuitarInstrument::Kind;
using Shape = GuitarVoicer::Style;
using Bars = std::vector<GuitarHit::Bar>;

GuitarHit down(double beat, double length, double velocity, Kind kind, Shape shape)
{
    return guitarStroke(beat, length, velocity, Dir::down, kind, shape);
}

GuitarHit up(double beat, double length, double velocity, Kind kind, Shape shape)
{
    return guitarStroke(beat, length, velocity, Dir::up, kind, shape);
}

bool isFourFour(const Meter& meter)
{
    // The denominator test keeps a twelve-eight bar out, although it too can have four pulses.
    return meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
}

/// Eight eighths of one stroke; the velocity of each from its index.
template <typename Velocity> GuitarHit::Bar eighths(double length, Kind kind, Shape shape, Velocity velocity)
{
    GuitarHit::Bar bar;
    for (int i = 0; i < 8; ++i) {
        bar.push_back(down(0.5 * i, length, velocity(i), kind, shape));
    }
    return bar;
}

double accentedEighth(int i, double accent, double even, double odd)
{
    // Indices 0 and 4, beats 0 and 2, take the accent, 2 and 6 the even value, and the rest the
    // odd one.
    return i % 4 == 0 ? accent : i % 2 == 0 ? even : odd;
}

Bars metalBars()
{
    // Long open chords stop just before the next muted hit: the one on beat 0 lasts 1.4 and the
    // next stroke comes at 1.5.
    return {
        {down(0, 1.4, 0.9, Kind::tenue, Shape::power), down(1.5, 0.45, 0.72, Kind::etouffee, Shape::power),
         down(2, 1.4, 0.86, Kind::tenue, Shape::power), down(3.5, 0.45, 0.72, Kind::etouffee, Shape::power)},
        {down(0, 0.45, 0.88, Kind::tenue, Shape::power), down(0.5, 0.45, 0.7, Kind::etouffee, Shape::power),
         down(1, 0.45, 0.72, Kind::etouffee, Shape::power),
         down(1.5, 0.45, 0.72, Kind::etouffee, Shape::power), down(2, 1.9, 0.88, Kind::tenue, Shape::power)}};
}

Bars bluesBoogie()
{
    Bars bars;
    for (int bar = 0; bar < 2; ++bar) {
        GuitarHit::Bar hits =
            eighths(0.5, Kind::tenue, Shape::power, [](int i) { return i % 2 == 0 ? 0.72 : 0.6; });
        // These indices are beats 1, 1.5, 3 and 3.5. The second bar also marks beats 2 and 2.5 as
        // sevenths, so it moves through plain, sixth, seventh and sixth, and no hit carries both
        // flags.
        for (int i : {2, 3, 6, 7}) {
            hits[static_cast<std::size_t>(i)].sixth = true;
        }
        if (bar == 1) {
            hits[4].seventh = true;
            hits[5].seventh = true;
        }
        bars.push_back(hits);
    }
    return bars;
}

Bars soulBars()
{
    const auto top = [](double beat, double length, double velocity, Dir dir) {
        return guitarStroke(beat, length, velocity, dir, Kind::tenue, Shape::top);
    };
    // Each bar keeps the strokes on beats 1 and 3, the second and fourth beats of the bar. The
    // last three add one light upstroke, before beat 1, before beat 3 or after it.
    return {{top(1, 0.6, 0.74, Dir::down), top(3, 0.6, 0.74, Dir::down)},
            {top(0.75, 0.2, 0.5, Dir::up), top(1, 0.6, 0.74, Dir::down), top(3, 0.6, 0.72, Dir::down)},
            {top(1, 0.6, 0.74, Dir::down), top(2.5, 0.3, 0.55, Dir::up), top(3, 0.6, 0.72, Dir::down)},
            {top(1, 0.6, 0.74, Dir::down), top(3, 0.5, 0.72, Dir::down), top(3.5, 0.4, 0.6, Dir::up)}};
}

Bars soulPalmMute()
{
    GuitarHit::Bar bar;
    for (int i = 0; i < 8; ++i) {
        // Beats 1 and 3 are louder and last 0.7, past the next eighth half a beat later. The
        // remaining strokes stop at 0.45, just short of it.
        const bool long_ = i == 2 || i == 6;
        const double velocity = long_ ? 0.74 : i % 2 == 0 ? 0.56 : 0.48;
        bar.push_back(guitarStroke(0.5 * i, long_ ? 0.7 : 0.45, velocity, i % 2 == 0 ? Dir::down : Dir::up,
                                   Kind::tenue, Shape::top));
    }
    return {bar};
}

Bars rockBars()
{
    const Kind t = Kind::tenue;
    const Shape f = Shape::full;
    return {{down(0, 1.0, 0.8, t, f), down(1, 0.5, 0.7, t, f), up(1.5, 0.5, 0.6, t, f),
             up(2.5, 0.5, 0.62, t, f), down(3, 0.5, 0.72, t, f), up(3.5, 0.5, 0.6, t, f)},
            {down(0, 2.0, 0.82, t, f), down(2, 1.0, 0.72, t, f), down(3, 0.5, 0.7, t, f),
             up(3.5, 0.5, 0.6, t, f)}};
}

// Play matters here only for rock, blues and soul, and the other keys give the same bars either
// way. An empty key equals none of the values and so reaches the default at the end, two chords of
// about half a bar each.
Bars fourFourByKey(std::optional<StyleKind> key, GuitarPlay play)
{
    const bool palmMute = play == GuitarPlay::palmMute;
    if (key == StyleKind::rock) {
        return palmMute ? Bars{eighths(0.45, Kind::etouffee, Shape::power,
                                       [](int i) { return accentedEighth(i, 0.82, 0.74, 0.62); })}
                        : rockBars();
    }
    if (key == StyleKind::blues) {
        return palmMute ? Bars{eighths(0.4, Kind::etouffee, Shape::power,
                                       [](int i) { return i % 2 == 0 ? 0.74 : 0.6; })}
                        : bluesBoogie();
    }
    if (key == StyleKind::soul) {
        return palmMute ? soulPalmMute() : soulBars();
    }
    if (key == StyleKind::funk) {
        return {GuitarHit::scratchBar({0, 3, 6, 10, 13}, true),
                GuitarHit::scratchBar({1, 4, 7, 10, 12, 15}, true),
                GuitarHit::scratchBar({0, 3, 7, 9, 12, 14}, true)};
    }
    if (key == StyleKind::bossa) {
        const Kind t = Kind::tenue;
        const Shape s = Shape::top;
        // The last stroke of the first bar runs from 3 to 4.5, over the bar line, and ends where
        // the second bar has its first stroke at 0.5.
        return {{down(0, 1.5, 0.5, t, s), down(1.5, 1.5, 0.45, t, s), down(3, 1.5, 0.5, t, s)},
                {down(0.5, 1.5, 0.45, t, s), down(2, 1.5, 0.5, t, s)}};
    }
    if (key == StyleKind::jazz) {
        const Kind t = Kind::tenue;
        const Shape s = Shape::shell;
        return {{down(0, 0.45, 0.52, t, s), down(1, 0.45, 0.46, t, s), down(2, 0.45, 0.52, t, s),
                 down(3, 0.45, 0.46, t, s)}};
    }
    if (key == StyleKind::disco) {
        return {GuitarHit::scratchBar({2, 6, 10, 14}, false),
                GuitarHit::scratchBar({2, 5, 6, 10, 13, 14}, false)};
    }
    if (key == StyleKind::samba) {
        return {GuitarHit::sixteenthHits({0, 3, 6, 8, 11, 14}), GuitarHit::sixteenthHits({2, 5, 8, 10, 13})};
    }
    if (key == StyleKind::reggae) {
        const Kind e = Kind::etouffee;
        const Shape s = Shape::skank;
        return {{withChop(down(1, 0.25, 0.74, e, s), 0.15), withChop(up(1.5, 0.25, 0.6, e, s), 0.15),
                 withChop(down(3, 0.25, 0.74, e, s), 0.15), withChop(up(3.5, 0.25, 0.6, e, s), 0.15)}};
    }
    return {{down(0, 1.9, 0.7, Kind::tenue, Shape::full), down(2, 1.9, 0.65, Kind::tenue, Shape::full)}};
}

Bars fourFourBars(const BackingStyle& style, GuitarPlay play)
{
    // Metal and punk are recognised by kind and only when played open. With any other play they go
    // through the key table like the rest.
    if (style.kind == StyleKind::metal && play == GuitarPlay::open) {
        return metalBars();
    }
    if (style.kind == StyleKind::punk && play == GuitarPlay::open) {
        return {eighths(0.45, Kind::tenue, Shape::power,
                        [](int i) { return accentedEighth(i, 0.86, 0.78, 0.7); })};
    }
    return fourFourByKey(style.key(), play);
}

Bars groupedBars(const Meter& meter)
{
    GuitarHit::Bar bar;
    // All groups go into one bar. Up to five pulses, each group is a single chord ending 0.1
    // early: groups of 3 and 2 give strokes at 0 lasting 2.9 and at 3 lasting 1.9. Larger meters
    // with a divisor of 1 fill each group with a figure instead.
    for (const auto& [start, length] : meter.pulseGroups()) {
        const auto begin = static_cast<double>(start);
        const auto span = static_cast<double>(length);
        if (meter.pulses > 5 && meter.pulseDivisor == 1) {
            const GuitarHit::Bar figure = GuitarHit::groupFigure(begin, span);
            bar.insert(bar.end(), figure.begin(), figure.end());
        } else {
            bar.push_back(down(begin, span - 0.1, start == 0 ? 0.65 : 0.52, Kind::tenue, Shape::full));
        }
    }
    return {bar};
}

Bars bluesTwelveEight()
{
    const Kind t = Kind::tenue;
    const Shape s = Shape::top;
    // Two thirds past a beat is the last of its three eighths in twelve-eight, which gives the
    // upstrokes their shuffle.
    const double twoThirdsPast1 = 1.6666666666666665;
    const double twoThirdsPast3 = 3.6666666666666665;
    return {{down(0, 0.9, 0.62, t, s), down(1, 0.3, 0.56, t, s), up(twoThirdsPast1, 0.3, 0.44, t, s),
             down(3, 0.3, 0.56, t, s), up(twoThirdsPast3, 0.3, 0.46, t, s)},
            {down(0, 1.9, 0.6, t, s), down(2, 1.6, 0.54, t, s), up(twoThirdsPast3, 0.3, 0.46, t, s)}};
}

} // namespace

std::vector<GuitarHit::Bar> GuitarHit::styleBars(const BackingStyle& style, const Meter& meter,
                                                 GuitarPlay play)
{
    // The order of the tests decides. Four-four is the only case that passes play on, three pulses
    // over a denominator of 4 get one fixed bar for all styles, and a grouped meter is taken
    // before the blues test can see it.
    if (isFourFour(meter)) {
        return fourFourBars(style, play);
    }
    if (meter.denominator == 4 && meter.pulses == 3) {
        return {{down(0, 0.9, 0.6, Kind::tenue, Shape::full), down(1, 0.6, 0.5, Kind::tenue, Shape::top),
                 up(2, 0.6, 0.5, Kind::tenue, Shape::top)}};
    }
    if (meter.isGrouped()) {
        return groupedBars(meter);
    }
    if (style.key() == StyleKind::blues && meter.numerator == 12 && meter.denominator == 8
        && meter.pulses == 4 && meter.pulseDivisor == 1) {
        return bluesTwelveEight();
    }
    GuitarHit::Bar bar;
    // The default is one downstroke per pulse with the first one louder, so it fits a meter of any
    // length.
    for (std::int64_t p = 0; p < meter.pulses; ++p) {
        bar.push_back(down(static_cast<double>(p), 0.9, p == 0 ? 0.65 : 0.52, Kind::tenue, Shape::full));
    }
    return {bar};
}

std::optional<std::vector<GuitarHit::Bar>> GuitarHit::openBars(const BackingStyle& style)
{
    const auto key = style.key();
    // Punk and trainBeat are compared by kind, and this test comes first, so that neither can be
    // caught by a key test further down. The same reason puts popBallad and metal ahead of those
    // tests.
    if (key == StyleKind::reggae || key == StyleKind::samba || key == StyleKind::disco
        || style.kind == StyleKind::punk || style.kind == StyleKind::trainBeat) {
        return std::nullopt;
    }
    const Kind t = Kind::tenue;
    if (style.kind == StyleKind::popBallad) {
        return Bars{{down(0, 3.6, 0.52, t, Shape::full)},
                    {down(0, 1.9, 0.52, t, Shape::full), down(2, 1.9, 0.46, t, Shape::top)}};
    }
    if (style.kind == StyleKind::metal) {
        GuitarHit::Bar bar;
        // Each beat is an eighth followed by two sixteenths, at 0, 0.5 and 0.75, a gallop. The
        // lengths of 0.45 and 0.2 leave a small gap before each next stroke.
        for (int b = 0; b < 4; ++b) {
            bar.push_back(down(b, 0.45, b == 0 ? 0.8 : 0.72, Kind::etouffee, Shape::power));
            bar.push_back(down(b + 0.5, 0.2, 0.62, Kind::etouffee, Shape::power));
            bar.push_back(down(b + 0.75, 0.2, 0.62, Kind::etouffee, Shape::power));
        }
        return Bars{bar};
    }
    if (key == StyleKind::rock) {
        return Bars{{down(0, 1.9, 0.66, t, Shape::full), down(2, 1.9, 0.56, t, Shape::top)},
                    {down(0, 3.6, 0.64, t, Shape::full)}};
    }
    if (key == StyleKind::blues) {
        const Shape p = Shape::power;
        // The sixth falls on beats 1 and 3, so the bar rocks between the plain power chord and its
        // sixth once per beat.
        return Bars{{down(0, 0.9, 0.62, t, p), withSixth(down(1, 0.9, 0.54, t, p)), down(2, 0.9, 0.62, t, p),
                     withSixth(down(3, 0.9, 0.54, t, p))}};
    }
    if (key == StyleKind::funk) {
        const Shape s = Shape::top;
        // Very short dry strokes leave most of the bar silent. The second bar has no stroke on
        // beat 0 and enters at 0.75.
        return Bars{{withDry(down(0, 0.14, 0.74, t, s)), withDry(up(1.5, 0.14, 0.64, t, s)),
                     withDry(up(2.75, 0.14, 0.64, t, s))},
                    {withDry(up(0.75, 0.14, 0.64, t, s)), withDry(up(2.5, 0.14, 0.7, t, s))}};
    }
    if (key == StyleKind::bossa) {
        return Bars{{down(0, 3.6, 0.46, t, Shape::top)},
                    {down(0, 1.9, 0.46, t, Shape::top), down(2, 1.9, 0.42, t, Shape::top)}};
    }
    if (key == StyleKind::soul) {
        return Bars{{down(1, 0.6, 0.62, t, Shape::top), down(3, 0.6, 0.62, t, Shape::top)}};
    }
    if (key == StyleKind::jazz) {
        return Bars{{down(0, 0.9, 0.46, t, Shape::shell), down(2, 0.9, 0.42, t, Shape::shell)}};
    }
    // Reached by styles without a bar of their own, which callers see as the same empty result as
    // the styles ruled out at the top.
    return std::nullopt;
}

} // namespace qv
