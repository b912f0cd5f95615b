#pragma once

#include "QuorvalenBacking/Bass/BassModeLine.h"
#include "QuorvalenBacking/Bass/LineVocabulary.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qv {

/// The notes of one segment's rhythm and where they sit.
struct SegmentRhythm {
    std::size_t index = 0;
    const ChordSegment& segment;
    const ChordTones& tones;
    std::vector<NoteEvent> events{};
};

/// The state a run keeps from chord to chord in the re-pitching modes.
struct ModeState {
    std::int64_t reference = 33;
    bool scaleUp = true;
    bool scaleStarted = false;
    std::map<std::string, std::vector<std::int64_t>> motifs{};
};

std::vector<std::int64_t> arpeggioNotes(const ChordTones& tones, std::int64_t reference, std::size_t count);
std::vector<std::int64_t> scaleNotes(const BassModeRun& run, const SegmentRhythm& rhythm, ModeState& state);
std::vector<std::int64_t> composedNotes(const BassModeRun& run, const SegmentRhythm& rhythm,
                                        ModeState& state);

} // namespace qv
