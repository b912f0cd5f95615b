#pragma once

#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Drums/HiHatPedal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace qv {

struct StandardMIDIFile;

/// One drum loop of whole bars: its hits, its meter and division, the ending that sounds in
/// the quarter note after it, and counts of what a take held that did not fit.
struct DrumPerformance {
    /// A note a generator supplies.
    struct Note {
        std::int64_t tick = 0;
        std::uint8_t note = 0;
        DrumVoice voice = DrumVoice::kick;
        std::uint8_t velocity = 100;
    };

    std::int64_t division = 480;
    std::int64_t beatsPerBar = 4;
    std::int64_t bars = 1;
    /// In tick order, ticks from the loop's start.
    std::vector<DrumHit> hits;
    /// Note-ons inside the loop on notes the drum map does not know, by note.
    std::map<std::uint8_t, std::int64_t> unmapped;
    /// Note-ons dropped at or after the loop's end.
    std::int64_t beyondLoop = 0;
    /// Present when read from a take, even one without pedal messages.
    std::optional<HiHatPedal> pedal;
    Meter meter = Meter::fourFour;
    /// Ticks from the loop's end.
    std::vector<DrumHit> ending;

    std::int64_t ticksPerBar() const { return beatsPerBar * (division / meter.pulseDivisor); }
    std::int64_t loopTicks() const { return ticksPerBar() * bars; }

    /// The counts and the pedal take no part.
    bool operator==(const DrumPerformance& other) const
    {
        return division == other.division && meter == other.meter && bars == other.bars && hits == other.hits
               && ending == other.ending;
    }

    /// A take of `bars` bars of `beatsPerBar` quarter notes; with `withEnding`, the mapped
    /// notes in the quarter note after the loop form the ending. [any thread]
    static DrumPerformance fromMIDI(const StandardMIDIFile& midi, std::int64_t bars, std::int64_t beatsPerBar,
                                    bool withEnding);
    /// A loop a generator made: the notes sorted by tick (stable) and their hi-hats choked.
    static DrumPerformance fromNotes(std::int64_t division, const Meter& meter, std::int64_t bars,
                                     const std::vector<Note>& notes, std::vector<DrumHit> ending);
    /// A derived loop of these hits: each rebuilt free of chokes, sorted (stable), its
    /// hi-hats choked over the loop, no counts and no pedal; `beatsPerBar` from the meter.
    static DrumPerformance normalised(std::int64_t division, const Meter& meter, std::int64_t bars,
                                      std::vector<DrumHit> hits, std::vector<DrumHit> ending);
};

} // namespace qv
