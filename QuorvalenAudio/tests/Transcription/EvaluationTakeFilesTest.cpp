// The files the transcription measure reads: the rendered takes' truth and list, and what
// aubio prints.
#include "AubioOutput.h"
#include "TakeTruth.h"

#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv::transcriptioneval {
namespace {

ReferenceScore::Note pitched(double onset, std::int64_t pitch, std::int64_t open, std::string style)
{
    ReferenceScore::Note note;
    note.onset = onset;
    note.pitch = pitch;
    note.openString = open;
    note.fret = pitch - open;
    note.style = std::move(style);
    return note;
}

TEST(EvaluationTakeFilesTest, TruthKeepsTheAttacksAtTheirLowestPosition)
{
    const auto truth = truthOf("0.4057\t40\tnote\n"
                               "0.8000\t28\tmute\n"
                               "1.2500\t44\tdead\n"
                               "1.9000\t47\tslide\n"
                               "not a note\n"
                               "2.3000\t60\tnote\n"
                               "2.6000\t32\tnote\n",
                               "take-0001.notes");
    ReferenceScore::Note dead;
    dead.onset = 1.25;
    dead.pitch = 44;
    dead.isDead = true;
    dead.style = "dead";
    const std::vector<ReferenceScore::Note> expected{
        pitched(0.4057, 40, 38, "note"), // D string, second fret: not the A string's seventh
        pitched(0.8, 28, 28, "mute"),    // the open E
        dead,                            // no place on the neck: it has no pitch to place
        pitched(2.3, 60, 43, "note"),    // past the G string's twelfth fret, still on it
        pitched(2.6, 32, 28, "note"),    // below the A string
    };
    EXPECT_TRUE(truth.isTimed);
    EXPECT_EQ(truth.name, "take-0001.notes");
    EXPECT_EQ(truth.notes, expected);
}

TEST(EvaluationTakeFilesTest, TakeListReadsTheTempoWhenTheRenderWroteIt)
{
    test::TemporaryFolder folder;
    folder.write("takes.tsv", "take-0000\t33\tclean\t44100\t112.500\n"
                              "take-0001\t34\tnoisy\t48000\n"
                              "broken line\n");
    const auto takes = readTakeList(folder.path());
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[0].name, "take-0000");
    EXPECT_EQ(takes[0].program, 33);
    EXPECT_EQ(takes[0].condition, "clean");
    EXPECT_EQ(takes[0].bpm, 112.5);
    EXPECT_EQ(takes[1].condition, "noisy");
    EXPECT_FALSE(takes[1].bpm);

    folder.write("empty/takes.tsv", "");
    EXPECT_THROW(readTakeList(folder / "empty"), std::runtime_error);
    EXPECT_THROW(readTakeList(folder / "missing"), std::runtime_error);
}

TEST(EvaluationTakeFilesTest, AubioNotesAreTheThreeNumberLines)
{
    // aubionotes prints a lone time where a note ends without a pitched one after it.
    const auto notes = notesOfAubioNotes("0.029025\n"
                                         "49.000000\t0.029025\t0.458594\n"
                                         "0.667574\n"
                                         "40.600000\t1.056508\t1.468662\n");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].midiNote(), 49);
    EXPECT_DOUBLE_EQ(notes[0].onset(), 0.029025);
    EXPECT_DOUBLE_EQ(notes[0].duration(), 0.458594 - 0.029025);
    EXPECT_EQ(notes[1].midiNote(), 41);
    EXPECT_NE(notes[0].id(), notes[1].id());

    const auto onsets = notesOfAubioOnsets("0.000000\n0.412313\n\n0.823651\n");
    ASSERT_EQ(onsets.size(), 3u);
    EXPECT_DOUBLE_EQ(onsets[1].onset(), 0.412313);
    for (const auto& onset : onsets)
        EXPECT_EQ(onset.midiNote(), -1);
}

} // namespace
} // namespace qv::transcriptioneval
