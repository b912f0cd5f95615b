#pragma once

#include "EvaluatedBass.h"

#include "QuorvalenAudio/Transcription/TakeAnalysis.h"
#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv::transcriptioneval {

/// A take transcribed end to end: the refined notes, where they lie on the neck and their
/// quantised times when a rhythm was found.
struct Transcription {
    std::vector<TranscribedNote> notes;
    std::vector<std::optional<TabPosition>> positions;
    std::vector<TranscribedNote> captured;  // as the capture pipeline detected them
    std::vector<TranscribedNote> gapFilled; // after the gap stage
    TakeAnalysis::Seconds gapSeconds;       // what the gap stage's steps took
    /// When asked for: the notes after the refinement with only its first k passes, k = 1…14.
    std::vector<std::vector<TranscribedNote>> afterPasses;
    std::optional<TakeAnalysis::Rhythm> rhythm;
    std::vector<std::int64_t> openStrings; // of the tuning, highest string first
    std::string error;                     // why there are no notes, when the take could not be read
};

/// The take's mono samples through the capture pipeline, the three analysis stages and the
/// fingering of the tablature. `beat` (seconds) is the tempo the take was played to, when known.
Transcription transcribe(std::span<const float> samples, double sampleRate, std::optional<double> beat,
                         bool passByPass = false);

/// The same for a sound file, read whole and mixed to one channel.
Transcription transcribeFile(const std::filesystem::path& path, std::optional<double> beat,
                             bool passByPass = false);

/// The refinement's passes in the order they run, by the option that turns each on.
struct RefinementPass {
    const char* name;
    bool TakeAnalysis::Options::*option;
};
extern const std::array<RefinementPass, 14> refinementPasses;

/// Strings and frets for notes, as the tablature places them.
std::vector<std::optional<TabPosition>> fingering(const std::vector<TranscribedNote>& notes);

} // namespace qv::transcriptioneval
