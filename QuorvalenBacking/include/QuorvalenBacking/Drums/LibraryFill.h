#pragma once

#include "QuorvalenBacking/Drums/DrumHit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct StandardMIDIFile;

/// A recorded fill cut into its roll and its landing on the crash that follows it.
struct LibraryFill {
    /// Quarter notes: 2 (short) or 4 (long).
    std::int64_t beats = 2;
    /// Ticks from the fill's first beat.
    std::vector<DrumHit> roll;
    /// Ticks from the landing beat; a flam just before it has a small negative tick.
    std::vector<DrumHit> landing;
    /// Ticks per quarter note of the file.
    std::int64_t division = 480;
    /// Median velocity of the roll's snare strokes (110 without any): the arranger scales
    /// the fill by the groove's level over this, so that it sits at the groove's loudness.
    std::int64_t snareMedian = 110;
    /// The file name, with ".mid".
    std::string name;

    bool operator==(const LibraryFill&) const = default;

    /// The fill of a file's first 16 quarter notes; none when no crash lands it. [any thread]
    static std::optional<LibraryFill> fromMIDI(const StandardMIDIFile& midi, std::string name);
};

} // namespace qv
