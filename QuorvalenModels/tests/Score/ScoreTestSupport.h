/*
 * Builds the scores and notes that the score tests share. noteAt makes one note, scoreWithNotes
 * wraps a list of notes into a score, and the larger builders rest on these two. Ids are random,
 * so two scores built from the same arguments have different ids.
 */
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
    // One fixed instant for both stamps, instead of the clock, so the times are the same in every
    // run.
    content.created = content.modified = Timestamp(std::chrono::seconds(1767225600));
    return Score(Uuid::random(), std::move(content));
}

// The defaults are long enough for tests that care just about onsets: a note at 15.5 ends at 16
// and so fixes a length of eight measures.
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
        // Each note fills its measure, so the score ends exactly on a bar line. For m = 3 the note
        // starts at 6 s with pitch 43.
        notes.push_back(noteAt(static_cast<double>(m) * 2.0, 2.0, 40 + m));
    }
    return scoreWithNotes(std::move(notes));
}

// Every member and every note attribute, numbers that take each written form, and text
// that needs escaping.
inline Score scoreWithEverything(int noteCount)
{
    std::vector<TranscribedNote> notes;
    // 0.1 + 0.2 differs from the double nearest 0.3 and needs 17 digits to survive being written
    // and read.
    const double onsets[] = {0.1 + 0.2, 1e-7, 3.0, 123456789.125, 1e21, 0.5};
    for (int i = 0; i < noteCount; ++i) {
        TranscribedNote::Fields f = noteAt(onsets[i % 6] + i, 0.25, 28 + i % 30).fields();
        f.cents = i % 5 - 2;
        f.velocity = 0.1f * static_cast<float>(i % 10);
        f.confidence = 1.0f / static_cast<float>(1 + i % 7);
        f.isMuted = i % 9 == 0;
        f.isRest = i % 11 == 0;
        // The different divisors mix the attributes from note to note. Index 0 meets every
        // condition, so even a one-note score has them all.
        if (i % 2 == 0) {
            f.position = TabPosition{i % 4, i % 24};
        }
        if (i % 3 == 0) {
            f.tuplet = Tuplet(3, 2);
        }
        if (i % 4 == 0) {
            f.articulation = {Articulation::Attack::accent, Articulation::Length::staccato};
        }
        if (i % 5 == 0) {
            f.link = NoteLink::slide;
        }
        if (i % 6 == 0) {
            f.techniques = PlayingTechniques::slap;
        }
        if (i % 7 == 0) {
            f.dynamic = Dynamic::mf;
        }
        if (i % 8 == 0) {
            f.bend = Bend(Bend::Kind::bendRelease, 2);
        }
        if (i % 10 == 0) {
            f.grace = GraceNote(30);
        }
        notes.emplace_back(std::move(f));
    }
    Score score = scoreWithNotes(std::move(notes));
    // Holds a control character without a short escape and a character that takes two UTF-16
    // units.
    score.title = "Quote \" backslash \\ line\nend\ttab \x01 é 𝄞";
    score.credits = ScoreCredits("Artist", "", "", "Composer");
    score.signatureChanges = {
        SignatureChange(3, TimeSignature(7, RhythmicValue::eighth, std::vector{3, 2, 2}))};
    score.keySignature = KeySignature(-2, true);
    score.referenceA4 = 441.5;
    score.grid.setChord("Gm7", 1, 1);
    score.lyrics.appendLine("la \"la\"", 2);
    score.sections = ScoreSections({{"A", 1, 2, std::nullopt, std::nullopt}});
    score.marks.setMark({.repeatEnd = 2}, 4);
    score.drums = {{0.5, GroovePiece::hiHat, true}};
    score.scales = ScalePalette::activating({ScaleChoice{"dorian", 7}}, "dorian@7");
    return score;
}

} // namespace qv::test
