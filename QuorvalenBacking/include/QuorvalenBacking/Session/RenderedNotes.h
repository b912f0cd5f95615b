#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <vector>

namespace qv {

/// The notes of an arrangement that a listener hears change: two arrangements with equal
/// notes differ at most in strings, percussion, count-in or levels, so an edit between them
/// can be swapped in at the next beat.
struct RenderedNotes {
    std::vector<DrumHit> drums{};
    std::vector<ChordEvent> comping{};
    std::vector<GuitarStrum> guitar{};
    std::vector<BrassNote> brass{};
    std::vector<NoteEvent> bass{};
    bool drive = false;
    std::vector<BackingArrangement::TickRange> switches{};

    bool operator==(const RenderedNotes&) const = default;

    static RenderedNotes of(const BackingArrangement& arrangement)
    {
        return {arrangement.drums, arrangement.comping,     arrangement.guitar,       arrangement.brass,
                arrangement.bass,  arrangement.guitarDrive, arrangement.driveSwitches};
    }
};

} // namespace qv
