/*
 * Checks the corrections a user makes to a transcription, the equality of capture tempos, and what
 * a setup derives from its tuning. The corrections live in a TranscriptionEdits, apart from the
 * notes: each case fills a fresh one, applies it to the same three notes and compares the result
 * as text. Signal spies then show that calls which change nothing publish nothing.
 */
#include "Transcription/TranscriptionEdits.h"
#include "Transcription/CaptureTempo.h"
#include "Transcription/TranscriptionSetup.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace qv {
namespace {

// Apart from the random id, only onset and pitch vary between notes. The cents and the position
// are set so that an edit that drops them shows in the text. The id is what the edits refer to a
// note by.
TranscribedNote noteAt(double onset, std::int64_t midi)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.cents = 12;
    fields.onset = onset;
    fields.duration = 0.4;
    fields.velocity = 0.7f;
    fields.confidence = 0.9f;
    fields.position = TabPosition{3, 2};
    return TranscribedNote(fields);
}

// Onset, pitch, cents, position, mute and link of each note, in order.
std::string describe(const std::vector<TranscribedNote>& notes)
{
    std::string text;
    for (const TranscribedNote& note : notes) {
        // to_string writes six decimals and the cut keeps four characters, so 0.5 becomes "0.50".
        // This gives two decimals only for onsets below 10 s.
        text += std::to_string(note.onset()).substr(0, 4) + ":" + std::to_string(note.midiNote()) + "/"
                + std::to_string(note.cents());
        text += note.position() ? "@" + std::to_string(note.position()->string) + "."
                                      + std::to_string(note.position()->fret)
                                : "@-";
        text += note.isMuted() ? " muted" : "";
        text += note.link() != NoteLink::none ? " " + std::string(name(note.link())) : "";
        text += "; ";
    }
    return text;
}

