/*
 * Checks the synthesised keyboard voices through one table, so that each voice faces the same
 * tests of length, range, channels, caching and stored samples. A source keeps the notes it has
 * rendered and reuses them for requests that fall in the same step. Several tests exist because of
 * that: a cached note must not depend on which request came first, nor on a second thread
 * rendering at the same time. The effects behind the organ, electric piano and sequence sounds are
 * tested directly on short made-up signals.
 */
#include "QuorvalenBacking/Keys/ClavSynth.h"
#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Keys/PolySynth.h"
#include "QuorvalenBacking/Keys/RhodesSynth.h"
#include "QuorvalenBacking/Keys/SequenceSynth.h"

#include "SampleReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <thread>

namespace qv {
namespace {

constexpr double voiceRate = 44100;

// What the shared tests expect of one voice. The factory returns a new source on each call, so no
// test starts with notes cached by another.
struct VoiceCase {
    const char* name;
    std::function<std::unique_ptr<KeysSource>()> make;
    /// Samples of a note held 0.5 s: the middle of its 20 ms step (10 ms for the sequence).
    std::size_t halfSecondLength;
    int highestNote;
    bool mono;
};

const std::vector<VoiceCase>& voiceCases()
{
    // The lengths include a tail after the held part. For the organ, 0.5 s falls in the step from
    // 0.50 to 0.52, whose middle is 0.51 s or 22491 samples; the other 1102 are about 0.025 s. The
    // sequence uses 0.505 s and a tail of about 0.2 s.
    static const std::vector<VoiceCase> cases{
        {"organ", [] { return std::make_unique<OrganSynth>(); }, 23593, 127, true},
        {"synth", [] { return std::make_unique<PolySynth>(); }, 29106, 124, false},
        {"rhodes", [] { return std::make_unique<RhodesSynth>(); }, 27783, 102, true},
        {"sequence", [] { return std::make_unique<SequenceSynth>(); }, 31090, 124, true},
        {"clav", [] { return std::make_unique<ClavSynth>(); }, 25137, 112, true},
    };
    return cases;
}

TEST(SynthVoicesTest, LengthsRangesAndChannels)
{
    for (const VoiceCase& voice : voiceCases()) {
        auto source = voice.make();
        const auto note = source->render(60, 100, 0.5, voiceRate);
        ASSERT_TRUE(note.has_value()) << voice.name;
        EXPECT_EQ(note->left.size(), voice.halfSecondLength) << voice.name;
        EXPECT_EQ(note->right.size(), note->left.size()) << voice.name;
        EXPECT_EQ(note->left == note->right, voice.mono) << voice.name;
        EXPECT_TRUE(source->render(voice.highestNote, 100, 0.2, voiceRate).has_value()) << voice.name;
        // MIDI notes end at 127, so the organ has no higher note to refuse.
        if (voice.highestNote < 127) {
            EXPECT_FALSE(source->render(voice.highestNote + 1, 100, 0.2, voiceRate).has_value())
                << voice.name;
        }
        for (const float sample : note->left) {
            // An assertion stops at the first bad sample, where an expectation would report
            // thousands.
            ASSERT_TRUE(std::isfinite(sample)) << voice.name;
            ASSERT_LT(std::abs(sample), 1.0F) << voice.name;
        }
    }
    OrganSynth organ;
    EXPECT_FALSE(organ.render(60, 100, -0.03, voiceRate).has_value());
    SequenceSynth sequence;
    // The length is capped: 3 s asked for gives 0.9 s. That would be 39690 samples, and cutting
    // down instead of rounding leaves one fewer.
    EXPECT_EQ(sequence.render(60, 100, 3.0, voiceRate)->left.size(), 39689U); // 0.9 s, truncated
}

TEST(SynthVoicesTest, CacheKeysStepVelocityLengthAndRegistration)
{
    OrganSynth organ;
    organ.render(60, 96, 0.5, voiceRate);
    organ.render(60, 111, 0.5, voiceRate);
    EXPECT_EQ(organ.cachedNotes(), 1U);
    // The registration belongs to the cache key. Without that, switching it off again would bring
    // back the heavy note, which the last organ check rules out.
    organ.heavy = true;
    const auto heavy = organ.render(60, 96, 0.5, voiceRate);
    EXPECT_EQ(organ.cachedNotes(), 2U);
    organ.heavy = false;
    EXPECT_NE(organ.render(60, 96, 0.5, voiceRate), heavy);

    // Velocities 96 and 103 share a note and 104 starts a new one, which fits steps of 8: 103 / 8
    // = 12 and 104 / 8 = 13. Lengths 0.50 and 0.51 share a 20 ms step here, but not the 10 ms
    // steps of the sequence below.
    PolySynth synth;
    synth.render(60, 96, 0.5, voiceRate);
    synth.render(60, 103, 0.51, voiceRate);
    EXPECT_EQ(synth.cachedNotes(), 1U);
    synth.render(60, 104, 0.5, voiceRate);
    EXPECT_EQ(synth.cachedNotes(), 2U);
    SequenceSynth sequence;
    sequence.render(60, 96, 0.5, voiceRate);
    sequence.render(60, 96, 0.51, voiceRate);
    EXPECT_EQ(sequence.cachedNotes(), 2U);
}

TEST(SynthVoicesTest, OverlappingRendersOfOneVoiceGiveTheSamplesOfOneRenderAlone)
{
    const std::vector<std::tuple<int, int, double>> phrase{{48, 90, 0.3}, {55, 70, 0.3},  {60, 110, 0.6},
                                                           {48, 90, 0.3}, {67, 127, 1.0}, {36, 40, 0.2}};
    const auto play = [&](KeysSource& source, bool backwards) {
        std::vector<std::optional<Stem>> notes(phrase.size());
        for (std::size_t n = 0; n < phrase.size(); ++n) {
            // The backwards run changes the order of rendering, not of storage: each note goes to
            // its own phrase index, so both runs can be compared with the same reference.
            const std::size_t i = backwards ? phrase.size() - 1 - n : n;
            const auto [midi, velocity, seconds] = phrase[i];
            notes[i] = source.render(midi, velocity, seconds, voiceRate);
        }
        return notes;
    };
    for (const VoiceCase& voice : voiceCases()) {
        auto alone = voice.make();
        const auto reference = play(*alone, false);
        // Both threads use one source in opposite orders, so they meet in its cache at different
        // notes. Each fills its own vector, which is read only after the joins.
        auto shared = voice.make();
        std::vector<std::optional<Stem>> head, full;
        std::thread headRender([&] { head = play(*shared, true); });
        std::thread fullRender([&] { full = play(*shared, false); });
        headRender.join();
        fullRender.join();
        EXPECT_EQ(head, reference) << voice.name;
        EXPECT_EQ(full, reference) << voice.name;
    }
}

TEST(SynthVoicesTest, ANoteSoundsTheSameWhicheverNoteOfItsStepCameFirst)
{
    for (const VoiceCase& voice : voiceCases()) {
        auto first = voice.make();
        auto later = voice.make();
        // The first request puts a louder, longer note in the cache. If samples were made from its
        // exact values and not from those of the step, the softer request would get a different
        // sound than from a new source.
        first->render(60, 103, 0.519, voiceRate);
        EXPECT_EQ(first->render(60, 96, 0.5, voiceRate), later->render(60, 96, 0.5, voiceRate)) << voice.name;
    }
}

// Every voice must keep giving the samples it gave when the references were made.
TEST(SynthVoicesTest, RendersMatchTheReferences)
{
    for (const VoiceCase& voice : voiceCases()) {
        auto source = voice.make();
        for (const auto& [midi, velocity, seconds] : {std::tuple{43, 100, 0.15}, {72, 60, 0.05}}) {
            const auto note = source->render(midi, velocity, seconds, voiceRate);
            ASSERT_TRUE(note.has_value()) << voice.name;
            const std::string name = std::string(voice.name) + "-" + std::to_string(midi);
            // The voice, note number and channel make up the reference name, so changing any of
            // them looks for another reference. Mono voices need just the left side, as their
            // channels are equal.
            expectSamplesMatchReference(name + "-left", note->left, 17);
            if (!voice.mono) {
                expectSamplesMatchReference(name + "-right", note->right, 17);
            }
        }
    }
}

// An empty side makes the Leslie return both inputs as they are. Its first output sample is 0
// because the rotor delay has nothing to read yet.
TEST(SynthEffectsTest, LeslieTremoloAndEcho)
{
    EXPECT_EQ(OrganSynth::leslie({}, {1, 2}, {}, voiceRate),
              std::pair(std::vector<float>{}, std::vector<float>{1, 2}));
    const std::vector<float> steady(4000, 0.5F);
    const auto slow = OrganSynth::leslie(steady, steady, {}, voiceRate);
    const auto fast = OrganSynth::leslie(steady, steady, {{0, 4000}}, voiceRate);
    EXPECT_EQ(slow.first.size(), 3999U + 1);
    // Past the rotor's delay the mid signal is steady, so left and right only swing around it.
    EXPECT_NEAR(slow.first[3000] + slow.second[3000], 1.0F, 1e-5F);
    EXPECT_NE(slow.first, fast.first);
    EXPECT_FLOAT_EQ(slow.first[0], 0.0F);

    // The tremolo stops at the shorter side. With 10 samples on the right, left[0] is scaled by 1
    // - 0.5 * 0.35 = 0.825, while left[20] keeps its 0.5.
    const auto [left, right] = RhodesSynth::tremolo(steady, std::vector<float>(10, 1.0F), voiceRate);
    EXPECT_FLOAT_EQ(right[0], 1 - 0.5F * 0.35F);
    EXPECT_FLOAT_EQ(left[0], 0.5F * (1 - 0.5F * 0.35F));
    EXPECT_EQ(left[20], 0.5F);

    std::vector<float> click(40, 0.0F);
    click[0] = 1;
    // The first repeat comes back at 0.35, and each later one is scaled by 0.86 * 0.35 = 0.301,
    // giving about 0.105 and 0.032. In the stereo call a time of 0 still delays by one sample.
    const auto echoed = SequenceSynth::echo(click, 10);
    EXPECT_FLOAT_EQ(echoed[10], 0.35F);
    EXPECT_FLOAT_EQ(echoed[20], 0.35F * 0.86F * 0.35F);
    EXPECT_FLOAT_EQ(echoed[30], 0.35F * 0.86F * 0.35F * 0.86F * 0.35F);
    EXPECT_EQ(SequenceSynth::stereoEcho(click, click, 0, voiceRate).first[1], 0.35F);
}

} // namespace
} // namespace qv
