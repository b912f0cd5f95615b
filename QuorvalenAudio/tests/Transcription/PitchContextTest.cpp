/*
 * These tests check how PitchContext::apply moves a doubtful note to a neighbouring pitch that is
 * far commoner in the same take. Each builds a take from a doubtful 40 and sure notes around it,
 * runs apply once and compares the result with the input by position in the list. A moved note is
 * expected to lose its cents and tab position but keep its id and confidence.
 */
#include "QuorvalenAudio/Transcription/PitchContext.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

// The default confidence of 0.9 and 0 cents make a sure note. The position is filled in so that a
// test can see it dropped when the pitch changes.
TranscribedNote heardPitch(std::int64_t midi, float confidence = 0.9f, std::int64_t cents = 0)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.cents = cents;
    fields.confidence = confidence;
    fields.velocity = 0.6f;
    fields.position = TabPosition{1, 1};
    return TranscribedNote(fields);
}

TEST(PitchContextTest, MovesADoubtfulNoteToAMuchCommonerNeighbour)
{
    struct Case {
        const char* what;
        std::map<std::int64_t, int> others; // sure notes, pitch and count, beside a far 50 three times
        TranscribedNote doubtful;
        std::int64_t midi;
    };
    const Case cases[] = {
        {"D#1 five times, F1 four", {{39, 5}, {41, 4}}, heardPitch(40, 0.5f), 39},
        {"D#1 four times, F1 five", {{39, 4}, {41, 5}}, heardPitch(40, 0.5f), 41},
        {"both three times", {{39, 3}, {41, 3}}, heardPitch(40, 0.5f), 40},
        {"two semitones up", {{42, 4}}, heardPitch(40, 0.5f), 42},
        {"three semitones down", {{37, 9}}, heardPitch(40, 0.5f), 40},
        {"out of tune", {{39, 5}}, heardPitch(40, 0.9f, 16), 39},
        {"in tune enough", {{39, 5}}, heardPitch(40, 0.9f, 15), 40},
        {"sure enough", {{39, 5}}, heardPitch(40, 0.855f), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The doubtful note goes in first, so result.notes[0] is the one under test. The three 50s
        // lie ten semitones away and must not attract it.
        std::vector<TranscribedNote> notes{c.doubtful, heardPitch(50), heardPitch(50), heardPitch(50)};
        for (const auto& [midi, count] : c.others) {
            for (int k = 0; k < count; ++k)
                notes.push_back(heardPitch(midi));
        }
        const auto result = PitchContext::apply(notes);
        ASSERT_EQ(result.notes.size(), notes.size());
        const TranscribedNote& note = result.notes[0];
        EXPECT_EQ(note.id(), c.doubtful.id());
        EXPECT_EQ(note.midiNote(), c.midi);
        const bool moved = c.midi != 40;
        EXPECT_EQ(result.reseated, moved ? 1 : 0);
        EXPECT_EQ(note.cents(), moved ? 0 : c.doubtful.cents());
        EXPECT_EQ(note.position().has_value(), !moved);
        EXPECT_EQ(note.confidence(), c.doubtful.confidence());
        for (std::size_t k = 1; k < notes.size(); ++k)
            EXPECT_EQ(result.notes[k].id(), notes[k].id());
    }
}

TEST(PitchContextTest, ThePitchItselfRaisesTheBarAndCountsComeFromTheInput)
{
    // With two 40s, seven 41s are too few and eight are enough, four for each 40.
    for (const int common : {7, 8}) {
        SCOPED_TRACE(common);
        std::vector<TranscribedNote> notes{heardPitch(40, 0.5f), heardPitch(40, 0.5f)};
        for (int k = 0; k < common; ++k)
            notes.push_back(heardPitch(41));
        const auto result = PitchContext::apply(notes);
        // Once the first 40 is moved the second still needs 8 of 41: the counts do not change.
        EXPECT_EQ(result.reseated, common == 8 ? 2 : 0);
    }
    // Six 41s to one 40 is a higher ratio than the four to one that moves a note in the table
    // above, yet a take of seven notes is expected to stay as it is.
    std::vector<TranscribedNote> seven{heardPitch(40, 0.1f)};
    for (int k = 0; k < 6; ++k)
        seven.push_back(heardPitch(41));
    EXPECT_EQ(PitchContext::apply(seven).reseated, 0);
}

} // namespace
} // namespace qv