TEST(TranscriptionEditsTest, CorrectionsApplyToTranscribedAndAddedNotes)
{
    const std::vector<TranscribedNote> notes{noteAt(0.0, 40), noteAt(0.5, 43), noteAt(1.0, 45)};
    // Shares its onset of 0.5 with the second note, so the cases also fix the order of notes that
    // start together.
    const TranscribedNote added = noteAt(0.5, 50);
    struct Case {
        const char* what;
        std::function<void(TranscriptionEdits&)> edit;
        std::string expected;
    };
    // The lambdas below capture these ids by reference and run within this test, while the ids
    // still exist.
    const Uuid first = notes[0].id(), second = notes[1].id(), third = notes[2].id();
    const std::vector<Case> cases{
        {"none", [](auto&) {}, "0.00:40/12@3.2; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        {"removed", [&](auto& e) { e.removeNote(second); }, "0.00:40/12@3.2; 1.00:45/12@3.2; "},
        {"removed then restored",
         [&](auto& e) {
             e.removeNote(second);
             e.restoreNote(second);
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        // A new pitch drops the deviation and the fret measured on the played one.
        {"pitch", [&](auto& e) { e.setPitchOverride(first, 38); },
         "0.00:38/0@-; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        {"same pitch", [&](auto& e) { e.setPitchOverride(first, 40); },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        {"pitch with a pinned position",
         [&](auto& e) {
             e.setPitchOverride(first, 38);
             // The pin brings a position back after the new pitch dropped the measured one, 3.2;
             // the cents stay at 0.
             e.setPinnedPosition(first, TabPosition{2, 5});
         },
         "0.00:38/0@2.5; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        {"mute and link",
         [&](auto& e) {
             e.setMutedOverride(second, true);
             e.setLinkOverride(third, NoteLink::slide);
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2 muted; 1.00:45/12@3.2 slide; "},
        {"cleared override",
         [&](auto& e) {
             e.setMutedOverride(second, true);
             // An empty value takes the override away, so the note's own state, not muted, shows
             // again.
             e.setMutedOverride(second, std::nullopt);
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        // An added note takes its place by onset, after the notes already at that time,
        // and takes corrections like any other.
        {"added", [&](auto& e) { e.addNote(added); },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 0.50:50/12@3.2; 1.00:45/12@3.2; "},
        {"added and corrected",
         [&](auto& e) {
             e.addNote(added);
             e.setMutedOverride(added.id(), true);
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 0.50:50/12@3.2 muted; 1.00:45/12@3.2; "},
        {"added then removed",
         [&](auto& e) {
             e.addNote(added);
             e.removeNote(added.id());
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2; 1.00:45/12@3.2; "},
        {"removed with overrides",
         [&](auto& e) {
             // An override on a note that is then removed must not bring the note back.
             e.setPitchOverride(third, 47);
             e.removeNote(third);
         },
         "0.00:40/12@3.2; 0.50:43/12@3.2; "},
    };
    for (const Case& c : cases) {
        TranscriptionEdits edits;
        c.edit(edits);
        const auto applied = edits.applied(notes);
        EXPECT_EQ(describe(applied), c.expected) << c.what;
        // The velocity is not part of the text, so it is checked here: no edit may alter it. Exact
        // comparison works because the value is only carried over, not computed.
        for (const TranscribedNote& note : applied)
            EXPECT_EQ(note.velocity(), 0.7f) << c.what;
    }
}

TEST(TranscriptionEditsTest, PublishesOnlyRealChanges)
{
    TranscriptionEdits edits;
    QSignalSpy pitches(&edits, &TranscriptionEdits::pitchOverridesChanged);
    QSignalSpy removed(&edits, &TranscriptionEdits::removedChanged);
    QSignalSpy added(&edits, &TranscriptionEdits::addedChanged);
    const Uuid id = Uuid::random();
    edits.setPitchOverride(id, 40);
    edits.setPitchOverride(id, 40);
    edits.setPitchOverride(Uuid::random(), std::nullopt);
    // Three calls give one signal: the second repeats the same pitch and the third clears an
    // override that was never set.
    EXPECT_EQ(pitches.count(), 1);
    edits.removeNote(id);
    edits.removeNote(id);
    edits.restoreNote(Uuid::random());
    // The repeated removal and the restoring of a note that was not removed change nothing and
    // stay silent.
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(added.count(), 0);

    edits.addNote(noteAt(0, 40));
    // Each of the three collections holds something at this point, so clearing publishes each once
    // and brings every count to two.
    edits.clear();
    EXPECT_EQ(pitches.count(), 2);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(added.count(), 2);
    EXPECT_TRUE(edits.pitchOverrides().empty());
    EXPECT_TRUE(edits.removed().empty());
    EXPECT_TRUE(edits.added().empty());
    // The published value is what a binding reads.
    edits.setLinkOverride(id, NoteLink::legato);
    // If the property held another type, value would return a default-constructed object and the
    // lookup would fail instead of passing by accident.
    const auto links = edits.property("linkOverrides").value<NoteCorrections::LinkOverrides>();
    EXPECT_EQ(links.at(id), NoteLink::legato);
}

TEST(CaptureTempoTest, EqualWhenTempoSlotsAndMetreAreEqual)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const TimeSignature fourFour;
    const TimeSignature sixEight(6, RhythmicValue::eighth);
    struct Case {
        CaptureTempo a, b;
        bool equal;
    };
    // The two sevens differ only in their grouping, 3+2+2 against 2+2+3. The tempo follows
    // floating-point comparison: 0.0 equals -0.0 and NaN equals nothing, so comparing the bytes
    // would get both wrong.
    const Case cases[] = {
        {{120, fourFour, 2}, {120, fourFour, 2}, true},
        {{120, fourFour, 2}, {120.5, fourFour, 2}, false},
        {{120, fourFour, 2}, {120, fourFour, 4}, false},
        {{120, fourFour, 2}, {120, sixEight, 2}, false},
        {{120, TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}), 1},
         {120, TimeSignature(7, RhythmicValue::eighth, std::vector<int>{2, 2, 3}), 1},
         false},
        {{0.0, fourFour, 1}, {-0.0, fourFour, 1}, true},
        {{nan, fourFour, 1}, {nan, fourFour, 1}, false},
        {{nan, fourFour, 1}, {120, fourFour, 1}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.bpm << " vs " << c.b.bpm;
        // Compared both ways round, since equality has to be symmetric.
        EXPECT_EQ(c.b == c.a, c.equal) << c.b.bpm << " vs " << c.a.bpm;
    }
    const CaptureTempo notANumber{nan, fourFour, 1};
    // Even the same object is unequal to itself when its tempo is NaN, so a shortcut on identity
    // would break this.
    EXPECT_FALSE(notANumber == notANumber);
    EXPECT_FALSE(notANumber.beatSeconds());
    // A tempo of zero or NaN has no beat length; otherwise it is 60 / bpm, here 60 / 120 = 0.5 s.
    // The outer parentheses keep the macro from splitting its argument at the commas in the
    // braces.
    EXPECT_FALSE((CaptureTempo{0, fourFour, 1}.beatSeconds()));
    EXPECT_DOUBLE_EQ(*(CaptureTempo{120, fourFour, 1}.beatSeconds()), 0.5);
}

TEST(TranscriptionSetupTest, TheTuningGivesTheRangeAndTheOpenStrings)
{
    TranscriptionSetup setup;
    // The range starts at the lowest open string, 28, and ends at 67, which is 24 semitones above
    // the highest one, 43.
    EXPECT_EQ(setup.pitchRange(), (NoteSegmenter::PitchRange{28, 67}));
    EXPECT_EQ(setup.openStrings(), (std::vector<std::int64_t>{43, 38, 33, 28}));
    setup.tuning = Tuning::fiveString();
    // The fifth string lowers the bottom from 28 to 23 and leaves the top alone.
    EXPECT_EQ(setup.pitchRange(), (NoteSegmenter::PitchRange{23, 67}));
    setup.referenceA4 = 442;
    EXPECT_EQ(setup.makePipeline(48000)->segmenter().configuration().referenceA4, 442);
    // A sample rate of zero yields no pipeline, so callers have to check the result before using
    // it.
    EXPECT_FALSE(setup.makePipeline(0));
}

} // namespace
} // namespace qv
