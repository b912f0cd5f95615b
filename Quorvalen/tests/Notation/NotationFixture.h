#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <chrono>
#include <vector>

namespace qv::test {

/// One note of a fixture: sounding MIDI note, onset and duration in seconds.
inline TranscribedNote fixtureNote(double onset, double duration, std::int64_t midi)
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

inline Score fixtureScoreOf(std::vector<TranscribedNote> notes, std::vector<SignatureChange> changes = {})
{
    ScoreContent content;
    content.title = "Fixture";
    content.tempo = Tempo(120);
    content.notes = std::move(notes);
    content.signatureChanges = std::move(changes);
    content.created = content.modified = Timestamp(std::chrono::seconds(1767225600));
    return Score(Uuid::random(), std::move(content));
}

/// A written score of 4/4 at 120 per minute (2-second measures) holding every mark the
/// staff and the tablature draw: accidentals, beams, flags, dots, a triplet, rests and a
/// whole-bar rest, ties across a bar and across lines, links and slides, grace notes,
/// dead, harmonic and ghost notes, palm mutes, slap, pop, vibrato, artificial harmonics,
/// bends, dynamics, articulations, chords, drums, a change to 3/4 and a repeat.
inline Score everyMarkScore()
{
    using T = PlayingTechniques;
    using A = Articulation;
    std::vector<TranscribedNote> n;
    const auto add = [&](double onset, double duration, std::int64_t midi) -> TranscribedNote& {
        n.push_back(fixtureNote(onset, duration, midi));
        return n.back();
    };
    // Measure 1: eighths with a sharp and its cancelling natural, a dynamic, articulations.
    add(0, 0.25, 40);
    n.back() = n.back().withDynamic(Dynamic::mf).withArticulation({A::Attack::accent, A::Length::staccato});
    add(0.25, 0.25, 42);
    add(0.5, 0.25, 43);
    n.back() = n.back().withArticulation({A::Attack::none, A::Length::tenuto});
    add(0.75, 0.25, 41);
    add(1.0, 0.125, 45);
    add(1.125, 0.125, 47);
    add(1.25, 0.25, 48);
    n.back() = n.back().withArticulation({A::Attack::marcato, A::Length::normal});
    add(1.5, 0.5, 50);
    n.back() = n.back().withArticulation({A::Attack::none, A::Length::portato});
    // Measure 2: a dotted quarter, a slide, a legato pair, a note tied over the bar.
    add(2, 0.75, 38);
    n.back() = n.back().withDynamic(Dynamic::p);
    add(2.75, 0.25, 43);
    n.back() = n.back().withLink(NoteLink::slide);
    add(3, 0.5, 45);
    add(3.5, 1.0, 47);
    n.back() = n.back().withLink(NoteLink::legato);
    // Measure 3: a triplet, techniques and a rest.
    for (int i = 0; i < 3; ++i) {
        add(4.5 + i / 3.0, 1 / 3.0, 40 + 2 * i);
        n.back() = n.back().withTuplet(Tuplet(3, 2)).withTechniques(T::palmMute);
    }
    add(5.5, 0.5, 28);
    n.back() = n.back().withTechniques(T::slap | T::vibrato).withMuted(false);
    // Measure 4: a whole-bar rest.
    n.push_back(TranscribedNote::rest(6, 2));
    // Measure 5 (3/4 from here): grace notes, dead, harmonic and ghost notes, bends.
    add(8, 0.5, 33);
    n.back() = n.back().withGrace(GraceNote(31, std::nullopt, NoteLink::legato)).withTechniques(T::pop);
    add(8.5, 0.5, 35);
    n.back() = n.back().withMuted(true);
    add(9, 0.5, 45);
    n.back() = n.back().withTechniques(T::harmonic).withDynamic(Dynamic::ff);
    // Measure 6: ghost, artificial harmonic, bends and a sixteenth run.
    add(9.5, 0.5, 40);
    n.back() = n.back().withTechniques(T::ghost);
    add(10, 0.5, 42);
    n.back() = n.back().withTechniques(T::artificialHarmonic).withBend(Bend(Bend::Kind::bendRelease, 4));
    add(10.5, 0.125, 43);
    add(10.625, 0.125, 45);
    add(10.75, 0.25, 46);
    n.back() = n.back().withBend(Bend(Bend::Kind::preBend, 2));
    // Measures 7-8: a long note that crosses lines, then a dotted half to end.
    add(11, 3.0, 36);
    add(14, 1.5, 38);
    n.back() = n.back().withGrace(GraceNote(36, std::nullopt, NoteLink::slide));

    Score score = fixtureScoreOf(std::move(n), {{5, TimeSignature(3, RhythmicValue::quarter)}});
    score.keySignature = KeySignature(2);
    score.grid =
        HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "Em7"), ChordEntry(Uuid::random(), 2, 3, "A7"),
                      ChordEntry(Uuid::random(), 5, 1, "Dmaj7")});
    for (double t = 0; t < 4; t += 0.5) {
        score.drums.push_back({t, t == 0 ? GroovePiece::crash : GroovePiece::hiHat, t == 0});
        if (static_cast<int>(t * 2) % 2 == 0) {
            score.drums.push_back(
                {t, static_cast<int>(t) % 2 == 0 ? GroovePiece::kick : GroovePiece::snare, false});
        }
    }
    score.drums.push_back({4, GroovePiece::openHiHat, false});
    score.drums.push_back({4.5, GroovePiece::pedalHiHat, false});
    score.drums.push_back({5, GroovePiece::tom, false});
    score.drums.push_back({5.5, GroovePiece::ride, false});
    ScoreMarks::ByMeasure marks;
    marks[2].repeatStart = true;
    marks[3].repeatEnd = 2;
    score.marks = ScoreMarks(marks);
    return Score(score.id(), score);
}

} // namespace qv::test
