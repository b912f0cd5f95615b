#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenModels/Theory/Tuning.h"

namespace qv::transcriptioneval {

inline constexpr int neckFrets = 24;

/// The instrument the takes are played on: a four-string bass in standard tuning.
inline const Tuning& evaluatedTuning()
{
    return Tuning::standard();
}

/// Its notes, from the lowest open string up to the highest fret of the highest string.
inline NoteSegmenter::PitchRange evaluatedRange()
{
    const std::vector<int> open = evaluatedTuning().openNotes();
    return {open.back(), open.front() + neckFrets};
}

} // namespace qv::transcriptioneval
