#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

namespace qv::bench {

/// A score of `count` measures of 4/4 at 120 per minute holding one whole note each, walking
/// up and down an octave of E: the longest score a document holds with the fewest notes, so
/// that what it costs is the layout's and not the notes'.
inline Score wholeNoteMeasures(int count)
{
    static constexpr int pattern[] = {28, 30, 32, 33, 35, 37, 39, 40, 39, 37, 35, 33, 32, 30};
    ScoreContent content;
    content.title = "Whole notes";
    content.tempo = Tempo(120);
    content.notes.reserve(static_cast<std::size_t>(count));
    for (int m = 0; m < count; ++m) {
        TranscribedNote::Fields f;
        f.id = Uuid::random();
        f.midiNote = pattern[m % 14];
        f.onset = m * 2.0;
        f.duration = 2;
        f.velocity = 0.8f;
        content.notes.emplace_back(std::move(f));
    }
    return Score(Uuid::random(), std::move(content));
}

} // namespace qv::bench
