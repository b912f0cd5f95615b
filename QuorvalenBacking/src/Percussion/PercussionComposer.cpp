/*
 * Composes the percussion part bar by bar: the queries say what may sound, a PercussionBar is
 * filled in, and the meter picks the writers. In ordinary meters the kit pattern, the rich layer
 * and the extra instruments run in that order, because the last step looks at what already sounds.
 * One random stream and one note list run through all bars, and the list is sorted by time at the
 * end.
 */
#include "QuorvalenBacking/Percussion/PercussionComposer.h"

#include "PercussionBar.h"

#include <algorithm>

namespace qv {
namespace {

using percussion::PercussionBar;
using I = PercussionInstrument;

/// Odd meters counted in eighths: the shaker on every pulse, one conga on the downbeat.
void writeOddMeterPattern(PercussionBar& bar)
{
    const int offset = bar.velocityOffset();
    if (bar.pulses >= 1) {
        bar.add(I::shaker, 60, 74, 0, offset);
        // Starts at 1 because the louder downbeat is already written; from there strokes 61 and 60
        // alternate.
        for (std::int64_t l = 1; l < bar.pulses; ++l) {
            bar.add(I::shaker, l % 2 == 0 ? 60 : 61, 56, static_cast<double>(l), offset);
        }
    }
    bar.add(I::congas, 60, 82, 0, offset);
}

/// Compound meters counted in dotted quarters: triplet shaker, congas, bell and claves.
void writeCompoundPattern(PercussionBar& bar)
{
    const int offset = bar.velocityOffset();
    for (std::int64_t r = 0; r < bar.pulses; ++r) {
        const auto at = static_cast<double>(r);
        bar.add(I::shaker, 60, 70, at, offset);
        // Thirds of a pulse match none of the swung fractions, so the triplets stay even at any
        // swing.
        bar.add(I::shaker, 61, 50, at + 1.0 / 3, offset);
        bar.add(I::shaker, 61, 50, at + 2.0 / 3, offset);
        if (r % 2 == 1 && bar.energy != SectionEnergy::soft) {
            // Soft bars are ruled out above, so the velocity is 86 at normal and 94 at full energy
            // before humanising.
            bar.add(I::tambourine, 60, 86, at, bar.fullBoost());
        }
        bar.add(I::congas, 63, 64, at, offset);
        bar.add(I::congas, r % 2 == 0 ? 60 : 61, 84, at + 2.0 / 3, offset);
        bar.add(I::cowbell, r == 0 ? 60 : 61, r == 0 ? 80 : 64, at, offset);
        bar.add(I::claves, 60, r == 0 ? 78 : 66, at, offset);
    }
}

/// Instruments added beyond the kit always get their own pattern; a kit instrument the user
/// chose gets it when the kit left it silent in this bar.
void writeExtraInstruments(PercussionBar& bar, PercussionInstrumentSet chosen)
{
    PercussionInstrumentSet sounding;
    // Starting at the bar's first note keeps instruments heard in earlier bars from counting as
    // sounding here.
    for (std::size_t n = bar.firstNote; n < bar.notes.size(); ++n) {
        sounding.insert(bar.notes[n].instrument);
    }
    const PercussionInstrumentSet extra =
        bar.instruments & (PercussionInstrumentSet::all() - sounding) & chosen;
    // Say the bar allows shaker, congas and guiro, and the kit holds shaker and congas. Guiro gets
    // its pattern, while congas get one if they were chosen and have no note in this bar yet. The
    // fixed loop order also fixes the order of random draws.
    for (const PercussionInstrument instrument : allPercussionInstruments) {
        if (bar.instruments.contains(instrument)
            && (!bar.kitSet.contains(instrument) || extra.contains(instrument))) {
            percussion::writeInstrumentPattern(bar, instrument);
        }
    }
}

} // namespace

std::vector<PercussionNote> composePercussionPart(const PercussionRequest& request)
{
    const PercussionBarQueries& ask = request.queries;
    std::vector<PercussionNote> notes;
    // The product is taken before the xor, so a given seed starts the same stream each time.
    SplitMix64 random(request.seed * 0x9e3779b97f4a7c15ULL ^ 0xafb9ba40d97359e4ULL);
    const std::optional<PercussionKit> styleKit = percussionKitForStyle(request.style.id);
    // A tempo of 120 with 480 ticks per beat gives 0.96 ticks per millisecond.
    const double ticksPerMs = request.tempo * static_cast<double>(request.division) / 60000;
    std::int64_t barInSection = 0;
    const auto count = static_cast<std::int64_t>(request.bars.size());
    for (std::int64_t i = 0; i < count; ++i) {
        if (ask.entersSection(i)) {
            barInSection = 0;
        }
        const ArrangedBar& arranged = request.bars[static_cast<std::size_t>(i)];
        const PercussionInstrumentSet instruments =
            ask.plays(i) ? ask.instruments(i) : PercussionInstrumentSet{};
        if (!instruments.empty()) {
            PercussionBar bar{notes, random, request.style};
            const std::optional<PercussionKit> chosenKit = ask.kit(i);
            // If the style has no kit either, the kit stays unset and the default set for no kit
            // applies.
            bar.kit = chosenKit ? chosenKit : styleKit;
            bar.rich = ask.isRich(i);
            bar.kitSet = percussionKitInstruments(bar.kit, bar.rich);
            bar.barStart = arranged.start;
            // The next bar's start bounds this one; the last bar has none after it and takes the
            // request's end tick.
            bar.barEnd =
                i + 1 < count ? request.bars[static_cast<std::size_t>(i + 1)].start : request.endTick;
            // A division of 480 with a divisor of 2 gives pulses of 240 ticks. The minimum of 1
            // prevents a division by zero.
            bar.ticksPerPulse = request.division / std::max<std::int64_t>(arranged.meter.pulseDivisor, 1);
            bar.pulses = arranged.meter.pulses;
            bar.energy = ask.energy(i);
            bar.instruments = instruments;
            bar.ticksPerMs = ticksPerMs;
            bar.swing = request.swing;
            bar.barInSection = barInSection;
            // Must be taken before the writers run: fills and extra instruments use it to tell
            // this bar's notes from earlier ones.
            bar.firstNote = notes.size();
            // The divisor is tested first, so a meter counted in divided pulses never reaches the
            // compound pattern, even with a denominator of 8.
            if (arranged.meter.pulseDivisor != 1) {
                writeOddMeterPattern(bar);
            } else if (arranged.meter.denominator == 8) {
                writeCompoundPattern(bar);
            } else {
                percussion::writeKitPattern(bar);
                if (bar.rich) {
                    percussion::addRichPercussion(bar);
                }
                writeExtraInstruments(bar, ask.chosenInstruments(i));
            }
        }
        // Silent bars count too, so fills and two-bar figures keep their place in the section
        // after a rest.
        ++barInSection;
    }
    // Layers are written one after another and a stroke may fall ahead of its bar, so the list is
    // not yet in time order. The stable sort keeps the writing order at equal ticks.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const PercussionNote& a, const PercussionNote& b) { return a.tick < b.tick; });
    return notes;
}

} // namespace qv
