#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <cstdlib>
#include <string>

namespace qv::test {

// A written score of `measures` bars of 4/4 at 120 bpm, four quarter notes a bar
// climbing through an octave, so that every bar has notes and tab positions.
inline Score writtenScore(const std::string& title, int measures, double bpm = 120)
{
    ScoreContent content;
    content.title = title;
    content.tempo = Tempo(bpm, TimeSignature());
    const double quarter = 60 / bpm;
    for (int i = 0; i < measures * 4; ++i) {
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = 36 + (i * 5) % 14;
        note.onset = i * quarter;
        note.duration = quarter;
        note.velocity = 0.8f;
        content.notes.emplace_back(note);
    }
    content.origin = ScoreContent::Origin::written;
    return Score(Uuid::random(), std::move(content));
}

inline bool hasTool(const char* name)
{
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The standard output of a shell command.
inline std::string commandOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr)
            output += buffer;
        pclose(pipe);
    }
    return output;
}

} // namespace qv::test
