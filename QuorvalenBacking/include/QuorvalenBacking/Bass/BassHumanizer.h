#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Arrangement/ArrangedBar.h"
#include "QuorvalenBacking/Arrangement/BackingStyle.h"
#include "QuorvalenBacking/Arrangement/ChordSegment.h"
#include "QuorvalenBacking/Arrangement/NoteEvent.h"
#include "QuorvalenBacking/Bass/BassMode.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

/// The passes that make a finished bass line sound played: shaped by the song form, then locked
/// to the drummer. Both are pure functions of their inputs. [any thread]
namespace BassHumanizer {

/// Sorts by tick; equal ticks keep their order.
void sortByTick(std::vector<NoteEvent>& notes);

/// What `humanize` reads of the arrangement besides the notes.
struct Form {
    std::vector<ArrangedBar> bars{};
    std::vector<SectionPlace> places{};
    std::vector<ChordSegment> segments{};
    BackingStyle style{};
    BassMode mode = BassMode::style;
    std::int64_t division = 480;
    std::int64_t endTick = 0;
};

/// Two feel in verses, driven quarters in rock bridges, the jazz two feel with brushes, and
/// a lead-in to the next section for root and arpeggio lines. `scale` and `custom` lines and
/// bars other than 4/4 pass unchanged.
std::vector<NoteEvent> humanize(std::vector<NoteEvent> notes, const Form& form);

/// How the drummer of one meter places the hits of the bar's grid slots.
struct DrummerGroove {
    struct Slot {
        std::int64_t hits = 0;
        /// Mean distance of the slot's hits from the grid, in the performance's ticks.
        double meanOffset = 0;
        bool operator==(const Slot&) const = default;
    };
    Meter meter{};
    /// The performance's ticks per beat.
    std::int64_t division = 480;
    std::int64_t slotsPerBeat = 4;
    std::vector<Slot> slots{};

    bool operator==(const DrummerGroove&) const = default;
};

/// What `followDrums` reads of the drums and the song.
struct Drummer {
    std::vector<std::int64_t> kickTicks{};
    std::vector<DrummerGroove> grooves{};
    std::int64_t division = 480;
    std::int64_t seed = 0;
    double tempo = 120;
    std::int64_t songStart = 0;
    /// Where the song ends: a note that the drummer's feel would stretch past it is cut there.
    std::optional<std::int64_t> endTick{};
};

/// Notes near a kick move onto it, the others take on part of the drummer's timing at that
/// place of the bar; timing, velocity and length vary a little, the same way every time.
std::vector<NoteEvent> followDrums(const std::vector<NoteEvent>& notes, const std::vector<ArrangedBar>& bars,
                                   const Drummer& drummer);

} // namespace BassHumanizer
} // namespace qv
