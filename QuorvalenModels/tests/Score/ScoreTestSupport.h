#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace qv::test {

/// A 4/4 score at 120 bpm (two seconds a measure) with the given notes.
inline Score scoreWithNotes(std::vector<TranscribedNote> notes, Tempo tempo = Tempo(120))
{
    ScoreContent content;
    content.title = "Test";
    content.tempo = std::move(tempo);
    content.notes = std::move(notes);
    content.created = content.modified = Timestamp(std::chrono::seconds(1767225600));
    return Score(Uuid::random(), std::move(content));
}

inline TranscribedNote noteAt(double onset, double duration = 0.5, std::int64_t midi = 40)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = 0.8f;
    fields.confidence = 1;
    return TranscribedNote(std::move(fields));
}

/// One note at the start of every measure of a 4/4 score at 120 bpm, `count` measures long.
inline Score scoreOfMeasures(std::int64_t count)
{
    std::vector<TranscribedNote> notes;
    for (std::int64_t m = 0; m < count; ++m) {
        notes.push_back(noteAt(static_cast<double>(m) * 2.0, 2.0, 40 + m));
    }
    return scoreWithNotes(std::move(notes));
}

} // namespace qv::test
