/*
 * Measures how notes decay and how clearly they are pitched, then checks which ones get marked as
 * dead. A synthetic signal and a hand-made tracker profile feed measure, whose records lead to
 * takeClarity and markDead; apply runs the whole path and adds a condition on the clarity of the
 * take. Hand-filled records test the marking rules apart from the signal analysis.
 */
#include "QuorvalenAudio/Transcription/DeadNoteFeatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qv {
namespace {

using DeadNoteFeatures::Features;

constexpr double deadRate = 8000;

TranscribedNote struck(double onset, bool muted = false)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.onset = onset;
    fields.duration = 0.5;
    fields.isMuted = muted;
    return TranscribedNote(fields);
}

// Clears the unmeasured flag by hand, as a record that still carries it is not judged dead
// whatever its decays say.
Features measured(float clarity, double high, double low)
{
    Features features;
    features.clarity = clarity;
    features.highDecay = high;
    features.lowDecay = low;
    features.decayUnmeasured = false;
    return features;
}

// From 0.5 s: a steady 100 Hz tone of 0.1 and a 1 kHz tone of 0.5 dying at 20 nepers a second.
std::vector<float> dyingHighs()
{
    std::vector<float> signal(static_cast<std::size_t>(2 * deadRate), 0.0f);
    for (std::size_t i = static_cast<std::size_t>(0.5 * deadRate); i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / deadRate - 0.5;
        signal[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 100 * t)
                                       + 0.5 * std::exp(-20 * t) * std::sin(2 * std::numbers::pi * 1000 * t));
    }
    return signal;
}

TEST(DeadNoteFeaturesTest, MeasuresTheBandsDecayTheDropAndTheTrackerClarity)
{
    std::vector<TakeTracker::Frame> profile;
    // Frames are 10 ms apart. The twelve from 0.53 to 0.64 s climb from 0.50 to 0.61 and the rest
    // sit at 0.1, so one frame too many in the window would pull the expected 0.56 down to 0.55.
    for (int k = 0; k < 200; ++k)
        profile.push_back({0.01 * k, -20, 40.0,
                           k >= 53 && k < 65 ? 0.5f + 0.01f * static_cast<float>(k - 53) : 0.1f, 0, 0});
    const auto features = DeadNoteFeatures::measure({struck(0.5)}, dyingHighs(), profile, deadRate);
    ASSERT_EQ(features.size(), 1u);
    const Features& f = features[0];
    EXPECT_FALSE(f.decayUnmeasured);
    // The amplitude falls as exp(-20 t) and energy is its square, so over 0.06 s the highs lose a
    // factor exp(-2.4), about -10.4 dB. The steady 100 Hz tone loses nothing.
    EXPECT_NEAR(f.highDecay, 10 * std::log10(std::exp(-2 * 20 * 0.06)), 0.3);
    EXPECT_NEAR(f.lowDecay, 0, 0.3);
    EXPECT_GT(f.crest, 15); // two lines in a band of empty bins
    EXPECT_LT(f.drop, -10);
    EXPECT_NEAR(f.dropSpan, 0.15, 1e-9);
    EXPECT_FLOAT_EQ(f.clarity, 0.56f); // the upper middle of 0.50 … 0.61
    EXPECT_EQ(f.isDead(), true);
}

TEST(DeadNoteFeaturesTest, GivesNeutralRecordsWhereItCannotMeasure)
{
    const auto signal = dyingHighs();
    // A rate of 0 rules out measuring, yet there is still one record per note, with values that
    // cannot mark it: full clarity and the unmeasured flag.
    const auto none = DeadNoteFeatures::measure({struck(0.5), struck(1.0)}, signal, {}, 0);
    ASSERT_EQ(none.size(), 2u);
    for (const Features& f : none) {
        EXPECT_TRUE(f.decayUnmeasured);
        EXPECT_EQ(f.crest, 0);
        EXPECT_EQ(f.drop, 0);
        EXPECT_EQ(f.clarity, 1.0f);
        EXPECT_FALSE(f.isDead());
    }
    EXPECT_EQ(DeadNoteFeatures::takeClarity(none), 1.0f);
    // The next note 100 ms later leaves no room for the late spectrum; one past the end, none.
    const auto close =
        DeadNoteFeatures::measure({struck(0.5), struck(0.6), struck(1.99)}, signal, {}, deadRate);
    EXPECT_TRUE(close[0].decayUnmeasured);
    // The note at 0.6 s has 1.39 s before the next one, so being close to an earlier note does not
    // matter.
    EXPECT_FALSE(close[1].decayUnmeasured);
    EXPECT_TRUE(close[2].decayUnmeasured);
    EXPECT_EQ(close[2].crest, 0);
}

