/*
 * Checks how a passage of MIDI pitches is given letter names and accidentals from its key, its
 * mode and the neighbouring notes. Spelling returns a map keyed by note id, so each case builds
 * its notes first and then looks up the one it probes. Expected pitches hold the letter counted
 * from C as 0, the alteration in semitones, and the accidental to print, if any.
 */
#include "QuorvalenModels/Score/PitchSpelling.h"

#include "ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Acc = SpelledPitch::Accidental;
using test::noteAt;

std::vector<TranscribedNote> melody(std::initializer_list<std::int64_t> pitches)
{
    std::vector<TranscribedNote> notes;
    double onset = 0;
    for (const std::int64_t midi : pitches) {
        // Notes follow each other without gaps, half a second apart, so the order of the pitches
        // is the order in time.
        notes.push_back(noteAt(onset, 0.5, midi));
        onset += 0.5;
    }
    return notes;
}

TEST(PassageSpellingTest, KeyNaturalAndContextRules)
{
    struct Row {
        const char* what;
        std::vector<TranscribedNote> notes;
        std::int64_t fifths;
        bool minor;
        // Index of the note whose spelling is checked; the others only give it context.
        std::size_t probe;
        SpelledPitch expected;
    };
    // Pitch 61 shows each rule in turn. In F major it is a D flat when alone or falling and a C
    // sharp when rising, and in D minor it is the leading tone C sharp. No accidental is expected
    // where the key signature already supplies the sign, and a natural where it has to be
    // cancelled.
    const Row rows[] = {
        {"lone C sharp in C major", melody({61}), 0, false, 0, {0, 1, Acc::sharp}},
        {"rising chromatic in F", melody({60, 61, 62}), -1, false, 1, {0, 1, Acc::sharp}},
        {"falling chromatic in F", melody({62, 61, 60}), -1, false, 1, {1, -1, Acc::flat}},
        {"leading tone of D minor", melody({61}), -1, true, 0, {0, 1, Acc::sharp}},
        {"lone 61 in F major leans flat", melody({61}), -1, false, 0, {1, -1, Acc::flat}},
        {"F sharp in G", melody({66}), 1, false, 0, {3, 1, std::nullopt}},
        {"F natural in G", melody({65}), 1, false, 0, {3, 0, Acc::natural}},
        {"B sharp in C sharp major", melody({60}), 7, false, 0, {6, 1, std::nullopt}},
        {"F natural in B major", melody({65}), 5, false, 0, {3, 0, Acc::natural}},
        {"last note a semitone above the one before", melody({60, 61}), -1, false, 1, {0, 1, Acc::sharp}},
        {"last note a semitone below the one before", melody({62, 61}), -1, false, 1, {1, -1, Acc::flat}},
    };
    for (const Row& row : rows) {
        const auto spelled = PitchSpelling::spellPassage(row.notes, row.fifths, row.minor);
        // Stops the test here if the note is absent, since at() would throw without naming the
        // row.
        ASSERT_TRUE(spelled.contains(row.notes[row.probe].id())) << row.what;
        EXPECT_EQ(spelled.at(row.notes[row.probe].id()), row.expected) << row.what;
    }
}

TEST(PassageSpellingTest, NeighboursFollowOnsetOrderAndSkipRests)
{
    // Listed out of order: by onset the passage is 62, (rest), 61, 60, so 61 falls and is a flat.
    const std::vector<TranscribedNote> notes{noteAt(2, 0.5, 60), TranscribedNote::rest(0.5, 0.5),
                                             noteAt(1, 0.5, 61), noteAt(0, 0.5, 62)};
    const auto spelled = PitchSpelling::spellPassage(notes, -1, false);
    // The rest gets no entry, and it does not break the descent from 62 to 61 either.
    EXPECT_EQ(spelled.size(), 3u);
    EXPECT_FALSE(spelled.contains(notes[1].id()));
    EXPECT_EQ(spelled.at(notes[2].id()), (SpelledPitch{1, -1, Acc::flat}));

    EXPECT_TRUE(PitchSpelling::spellPassage({}, 0, false).empty());
    EXPECT_TRUE(PitchSpelling::spellPassage({TranscribedNote::rest(0, 1)}, 0, false).empty());
}

} // namespace
} // namespace qv
