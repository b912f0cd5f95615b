/*
 * Builds notes and scores in memory for the playback tests: playedNote fills in a plain note that
 * a test can adjust, and scoreOf wraps notes and drum hits in a score with a tempo.
 */
#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <functional>
#include <vector>

namespace qv::test {

// A sounding note; `edit` adjusts the fields before the note is made.
inline TranscribedNote playedNote(double onset, double duration, std::int64_t midi = 40,
                                  const std::function<void(TranscribedNote::Fields&)>& edit = {})
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    fields.velocity = 0.8f;
    // Runs last, so an edit can override any default, and an empty function is skipped.
    if (edit)
        edit(fields);
    return TranscribedNote(std::move(fields));
}

inline Score scoreOf(std::vector<TranscribedNote> notes, std::vector<GrooveHit> drums = {}, double bpm = 120)
{
    ScoreContent content;
    content.title = "Playback";
    content.tempo = Tempo(bpm, TimeSignature());
    content.notes = std::move(notes);
    content.drums = std::move(drums);
    return Score(Uuid::random(), std::move(content));
}

} // namespace qv::test
