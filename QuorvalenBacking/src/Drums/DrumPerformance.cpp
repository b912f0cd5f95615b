/*
 * Builds drum performances from a MIDI file or from plain notes. The MIDI route reads the pedal
 * first, then sorts note-ons into loop hits, an optional ending and counts of what was left out.
 * The note route goes through normalised, which rebuilds and sorts the hits. Both finish by
 * computing hi-hat chokes over the loop length, so that step has to follow any change to hits.
 */
#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include "QuorvalenBacking/Drums/DrumMap.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <algorithm>

namespace qv {
namespace {

constexpr std::uint8_t footController = 4;

void sortByTick(std::vector<DrumHit>& hits)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [](const DrumHit& a, const DrumHit& b) { return a.tick < b.tick; });
}

} // namespace

DrumPerformance DrumPerformance::fromMIDI(const StandardMIDIFile& midi, std::int64_t bars,
                                          std::int64_t beatsPerBar, bool withEnding)
{
    DrumPerformance performance;
    performance.division = midi.division;
    performance.beatsPerBar = beatsPerBar;
    performance.bars = bars;
    performance.meter = Meter{beatsPerBar, 4, beatsPerBar, 1};
    // Eight bars of 4 beats at division 480 make a loop of 15360 ticks.
    const std::int64_t loop = bars * beatsPerBar * midi.division;

    std::vector<HiHatPedal::Message> messages;
    for (const auto& event : midi.events) {
        if (event.isController(footController)) {
            messages.push_back({event.tick, event.data2});
        }
    }
    // The pedal needs its messages complete before any note is read, since a hit's openness also
    // depends on the message after the first.
    const HiHatPedal pedal(std::move(messages), midi.division);

    for (const auto& event : midi.events) {
        if (!event.isNoteOn()) {
            continue;
        }
        const auto target = DrumMap::target(event.data1);
        // Dereferences target, so it may be called only once target is known to hold a value.
        const auto voiceAt = [&](std::int64_t tick) {
            return target->hiHatByPedal() ? pedal.voice(tick) : *target->voice;
        };
        if (event.tick < loop) {
            if (target) {
                performance.hits.push_back(
                    DrumHit::struck(event.tick, event.data1, voiceAt(event.tick), event.data2));
            } else {
                ++performance.unmapped[event.data1];
            }
        } else if (withEnding && target && event.tick < loop + midi.division) {
            performance.ending.push_back(
                DrumHit::struck(event.tick - loop, event.data1, voiceAt(event.tick), event.data2));
        } else {
            // Unmapped notes past the loop are counted here too, not in unmapped.
            ++performance.beyondLoop;
        }
    }
    DrumHit::applyHiHatChokes(performance.hits, loop, false);
    performance.pedal = pedal;
    return performance;
}

DrumPerformance DrumPerformance::fromNotes(std::int64_t division, const Meter& meter, std::int64_t bars,
                                           const std::vector<Note>& notes, std::vector<DrumHit> ending)
{
    std::vector<DrumHit> hits;
    hits.reserve(notes.size());
    for (const Note& note : notes) {
        hits.push_back(DrumHit::struck(note.tick, note.note, note.voice, note.velocity));
    }
    return normalised(division, meter, bars, std::move(hits), std::move(ending));
}

DrumPerformance DrumPerformance::normalised(std::int64_t division, const Meter& meter, std::int64_t bars,
                                            std::vector<DrumHit> hits, std::vector<DrumHit> ending)
{
    for (DrumHit& hit : hits) {
        hit = hit.rebuiltAt(hit.tick);
    }
    // Choking compares neighbouring hats, so hits must be in time order first; the stable sort
    // keeps simultaneous hits in their given order.
    sortByTick(hits);
    DrumPerformance performance;
    performance.division = division;
    performance.meter = meter;
    performance.beatsPerBar = meter.pulses;
    performance.bars = bars;
    performance.hits = std::move(hits);
    performance.ending = std::move(ending);
    DrumHit::applyHiHatChokes(performance.hits, performance.loopTicks(), false);
    return performance;
}

} // namespace qv
