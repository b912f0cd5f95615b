/*
 * Turns written strokes into humanised notes and holds the figures that several patterns share.
 * The writers walk a figure or the pulses of the bar and pass each stroke to PercussionBar::add,
 * which checks the instrument, applies the swing, shifts time and velocity, and appends the note.
 * Positions count pulses from the bar start, with the fraction inside the pulse. The strokes share
 * one random stream, so the order of the writers and the set of allowed instruments also change
 * how later notes are humanised.
 */
#include "PercussionBar.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv::percussion {
namespace {

// The fraction comes from a subtraction, so it is compared within a small margin rather than for
// exact equality.
constexpr double fractionTolerance = 1e-9;

/// Where a fraction of the beat lands with the groove's swing: the off-beat eighth on the
/// swing, the sixteenths around it; any other fraction stays.
double swungFraction(double fraction, double swing)
{
    // With a swing of 0.66 the off-beat moves from 0.5 to 0.66, the sixteenth before it to 0.33
    // and the one after it to 0.83. A swing of 0.5 leaves all three in place.
    if (std::abs(fraction - 0.5) <= fractionTolerance) {
        return swing;
    }
    if (std::abs(fraction - 0.25) <= fractionTolerance) {
        return swing * 0.5;
    }
    if (std::abs(fraction - 0.75) <= fractionTolerance) {
        return swing + (1 - swing) * 0.5;
    }
    return fraction;
}

// Halves round away from zero, so an early and a late shift of the same size move a note equally
// far.
std::int64_t nearestTick(double ticks)
{
    return static_cast<std::int64_t>(std::round(ticks));
}

} // namespace

int PercussionBar::velocityOffset() const
{
    switch (energy) {
    case SectionEnergy::soft:
        return -14;
    case SectionEnergy::full:
        return 8;
    case SectionEnergy::normal:
        break;
    }
    return 0;
}

void PercussionBar::add(PercussionInstrument instrument, std::int64_t stroke, int velocity, double position,
                        int offset, double msOffset, double level)
{
    if (!instruments.contains(instrument)) {
        return;
    }
    // At 480 ticks per pulse and a swing of 0.66, position 1.5 becomes 1.66 pulses, which is tick
    // 797 of the bar before the timing shift.
    const double whole = std::floor(position);
    const double fraction = swungFraction(position - whole, swing);
    const double u1 = random.draw();
    const double u2 = random.draw();
    // Summing two draws makes small shifts likelier than large ones. Two draws of 0.75 give 2 ms
    // late, and msOffset moves the centre of the range.
    const double timing = msOffset + 4 * (u1 + u2 - 1);
    const std::int64_t tick = barStart + nearestTick(static_cast<double>(ticksPerPulse) * (whole + fraction))
                              + nearestTick(ticksPerMs * timing);
    // A stroke may land up to an eighth of a pulse ahead of the bar, 60 ticks at 480 per pulse,
    // but not on or past the bar's end. The two timing draws are used up by then, so a dropped
    // note still advances the stream.
    if (tick < barStart - ticksPerPulse / 8 || tick >= barEnd) {
        return;
    }
    const double u3 = random.draw();
    // The cast cuts toward zero: a draw of 0.9 gives 4.8 and adds 4.
    const int played = velocity + offset + static_cast<int>((2 * u3 - 1) * 6);
    // An early stroke in a bar that starts at tick 0 would get a negative tick, so it is held at
    // 0. The clamp comes before the cast, which keeps the velocity within the byte.
    notes.push_back({std::max<std::int64_t>(tick, 0), instrument, stroke,
                     static_cast<std::uint8_t>(std::clamp(played, 12, 127)), level});
}

void PercussionBar::addAll(PercussionInstrument instrument, std::span<const Stroke> strokes, int offset,
                           int adjustment, double level)
{
    for (const Stroke& entry : strokes) {
        // Entries past the last pulse are skipped before they draw: in a bar of three pulses 2.75
        // is played and 3.5 is left out.
        if (entry.position < static_cast<double>(pulses)) {
            add(instrument, entry.stroke, entry.velocity + adjustment, entry.position, offset, 0, level);
        }
    }
}

