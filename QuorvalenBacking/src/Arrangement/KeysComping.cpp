/*
 * Writes the keys comping by walking the bars, choosing a pattern by phrase position and turning
 * each hit into a humanised chord event. Each voicing is led from the one before through
 * lastVoicing, which belongs to the caller and carries over between calls. Bars must therefore be
 * handled in order, and the humaniser and random source are used in that order too.
 */
#include "Arrangement/KeysComping.h"

#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/ChordToneLookup.h"

#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <cmath>

namespace qv {
namespace {

/// The chord a hit at `tick` plays: with anticipation, the next chord when it starts no more
/// than 5/8 of a pulse later.
const ChordSegment* compedSegment(const std::vector<ChordSegment>& segments, std::int64_t tick,
                                  std::int64_t ticksPerPulse, bool anticipates)
{
    // No segment at the tick gives null, and the caller then skips the hit.
    const auto index = segmentIndex(tick, segments);
    if (!index) {
        return nullptr;
    }
    if (anticipates && *index + 1 < segments.size()) {
        const ChordSegment& next = segments[*index + 1];
        // Multiplying both sides avoids rounding in the division: with 480 ticks per pulse the
        // next chord is taken up to 300 ticks early.
        if (next.start > tick && (next.start - tick) * 8 <= ticksPerPulse * 5) {
            return &next;
        }
    }
    return &segments[*index];
}

} // namespace

std::vector<int> keysVoicing(const ChordTones& tones, const std::optional<std::vector<int>>& previous,
                             const BackingStyle& style)
{
    auto notes = KeysVoicer::voice(KeysVoicer::pitchClasses(tones, 4), previous);
    return style.keysOctave != 0 ? shiftedByKeysOctave(std::move(notes), style.keysOctave) : notes;
}

std::vector<ChordEvent> compedChords(const KeysCompingContext& context, ChordHumanizer& humanizer,
                                     CompingRandom& random, std::optional<std::vector<int>>& lastVoicing)
{
    std::vector<ChordEvent> events;
    for (std::size_t i = 0; i < context.bars.size(); ++i) {
        const ArrangedBar& bar = context.bars[i];
        if (!context.played[i].isPlaying(SectionInstrument::keys) || context.played[i].hit == BarHit::stop) {
            continue;
        }
        const auto patterns = context.style.compPatterns(bar.meter);
        if (patterns.empty()) {
            continue;
        }
        // Without analysis for the bar, phraseBar falls back to 0 and the first pattern plays.
        const SongAnalysis::Bar* analysed = context.analysis.bar(static_cast<std::int64_t>(i));
        const std::int64_t phraseBar = analysed != nullptr ? analysed->phraseBar : 0;
        // The pattern repeats along the phrase: with three patterns, phrase bar 4 plays the one at
        // index 1.
        const auto& pattern = patterns[static_cast<std::size_t>(phraseBar) % patterns.size()];
        const std::int64_t ticksPerPulse = bar.meter.ticksPerPulse(context.division);
        // The last bar has no successor, so it ends at endTick.
        const std::int64_t barEnd = i + 1 < context.bars.size() ? context.bars[i + 1].start : context.endTick;
        for (const CompHit& hit : pattern) {
            const std::int64_t tick = tickOfBeat(bar.start, ticksPerPulse, hit.beat, context.swing);
            // A hit placed at or after the bar's end is dropped, so it cannot land in the next
            // bar.
            if (tick >= barEnd) {
                continue;
            }
            const ChordSegment* segment =
                compedSegment(context.segments, tick, ticksPerPulse, context.style.anticipates);
            if (segment == nullptr || !segment->tones) {
                continue;
            }
            const auto notes = keysVoicing(*segment->tones, lastVoicing, context.style);
            // Updated only when a chord is played, so silent bars and chordless hits leave the
            // voice leading where it was.
            lastVoicing = notes;
            const std::uint8_t velocity = clampedVelocity(hit.velocity * 127);
            const auto played = humanizer.chord(notes, velocity, tick, bar, random);
            // A very short hit could round to zero ticks; it keeps at least one.
            const auto duration =
                std::max<std::int64_t>(1, std::llround(hit.length * static_cast<double>(ticksPerPulse)));
            events.push_back({played.tick, duration, notes, velocity, segment->tones->symbol, played.offsets,
                              played.velocities});
        }
    }
    return events;
}

} // namespace qv
