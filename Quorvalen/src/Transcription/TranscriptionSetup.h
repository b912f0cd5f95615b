#pragma once

#include "Transcription/CaptureTempo.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

// What a transcription is told about the take besides its audio.
struct TranscriptionSetup {
    // Frets reachable above the open strings.
    static constexpr std::int64_t fretCount = 24;

    Tuning tuning = Tuning::standard();
    double referenceA4 = 440;
    // The tempo the take was played to, when known.
    std::optional<CaptureTempo> tempo;

    // From the lowest open string to the top fret of the highest.
    NoteSegmenter::PitchRange pitchRange() const;
    // MIDI notes of the open strings, highest string first, as string numbers count them.
    std::vector<std::int64_t> openStrings() const;
    // A pipeline for audio at `nativeRate`; none when the rate cannot be transcribed.
    std::unique_ptr<CapturePipeline> makePipeline(double nativeRate) const;
};

} // namespace qv
