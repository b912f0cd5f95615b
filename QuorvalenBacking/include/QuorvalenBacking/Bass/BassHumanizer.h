#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"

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

/// What `followDrums` reads of the drums and the song.
struct Drummer {
    /// The song's drum hits; the kicks are what the bassist locks to.
    std::vector<DrumHit> hits{};
    /// The drum performance of each meter the song plays; the bassist takes on the timing
    /// of its groove.
    std::vector<DrumPerformance> performances{};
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
