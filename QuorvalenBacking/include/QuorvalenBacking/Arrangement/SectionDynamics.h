#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <cstdint>
#include <span>
#include <vector>

namespace qv {

/// How a chart's sections shape the finished parts: instruments a section leaves out lose
/// their events there, soft and full sections (by the instrument's own part or the section's
/// energy) scale velocities, soft keys comping turns into held chords, a user-written bass
/// line thins out and sustains in soft bars, and strong sections open on a crash. The part
/// generators write without regard to any of this; the arrangement driver passes their
/// results through here once. Pure. [any thread]
namespace SectionDynamics {

struct Accompaniment {
    std::vector<ChordEvent>& keys;
    std::vector<GuitarStrum>& guitar;
    std::vector<NoteEvent>& bass;
};

struct Context {
    std::span<const ArrangedBar> bars;
    /// The same bars as played, in the same order, with their section settings.
    std::span<const PlayedBar> played;
    /// Ticks per tempo beat.
    std::int64_t division = 480;
    std::int64_t endTick = 0;
    /// Reggae, samba and disco keep their groove steady in soft sections.
    bool steadyGroove = false;
    bool keysPlayChords = true;
    /// The bass line is the style's own, not one the user wrote.
    bool generatedBass = true;
};

/// Keys and guitar of silent sections removed; keys, guitar and bass scaled, soft keys held,
/// a user-written bass thinned and sustained. The lists keep their order, less what is removed.
void applyToAccompaniment(const Accompaniment& parts, const Context& context);

/// Drum hits scaled by the section's drums part or energy, and a crash added at the start of
/// sections played full; the caller orders the result by tick.
std::vector<DrumHit> applyToDrums(std::vector<DrumHit> hits, std::span<const ArrangedBar> bars,
                                  std::span<const PlayedBar> played);

} // namespace SectionDynamics

} // namespace qv