void writeShakerPattern(PercussionBar& bar, bool sixteenths, int velocity, double accent, int offset)
{
    static constexpr std::array<double, 4> sixteenthPositions{0, 0.25, 0.5, 0.75};
    static constexpr std::array<double, 2> eighthPositions{0, 0.5};
    const std::span<const double> positions =
        sixteenths ? std::span<const double>(sixteenthPositions) : std::span<const double>(eighthPositions);
    for (std::int64_t k = 0; k < bar.pulses; ++k) {
        for (std::size_t j = 0; j < positions.size(); ++j) {
            // An accent that matches none of the positions, such as 0.25 when eighths are written,
            // leaves the pattern unaccented.
            const bool accented = std::abs(positions[j] - accent) <= fractionTolerance;
            const double at = static_cast<double>(k) + positions[j];
            // The odd slots are 0.25 and 0.75 in sixteenths and 0.5 in eighths. They use stroke
            // 61, are softer, and sit 2 ms late.
            if (j % 2 == 0) {
                bar.add(PercussionInstrument::shaker, 60, accented ? velocity + 18 : velocity, at, offset);
            } else {
                bar.add(PercussionInstrument::shaker, 61, accented ? velocity + 10 : velocity - 8, at, offset,
                        2);
            }
        }
    }
}

void writeTambourineBackbeat(PercussionBar& bar, int velocity, SectionEnergy energy, int offset)
{
    if (bar.pulses <= 1 || energy == SectionEnergy::soft) {
        return;
    }
    // Pulses count from 0, so 1 and 3 are the second and fourth beats of a 4/4 bar.
    for (std::int64_t k = 1; k < bar.pulses; k += 2) {
        bar.add(PercussionInstrument::tambourine, 60, velocity, static_cast<double>(k), offset);
    }
}

void writeCongaGroove(PercussionBar& bar, bool funk, bool enabled, int offset)
{
    static constexpr std::array<Stroke, 8> funkGroove{{{0, 62, 56},
                                                       {0.75, 60, 84},
                                                       {1, 61, 94},
                                                       {1.5, 62, 54},
                                                       {2.5, 60, 86},
                                                       {2.75, 64, 84},
                                                       {3, 61, 96},
                                                       {3.5, 62, 54}}};
    static constexpr std::array<Stroke, 9> discoGroove{{{0, 63, 66},
                                                        {0.5, 62, 56},
                                                        {1, 61, 92},
                                                        {1.5, 60, 86},
                                                        {2, 63, 64},
                                                        {2.5, 62, 56},
                                                        {3, 61, 94},
                                                        {3.5, 60, 86},
                                                        {3.75, 64, 84}}};
    if (!enabled) {
        return;
    }
    // The figures have 8 and 9 entries and so differ in type; the spans give both branches one
    // type to loop over.
    for (const Stroke& entry :
         funk ? std::span<const Stroke>(funkGroove) : std::span<const Stroke>(discoGroove)) {
        bar.add(PercussionInstrument::congas, entry.stroke, entry.velocity, entry.position, offset);
    }
}

void writeTumbao(PercussionBar& bar, int offset)
{
    static constexpr std::array<Stroke, 8> tumbao{{{0, 63, 70},
                                                   {0.5, 62, 58},
                                                   {1, 61, 96},
                                                   {1.5, 62, 58},
                                                   {2, 63, 68},
                                                   {2.5, 62, 58},
                                                   {3, 60, 92},
                                                   {3.5, 64, 90}}};
    for (const Stroke& entry : tumbao) {
        bar.add(PercussionInstrument::congas, entry.stroke, entry.velocity, entry.position, offset);
    }
    // Bars count from 0 within the section, so the extra stroke falls in bars 3, 7, 11 and so on.
    if (bar.energy == SectionEnergy::full && bar.barInSection % 4 == 3) {
        bar.add(PercussionInstrument::congas, 65, 78, 2.75, offset);
    }
}

void writeTwoBarClave(PercussionBar& bar, int velocity, int offset)
{
    static constexpr std::array<double, 3> threeSide{0, 1.5, 3};
    static constexpr std::array<double, 2> twoSide{1, 2};
    const std::span<const double> side =
        bar.barInSection % 2 == 0 ? std::span<const double>(threeSide) : std::span<const double>(twoSide);
    for (const double at : side) {
        bar.add(PercussionInstrument::claves, 60, velocity, at, offset);
    }
}

} // namespace qv::percussion
