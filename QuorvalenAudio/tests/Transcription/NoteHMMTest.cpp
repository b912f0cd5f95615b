/*
 * Checks the decoder that turns a frame profile and a list of onsets into notes, by way of a path
 * with one character per frame. Each test paints notes or dead notes over silent frames, decodes
 * once and inspects the path, the onset evidence or the notes. The painted frames say what sounds,
 * but the onsets say where a note may start, so a test that wants notes must supply both.
 */
#include "QuorvalenAudio/Transcription/NoteHMM.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

using TakeTracker::Frame;

// Frame times are k times this hop. The onset and end times expected below lie half a hop, 5 ms,
// before a frame.
constexpr double hop = 0.01;

// A profile of `count` silent frames (−80 dB, no pitch) from time 0.
std::vector<Frame> silentFrames(int count)
{
    std::vector<Frame> frames(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        frames[static_cast<std::size_t>(k)] = {k * hop, -80, std::nullopt, 0, 0, 0};
    return frames;
}

// A clear pitched note over frames first … last − 1.
void playNote(std::vector<Frame>& frames, int first, int last, double midi, double level = -20)
{
    for (int k = first; k < last; ++k) {
        Frame& frame = frames[static_cast<std::size_t>(k)];
        frame.level = level;
        frame.midi = midi;
        frame.clarity = 0.95f;
        frame.bandEnergy = 0.01f;
    }
}

// A dead note: loud enough, no pitch.
void playMute(std::vector<Frame>& frames, int first, int last)
{
    // Only the level changes: pitch and clarity stay empty from the silent frame, which is what
    // makes the note dead and not pitched.
    for (int k = first; k < last; ++k)
        frames[static_cast<std::size_t>(k)].level = -28;
}

TEST(NoteHMMTest, TooFewFramesOrPitchesGiveAnEmptyResult)
{
    const auto eleven = silentFrames(11);
    // Ten frames are too few. A range must also hold more than one pitch, so 40 to 40 is refused
    // just like the reversed 41 to 40.
    for (const auto& [frames, lowest, highest] :
         {std::tuple{silentFrames(10), 28, 55}, std::tuple{eleven, 40, 40}, std::tuple{eleven, 41, 40}}) {
        const auto result = NoteHMM::decode(frames, std::vector<OnsetDSP::Onset>{{0.05, 1}}, lowest, highest);
        EXPECT_TRUE(result.notes.empty());
        EXPECT_TRUE(result.path.empty());
        EXPECT_TRUE(result.onsetEvidence.empty());
        EXPECT_EQ(result.logLikelihood, 0);
    }
    auto still = eleven;
    still[1].time = still[0].time; // no hop
    EXPECT_TRUE(NoteHMM::decode(still, {}, 28, 55).path.empty());
}

TEST(NoteHMMTest, WithoutOnsetEvidenceEverythingIsSilence)
{
    auto frames = silentFrames(60);
    playNote(frames, 10, 50, 40);
    const auto result = NoteHMM::decode(frames, {}, 28, 55);
    // A loud, clear pitch over 40 frames does not start a note by itself. With no onsets the
    // evidence stays zero in every frame, and the path never leaves silence.
    EXPECT_EQ(result.path, std::string(60, '.'));
    EXPECT_TRUE(result.notes.empty());
    EXPECT_EQ(result.onsetEvidence, std::vector<double>(60, 0.0));
}

TEST(NoteHMMTest, OnsetsMapToTheNearestFrameHalvesToTheLater)
{
    NoteHMM::Configuration configuration;
    configuration.onsetFloor = 0.6;       // above the unsupported value: the larger one stays
    const auto frames = silentFrames(30); // silent frames are unclear: detector onsets count as supported
    // At a hop of 10 ms, 0.055 s is frame 5.5 and goes to 6. Times outside the take are clamped,
    // −1 s to frame 0 and 5 s to frame 29. Both 0.121 s and 0.119 s fall on frame 12.
    const std::vector<OnsetDSP::Onset> onsets{{0.055, 1}, {-1, 1}, {5, 1}, {0.121, 1}, {0.119, 1}};
    const auto evidence = NoteHMM::decode(frames, onsets, 28, 55, configuration).onsetEvidence;
    std::vector<double> expected(30, 0.6);
    // Frame 12 receives two onsets and still holds 0.7: evidence on one frame does not add up.
    for (const int frame : {6, 0, 29, 12})
        expected[static_cast<std::size_t>(frame)] = 0.7;
    EXPECT_EQ(evidence, expected);
}

TEST(NoteHMMTest, DecodesPitchedAndMutedNotes)
{
    auto frames = silentFrames(120);
    playNote(frames, 10, 40, 40);
    playMute(frames, 50, 54);
    playNote(frames, 65, 100, 45.2);
    const std::vector<OnsetDSP::Onset> onsets{{0.10, 1}, {0.50, 1}, {0.65, 1}};
    const auto result = NoteHMM::decode(frames, onsets, 28, 55);
    ASSERT_EQ(result.path.size(), 120U);
    EXPECT_EQ(result.path[0], '.');
    // In the path a dot is silence, ^ an attack frame, = a held frame and x a dead note. The
    // attack lasts three frames before the note is held.
    EXPECT_EQ(result.path.substr(10, 4), "^^^=");
    EXPECT_EQ(result.path[50], 'x');
    ASSERT_EQ(result.notes.size(), 3U) << result.path;

    const auto& first = result.notes[0];
    EXPECT_EQ(first.midiNote(), 40);
    EXPECT_EQ(first.cents(), 0);
    EXPECT_FALSE(first.isMuted());
    // The onset is placed half a hop before its first frame: 0.10 − 0.005 s.
    EXPECT_NEAR(first.onset(), 0.095, 1e-9);
    EXPECT_FLOAT_EQ(first.velocity(), 1.0f);
    EXPECT_FLOAT_EQ(first.confidence(), 0.95f);

    // The dead note takes the pitch of the note after it.
    const auto& dead = result.notes[1];
    EXPECT_TRUE(dead.isMuted());
    EXPECT_EQ(dead.midiNote(), 45);
    EXPECT_NEAR(dead.onset(), 0.495, 1e-9);
    // A dead note gets 0.5 although it is only 8 dB below the peak. A pitched note 12 dB below
    // gets 0.6 in the next test, so the two do not share a scale.
    EXPECT_FLOAT_EQ(dead.velocity(), 0.5f);

    EXPECT_EQ(result.notes[2].midiNote(), 45);
    EXPECT_EQ(result.notes[2].cents(), 20);
    EXPECT_LT(result.logLikelihood, 0);
}

TEST(NoteHMMTest, NotePitchIsTheUpperMedianOfSettledClearFrames)
{
    auto frames = silentFrames(80);
    playNote(frames, 20, 60, 40.5);
    // A quieter last note runs to the end of the take.
    playNote(frames, 70, 80, 52, -32);
    const auto result = NoteHMM::decode(frames, std::vector<OnsetDSP::Onset>{{0.2, 1}, {0.7, 1}}, 28, 55);
    ASSERT_EQ(result.notes.size(), 2U) << result.path;
    // A pitch of 40.5 rounds up to 41, and the cents are then measured from there: −50.
    EXPECT_EQ(result.notes[0].midiNote(), 41);
    EXPECT_EQ(result.notes[0].cents(), -50);
    const auto& last = result.notes[1];
    EXPECT_EQ(last.midiNote(), 52);
    // The note runs through the last frame, 79, and ends half a hop before that frame's time, not
    // after it.
    EXPECT_NEAR(last.onset() + last.duration(), 0.79 - 0.005, 1e-9);
    EXPECT_NEAR(last.velocity(), 0.6f, 1e-6); // 12 dB below the peak
}

TEST(NoteHMMTest, AMutedNoteAtTheEndTakesThePitchBeforeIt)
{
    auto frames = silentFrames(80);
    playNote(frames, 10, 40, 33);
    playMute(frames, 55, 59);
    const auto result = NoteHMM::decode(frames, std::vector<OnsetDSP::Onset>{{0.1, 1}, {0.55, 1}}, 28, 55);
    ASSERT_EQ(result.notes.size(), 2U) << result.path;
    EXPECT_TRUE(result.notes[1].isMuted());
    // No note follows to lend its pitch, so the dead note takes 33 from the one before.
    EXPECT_EQ(result.notes[1].midiNote(), 33);
    EXPECT_EQ(result.notes[1].cents(), 0);
}

} // namespace
} // namespace qv