TEST(DeadNoteFeaturesTest, TakeClarityIsThreeQuartersUp)
{
    const auto clarities = [](std::vector<float> values) {
        std::vector<Features> features;
        for (const float value : values)
            features.push_back(measured(value, 0, 0));
        return DeadNoteFeatures::takeClarity(features);
    };
    // Sorted, the values are 0.2, 0.9, 0.95, 0.99, and index 4 × 3 / 4 = 3 picks the last. A
    // single value stands for itself, and no values count as fully clear.
    EXPECT_EQ(clarities({0.99f, 0.2f, 0.95f, 0.9f}), 0.99f);
    EXPECT_EQ(clarities({0.3f}), 0.3f);
    EXPECT_EQ(clarities({}), 1.0f);
}

TEST(DeadNoteFeaturesTest, MarksUnclearNotesWhoseHighsDieFirst)
{
    struct Case {
        const char* what;
        Features features;
        bool wasMuted, rest;
        bool muted;
    };
    // Clarity and decays would both mark this note, so the flag alone has to hold the marking
    // back.
    Features unmeasured = measured(0.5f, -10, 0);
    unmeasured.decayUnmeasured = true;
    // The clarity limit lies between 0.86 and 0.87. The highs must also fall faster than the lows
    // by some margin: -6 against -4 is enough, -5 against -4.5 is not.
    const Case cases[] = {
        {"dead", measured(0.86f, -6, -4), false, false, true},
        {"clear enough", measured(0.87f, -6, -4), false, false, false},
        {"highs dying alike", measured(0.86f, -5, -4.5), false, false, false},
        {"unmeasured", unmeasured, false, false, false},
        {"already muted", measured(0.86f, -6, -4), true, false, true},
        {"a rest", measured(0.86f, -6, -4), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TranscribedNote note = c.rest ? TranscribedNote::rest(0.5, 0.5) : struck(0.5, c.wasMuted);
        // A third note without features is not returned.
        const std::vector<TranscribedNote> notes{struck(0.0), note, struck(1.0)};
        const std::vector<Features> features{measured(0.99f, 0, 0), c.features};
        const auto marking = DeadNoteFeatures::markDead(notes, features);
        ASSERT_EQ(marking.notes.size(), 2u);
        EXPECT_FALSE(marking.notes[0].isMuted());
        EXPECT_EQ(marking.notes[1].isMuted(), c.muted);
        EXPECT_EQ(marking.notes[1].id(), note.id());
        // A note that came in muted stays muted but is not counted, as the count covers new
        // markings.
        EXPECT_EQ(marking.muted, c.muted && !c.wasMuted ? 1 : 0);
    }
}

TEST(DeadNoteFeaturesTest, MarksOnlyATakeClearEnough)
{
    std::vector<TakeTracker::Frame> profile;
    for (int k = 0; k < 200; ++k)
        profile.push_back({0.01 * k, -20, 40.0, 0.5f, 0, 0});
    const auto signal = dyingHighs();
    const std::vector<TranscribedNote> notes{struck(0.5)};
    const auto unclear = DeadNoteFeatures::apply(notes, signal, profile, deadRate);
    // The take's clarity of 0.5 is under the default minimum, so even a note with dying highs is
    // left alone.
    EXPECT_EQ(unclear.takeClarity, 0.5f);
    EXPECT_FALSE(unclear.notes[0].isMuted());
    // With the minimum lowered to 0.5 the same take passes, which shows that a clarity equal to
    // the minimum is accepted.
    const auto marked = DeadNoteFeatures::apply(notes, signal, profile, deadRate, 0.5f);
    EXPECT_TRUE(marked.notes[0].isMuted());
}

} // namespace
} // namespace qv
