#include "QuorvalenModels/Transcribing/KeyFinding.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;

std::vector<TranscribedNote> melody(const std::vector<std::int64_t>& pitches)
{
    std::vector<TranscribedNote> notes;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        notes.push_back(noteAt(static_cast<double>(i) * 0.5, 0.5, pitches[i]));
    }
    return notes;
}

TEST(KeyFindingTest, NothingToFind)
{
    TranscribedNote dead = noteAt(0, 1, 42).withMuted(true);
    const std::vector<TranscribedNote> silent{TranscribedNote::rest(0, 1), dead};
    for (const auto& notes : {std::vector<TranscribedNote>{}, silent}) {
        EXPECT_FALSE(KeyFinding::estimate(notes));
        EXPECT_EQ(KeyFinding::inferKey(KeySignature(0, true), notes), KeySignature(0, true));
    }
}

TEST(KeyFindingTest, EstimatesReproduceTheProfileNumbers)
{
    const auto single = KeyFinding::estimate({noteAt(0, 1, 45)});
    ASSERT_TRUE(single);
    EXPECT_EQ(single->key, KeySignature(3, false));
    EXPECT_NEAR(single->score, 0.68447, 1e-5);
    EXPECT_NEAR(single->plainScore, 0.68419, 1e-5);

    const auto scale = KeyFinding::estimate(melody({48, 50, 52, 53, 55, 57, 59}));
    ASSERT_TRUE(scale);
    EXPECT_EQ(scale->key, KeySignature(0, false));
    EXPECT_NEAR(scale->score, 0.75641, 1e-5);
    EXPECT_NEAR(scale->plainScore, scale->score, 1e-12);

    const auto flat = KeyFinding::estimate(melody({48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}));
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->key, KeySignature(0, false));
    EXPECT_EQ(flat->score, 0);
    EXPECT_EQ(flat->plainScore, 0);
    EXPECT_FALSE(KeyFinding::prefersMinor(melody({48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59}), 0, true));

    // A minor key carries its relative major's signature.
    const auto minor = KeyFinding::estimate(melody({43, 46, 50, 43, 46, 50, 51, 42, 43}));
    ASSERT_TRUE(minor);
    EXPECT_EQ(minor->key, KeySignature(-2, true));
}

TEST(KeyFindingTest, InferenceNeedsAClearImprovement)
{
    EXPECT_EQ(KeyFinding::inferKey(KeySignature(3), melody({48, 49})), KeySignature(3));
    EXPECT_EQ(KeyFinding::inferKey(KeySignature(-2, true), melody({48})), KeySignature(-2, true));

    struct Case {
        const char* name;
        std::vector<std::int64_t> pitches;
        KeySignature expected;
    };
    const Case cases[] = {
        // Four F sharps in C, none in G: clearly better.
        {"G major", {43, 47, 50, 54, 42, 43, 54, 45, 54, 43}, KeySignature(1)},
        // B flat and E flat twice each: 4 in C, 0 in two flats.
        {"B flat major", {46, 50, 53, 51, 46, 51, 43, 46}, KeySignature(-2)},
        // A single F sharp is not worth a signature.
        {"one accidental", {43, 45, 47, 48, 42, 43}, KeySignature(0)},
        // Plain notes that lean to A minor come back minor even when declared major.
        {"A minor", {45, 48, 52, 45, 40, 45, 48, 45, 52, 45}, KeySignature(0, true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyFinding::inferKey(KeySignature(0, false), melody(c.pitches)), c.expected);
    }
    // Declared A minor over plain C major notes comes back C major.
    EXPECT_EQ(KeyFinding::inferKey(KeySignature(0, true), melody({48, 52, 55, 48, 53, 57, 55, 48})),
              KeySignature(0));
}

TEST(KeyFindingTest, AccidentalsAreCountedEveryTime)
{
    const auto notes = melody({42, 42, 43, 46});
    EXPECT_EQ(KeyFinding::accidentalCount(notes, 0, false), 3);
    EXPECT_EQ(KeyFinding::accidentalCount(notes, 1, false), 1);
    EXPECT_EQ(KeyFinding::accidentalCount(notes, -2, false), 2);
}

} // namespace
} // namespace qv
