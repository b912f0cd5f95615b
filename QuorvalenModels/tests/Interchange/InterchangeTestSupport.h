/*
 * Gives the interchange tests shared input and a place for their output. Scores are put together
 * from notes timed in seconds, with withFields adding what the plain note helpers leave unset, and
 * richScore combines most notations in one score. The folder helpers depend on the QV_CORPORA_DIR
 * and QV_TEST_OUTPUT_DIR macros, which must be defined where they are used.
 */
#pragma once

#include "Score/ScoreTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::test {

/// 1 March 2026, 10:00 UTC.
inline Timestamp exportDate()
{
    // A fixed instant keeps exported dates the same on each run.
    return Timestamp(std::chrono::seconds(1772359200));
}

inline TranscribedNote restAt(double onset, double duration)
{
    return TranscribedNote::rest(onset, duration);
}

// Works on a copy of the fields and builds a new note, so the note passed in stays as it was. The
// callable must take the fields by reference, or its changes are lost.
inline TranscribedNote withFields(const TranscribedNote& note, const auto& change)
{
    TranscribedNote::Fields fields = note.fields();
    change(fields);
    return TranscribedNote(std::move(fields));
}

/// A written 4/4 score at 120 bpm with most of what the exports write: a tie over the bar
/// line, a triplet, links, a grace note, a bend, techniques, dynamics, lyrics and marks.
inline Score richScore()
{
    // At 120 bpm a quarter lasts 0.5 s and a bar 2 s. The note from 1.5 to 2.5 thus crosses the
    // bar line at 2.0, and the triplet's three notes of 0.5 / 3 s fill the quarter from 1.0 to
    // 1.5.
    std::vector<TranscribedNote> notes{
        withFields(noteAt(0.0, 0.5, 28), [](auto& f) { f.dynamic = Dynamic::mf; }),
        withFields(noteAt(0.5, 0.25, 31), [](auto& f) { f.link = NoteLink::legato; }),
        withFields(noteAt(0.75, 0.25, 33), [](auto& f) { f.link = NoteLink::slide; }),
        withFields(noteAt(1.0, 0.5 / 3, 35), [](auto& f) { f.tuplet = Tuplet(3, 2); }),
        withFields(noteAt(1.0 + 0.5 / 3, 0.5 / 3, 36), [](auto& f) { f.tuplet = Tuplet(3, 2); }),
        withFields(noteAt(1.0 + 1.0 / 3, 0.5 / 3, 38), [](auto& f) { f.tuplet = Tuplet(3, 2); }),
        withFields(noteAt(1.5, 1.0, 40),
                   [](auto& f) {
                       f.articulation = {Articulation::Attack::accent, Articulation::Length::staccato};
                       f.grace = GraceNote(38, std::nullopt, NoteLink::legato);
                       f.position = TabPosition{2, 7};
                   }),
        restAt(2.5, 0.5),
        withFields(noteAt(3.0, 0.5, 43),
                   [](auto& f) {
                       f.bend = Bend(Bend::Kind::bendRelease, 4);
                       f.techniques = PlayingTechniques::vibrato;
                       f.dynamic = Dynamic::f;
                   }),
        withFields(noteAt(3.5, 0.5, 41), [](auto& f) { f.isMuted = true; }),
    };
    Score score = scoreWithNotes(std::move(notes));
    // Title, artist and lyrics hold ampersand, angle brackets and quotes, so an export that fails
    // to escape them shows up.
    score.title = "Groove & <Friends>";
    score.credits = ScoreCredits("The \"Band\"", "Album", "", "Composer");
    score.keySignature = KeySignature(-1);
    score.lyrics.appendLine("Walk it 'slow'", 2);
    ScoreMarks::Mark start;
    start.repeatStart = true;
    start.rehearsal = "Verse";
    ScoreMarks::Mark end;
    end.repeatEnd = 2;
    score.marks.setMark(start, 1);
    score.marks.setMark(end, 2);
    return score;
}

/// The shared conformance corpora beside the project, or an empty path when absent.
inline std::filesystem::path corporaFolder()
{
    const std::filesystem::path folder = QV_CORPORA_DIR;
    return std::filesystem::is_directory(folder) ? folder : std::filesystem::path{};
}

inline std::filesystem::path writeTestOutput(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path folder = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "interchange";
    std::filesystem::create_directories(folder);
    const std::filesystem::path path = folder / name;
    // Binary mode keeps bytes equal to a newline from being translated. The temporary stream
    // closes at the end of this statement, so the file is complete before the path is returned,
    // and an earlier file of that name is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace qv::test
