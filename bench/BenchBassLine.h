#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

namespace qv::bench {

/// Note `index` (0 to 5) of measure `measure` of the benchmarks' bass line: four eighths
/// then two quarters of 4/4 at 120 per minute (2-second measures), walking an eight-note
/// pattern with one chromatic step, like a transcribed line.
inline TranscribedNote::Fields bassLineNote(int measure, int index)
{
    static constexpr int pattern[] = {28, 31, 33, 35, 36, 38, 40, 42};
    TranscribedNote::Fields f;
    f.id = Uuid::random();
    f.midiNote = pattern[(measure + index) % 8] + (index == 3 ? 1 : 0);
    f.onset = measure * 2.0 + (index < 4 ? index * 0.25 : 1 + (index - 4) * 0.5);
    f.duration = index < 4 ? 0.25 : 0.5;
    f.velocity = 0.8f;
    return f;
}

/// Eighths and quarters over `count` measures of 4/4 at 120 per minute (six notes a
/// measure), with accidentals, rests and a few techniques, like a transcribed bass line.
inline Score bassLineMeasures(int count)
{
    std::vector<TranscribedNote> notes;
    for (int m = 0; m < count; ++m) {
        const double start = m * 2.0;
        for (int i = 0; i < 6; ++i) {
            TranscribedNote::Fields f = bassLineNote(m, i);
            f.confidence = 1;
            if (m % 8 == 3 && i < 3) {
                f.techniques = PlayingTechniques::palmMute;
            }
            notes.emplace_back(std::move(f));
        }
        if (m % 16 == 15) {
            notes.pop_back();
            notes.push_back(TranscribedNote::rest(start + 1.5, 0.5));
        }
    }
    ScoreContent content;
    content.title = "Bench";
    content.tempo = Tempo(120);
    content.notes = std::move(notes);
    return Score(Uuid::random(), std::move(content));
}

inline Score twoHundredMeasures()
{
    return bassLineMeasures(200);
}

} // namespace qv::bench
