#pragma once

#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/NoteEvent.h"
#include "QuorvalenBacking/Core/SectionLevel.h"
#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Percussion/PercussionNote.h"
#include "QuorvalenBacking/Strings/StringNote.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

struct BackingArrangement;

/// A closed range of ticks.
using TickRange = std::pair<std::int64_t, std::int64_t>;

/// The arranged parts of a song as the renderer plays them: every instrument's events in
/// ticks from the start of the count-in, the tempo grid and the song's sound.
struct ArrangedParts {
    std::int64_t division = 480;
    double tempo = 120;
    BackingStyle style{};
    BackingSound sound{};
    /// The song proper starts here; everything before is count-in.
    std::int64_t songStart = 0;
    /// The loop ends here.
    std::int64_t endTick = 0;
    /// Downbeat ticks of the arranged bars, ascending, the first at `songStart`.
    std::vector<std::int64_t> barStarts{};
    /// In a slice, the song's tick at the slice's tick 0 (0 in a whole song): what turns with
    /// the song's time, the organ's rotor, stands there as in the whole song's render.
    std::int64_t sliceTick = 0;

    std::vector<DrumHit> drums{};
    /// In a slice, the song's hits before the slice's song start (none in a whole song): the
    /// kit's round robin and randomness go through them first, so that the slice's hits sound
    /// as the whole song's do. Ticks as the slice's, so before its start.
    std::vector<DrumHit> drumsPassed{};
    /// Hits of a drums reference, when the arranger keeps one.
    std::optional<std::vector<DrumHit>> referenceDrums{};
    std::vector<ChordEvent> comping{};
    std::vector<NoteEvent> countInNotes{};
    std::vector<TickRange> fastLeslie{};
    std::vector<GuitarStrum> guitar{};
    /// In a slice, the song's strums before it (none in a whole song), at the slice's ticks: the
    /// guitar's round robins and strum jitter go through them first, as `drumsPassed`.
    std::vector<GuitarStrum> guitarPassed{};
    bool guitarDrive = false;
    /// Ranges where the guitar drive is inverted; std::int64_t max runs to the end.
    std::vector<TickRange> driveSwitches{};
    std::vector<NoteEvent> bass{};
    std::vector<PercussionNote> percussion{};
    std::vector<StringNote> strings{};
    std::vector<BrassNote> brass{};
    std::vector<SectionLevel> sectionLevels{};

    bool operator==(const ArrangedParts&) const = default;

    /// What the renderer plays of an arrangement, with the song's sound. [any thread]
    static ArrangedParts of(const BackingArrangement& arrangement);

    /// Whether the group has anything to play: hits, chords, strums or notes.
    bool plays(BackingRenderer::Group group) const;

    double secondsPerTick() const { return 60.0 / (static_cast<double>(division) * tempo); }
    /// The frame at which tick `tick` sounds, halves away from zero.
    std::int64_t frameOf(std::int64_t tick, double sampleRate) const
    {
        return static_cast<std::int64_t>(
            std::round(static_cast<double>(tick) * secondsPerTick() * sampleRate));
    }
    /// The song's frame at tick 0 (`sliceTick`'s), halves away from zero: where the sweeps of
    /// the effects that turn with the song's time stand at a slice's first frame.
    std::int64_t sliceFrame(double sampleRate) const
    {
        return static_cast<std::int64_t>(
            std::round(static_cast<double>(sliceTick) * secondsPerTick() * sampleRate));
    }
    /// The parts from bar `first` up to bar `end` (exclusive, or the song's end), moved so that
    /// `lead` ticks before bar `first` become tick 0: no count-in, the loop ending at bar `end`.
    ArrangedParts slice(std::size_t first, std::size_t end, std::int64_t lead) const;
};

} // namespace qv
