/*
 * Checks that a note is muted when it is both quieter than the rest of the take and loses its
 * level right after the attack. Each case puts one odd note at 1.5 s among four steady ones in a
 * hand-made envelope, and the expected decibels are worked out from the same attack and tail
 * values. Input order and ids must survive, and a take with too little to compare is returned
 * without measurements.
 */
#include "QuorvalenAudio/Transcription/MuteDetector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TranscribedNote noteAt(double onset, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.onset = onset;
    fields.duration = 0.4;
    fields.isMuted = muted;
    return TranscribedNote(fields);
}

// An envelope of 2.5 s: steady notes of 0.5 at 0.0, 0.5, 1.0 and 2.0 s, and at 1.5 s a note
// held at `attack` for 40 ms then at `tail`.
std::vector<float> envelope(float attack, float tail)
{
    // One value covers 5 ms, so index 100 is 0.5 s and 80 values last 400 ms.
    std::vector<float> values(500, 0.0f);
    for (const int first : {0, 100, 200, 400})
        std::fill_n(values.begin() + first, 80, 0.5f);
    std::fill_n(values.begin() + 300, 8, attack);
    std::fill_n(values.begin() + 308, 72, tail);
    return values;
}

TEST(MuteDetectorTest, MutesQuietNotesThatLoseTheirLevelRightAway)
{
    struct Case {
        const char* what;
        float attack, tail;
        bool wasMuted, muted;
    };
    // The first note is about 9.8 dB under the others and falls by 12 dB. The second falls by 14
    // dB but is just 1.9 dB under, and the third is 8 dB under without falling, so one sign is not
    // enough. The last shows that an earlier mute mark is cleared when the envelope contradicts
    // it.
    const Case cases[] = {
        {"quiet and dying", 0.2f, 0.05f, false, true},
        {"loud and dying", 0.5f, 0.1f, false, false},
        {"quiet and held", 0.2f, 0.2f, false, false},
        {"marked muted, but held", 0.2f, 0.2f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Out of onset order on purpose: the order is kept.
        const std::vector<TranscribedNote> notes{noteAt(1.0), noteAt(1.5, c.wasMuted), noteAt(0.0),
                                                 noteAt(0.5), noteAt(2.0)};
        const auto result = MuteDetector::detect(notes, envelope(c.attack, c.tail));
        ASSERT_EQ(result.notes.size(), notes.size());
        ASSERT_EQ(result.measurements.size(), notes.size());
        for (std::size_t k = 0; k < notes.size(); ++k) {
            EXPECT_EQ(result.notes[k].id(), notes[k].id());
            EXPECT_EQ(result.notes[k].isMuted(), k == 1 && c.muted);
            EXPECT_EQ(result.measurements[k].muted, k == 1 && c.muted);
        }
        EXPECT_EQ(result.muted, c.muted ? 1 : 0);
        EXPECT_NEAR(result.measurements[0].decay, 0, 1e-9);
        EXPECT_NEAR(result.measurements[0].relativeLevel, 0, 1e-9);
        // The level runs from 5 to 60 ms: 7 of its 11 blocks hold the attack.
        const double level = 10 * std::log10((7.0 * c.attack * c.attack + 4.0 * c.tail * c.tail) / 11);
        // The reference is the level of the steady notes, 0.5, which are four of the five.
        EXPECT_NEAR(result.measurements[1].relativeLevel, level - 20 * std::log10(0.5), 1e-6);
        EXPECT_NEAR(result.measurements[1].decay, 20 * std::log10(c.tail / c.attack), 1e-6);
    }
}

TEST(MuteDetectorTest, NeedsFourNotesAndAnEnvelopeAroundThem)
{
    const std::vector<TranscribedNote> three{noteAt(0.0), noteAt(0.5), noteAt(1.0, true)};
    const auto fewNotes = MuteDetector::detect(three, envelope(0.2f, 0.05f));
    // With three notes nothing is measured, and the mute mark that came in is kept.
    EXPECT_TRUE(fewNotes.measurements.empty());
    EXPECT_TRUE(fewNotes.notes[2].isMuted());
    const std::vector<TranscribedNote> four{noteAt(0.0), noteAt(0.5), noteAt(1.0), noteAt(1.5)};
    EXPECT_TRUE(MuteDetector::detect(four, std::vector<float>(4, 0.5f)).measurements.empty());
    const std::vector<TranscribedNote> late{noteAt(1.0), noteAt(1.5), noteAt(2.0), noteAt(2.5)};
    // Five values last 25 ms, and the notes start long after that. They still get records, with a
    // neutral level of 0 that mutes nothing, whereas four values above gave no records.
    const auto beyond = MuteDetector::detect(late, std::vector<float>(5, 0.5f));
    ASSERT_EQ(beyond.measurements.size(), 4u);
    for (const auto& measurement : beyond.measurements) {
        EXPECT_EQ(measurement.relativeLevel, 0);
        EXPECT_FALSE(measurement.muted);
    }
}

} // namespace
} // namespace qv
