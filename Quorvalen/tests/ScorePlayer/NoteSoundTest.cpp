/*
 * Checks how a transcribed note is turned into something that can be played. noteSound takes a
 * note and a list of choke times and gives its length, release, velocity, cutoff and technique
 * flags; key() then boils that sound down to what decides whether two notes can share a voice. Two
 * passes over a whole score come first: withEffectiveDynamics settles the dynamics, and
 * ghostChokeTimes yields the list that noteSound takes. An empty list means that nothing chokes
 * the note.
 */
#include "ScorePlayerFixtures.h"

#include "ScorePlayer/NoteSound.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::playedNote;
using Fields = TranscribedNote::Fields;

TEST(NoteSoundTest, LengthVelocityAndFilterFollowTheNote)
{
    const struct {
        const char* name;
        // An empty function keeps the defaults of playedNote: velocity 0.8 and no dynamic.
        std::function<void(Fields&)> edit;
        double duration;
        // Seconds: 0.9 of the duration normally, 0.5 of it for staccato and all of it for tenuto.
        // The short note departs from this, since 0.9 × 0.02 would be 0.018 but 0.027 is expected.
        double length;
        double release;
        // A dynamic replaces the note's own velocity, so ppp gives 16/127, about 0.126. Without a
        // dynamic, a quiet 0.1 is raised to 0.25, a floor that does not hold for ppp. The muted
        // row takes 48/127 for p and scales it by 0.45, about 0.170.
        float velocity;
        int cutoff;
    } cases[] = {
        {"plain", {}, 1.0, 0.9, 0.08, 0.8f, 0},
        {"short note", {}, 0.02, 0.027, 0.08, 0.8f, 0},
        {"staccato", [](Fields& f) { f.articulation.length = Articulation::Length::staccato; }, 1.0, 0.5,
         0.08, 0.8f, 0},
        {"tenuto", [](Fields& f) { f.articulation.length = Articulation::Length::tenuto; }, 1.0, 1.0, 0.08,
         0.8f, 0},
        {"ppp", [](Fields& f) { f.dynamic = Dynamic::ppp; }, 1.0, 0.9, 0.08, 16.0f / 127, 150},
        {"fff", [](Fields& f) { f.dynamic = Dynamic::fff; }, 1.0, 0.9, 0.08, 1.0f, 0},
        {"quiet without dynamic", [](Fields& f) { f.velocity = 0.1f; }, 1.0, 0.9, 0.08, 0.25f, 0},
        {"muted with techniques",
         [](Fields& f) {
             f.isMuted = true;
             f.techniques = PlayingTechniques::vibrato | PlayingTechniques::palmMute;
             f.dynamic = Dynamic::p;
         },
         1.0, 0.04, 0.03, 0.45f * 48.0f / 127, 0},
    };
    for (const auto& c : cases) {
        const auto sound = noteSound(playedNote(0, c.duration, 40, c.edit), {});
        EXPECT_NEAR(sound.length, c.length, 1e-9) << c.name;
        EXPECT_NEAR(sound.release, c.release, 1e-9) << c.name;
        EXPECT_NEAR(sound.velocity, c.velocity, 1e-6) << c.name;
        EXPECT_EQ(sound.cutoff, c.cutoff) << c.name;
    }
    const auto muted = noteSound(playedNote(0, 1, 40,
                                            [](Fields& f) {
                                                f.isMuted = true;
                                                f.techniques =
                                                    PlayingTechniques::vibrato | PlayingTechniques::palmMute;
                                            }),
                                 {});
    // Muting wins over techniques: vibrato and palm mute are set on the note but do not reach the
    // sound.
    EXPECT_FALSE(muted.vibrato || muted.palmMute || muted.ghost || muted.bend || muted.harmonic);
}

TEST(NoteSoundTest, AGhostNoteChokesTheNoteBeforeIt)
{
    const auto ghost = [](bool muted) {
        // Captured by value, because playedNote calls the inner function after the outer one has
        // returned.
        return [muted](Fields& f) {
            f.techniques = PlayingTechniques::ghost;
            f.isMuted = muted;
        };
    };
    const Score choked = test::scoreOf({playedNote(0, 0.5), playedNote(0.05, 0.2, 40, ghost(false))});
    const auto chokes = ghostChokeTimes(choked);
    ASSERT_EQ(chokes.size(), 1u);
    const auto sound = noteSound(choked.notes[0], chokes);
    // The ghost note starts at 0.05 s, while the first note would last 0.5 s. Length and release
    // take 0.025 s each, so the choked note has faded out just as the ghost begins.
    EXPECT_NEAR(sound.release, 0.025, 1e-12);
    EXPECT_NEAR(sound.length, 0.025, 1e-12);

    const Score mutedGhost = test::scoreOf({playedNote(0, 0.5), playedNote(0.05, 0.2, 40, ghost(true))});
    EXPECT_TRUE(ghostChokeTimes(mutedGhost).empty());
}

TEST(NoteSoundTest, HarmonicsSoundAtTheirHarmonicPitch)
{
    const auto harmonic = [](PlayingTechniques technique, std::optional<TabPosition> position) {
        return [=](Fields& f) {
            f.techniques = technique;
            f.position = position;
        };
    };
    const struct {
        std::int64_t midi;
        PlayingTechniques technique;
        std::optional<TabPosition> position;
        // The sounding pitch is the open string, midi minus fret, plus an interval set by the
        // fret: 12 semitones at fret 12, 19 at 7, 24 at 5 and 28 at 4. So 47 at fret 7 gives 40 +
        // 19 = 59. Fret 3 or no position keeps the written pitch, an artificial harmonic without a
        // position adds 12, and nullopt marks a note that is no harmonic.
        std::optional<int> pitch;
    } cases[] = {
        {47, PlayingTechniques::harmonic, TabPosition{3, 7}, 59},
        {52, PlayingTechniques::harmonic, TabPosition{3, 12}, 52},
        {45, PlayingTechniques::harmonic, TabPosition{3, 5}, 64},
        {44, PlayingTechniques::harmonic, TabPosition{3, 4}, 68},
        {43, PlayingTechniques::harmonic, TabPosition{3, 3}, 43},
        {47, PlayingTechniques::harmonic, std::nullopt, 47},
        {40, PlayingTechniques::artificialHarmonic, std::nullopt, 52},
        {40, PlayingTechniques::palmMute, TabPosition{3, 7}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(harmonicPitch(playedNote(0, 1, c.midi, harmonic(c.technique, c.position))), c.pitch)
            << c.midi;

    const auto ghostHarmonic = noteSound(
        playedNote(0, 1, 47,
                   harmonic(PlayingTechniques::harmonic | PlayingTechniques::ghost, TabPosition{3, 7})),
        {});
    EXPECT_TRUE(ghostHarmonic.ghost);
    // A ghost note gives up its harmonic, while a harmonic in turn overrides palm mute below.
    EXPECT_FALSE(ghostHarmonic.key(47).harmonic);
    const auto mutedHarmonic = noteSound(
        playedNote(0, 1, 47,
                   harmonic(PlayingTechniques::harmonic | PlayingTechniques::palmMute, TabPosition{3, 7})),
        {});
    EXPECT_FALSE(mutedHarmonic.palmMute);
}

TEST(NoteSoundTest, NotesThatSoundAlikeShareAKey)
{
    const auto a = playedNote(0, 1);
    const auto laterCopy = playedNote(3, 1);
    const auto nearVelocity = playedNote(0, 1, 40, [](Fields& f) { f.velocity = 0.81f; });
    const auto louder = playedNote(0, 1, 40, [](Fields& f) { f.velocity = 0.9f; });
    const auto key = [](const TranscribedNote& note) { return noteSound(note, {}).key(40); };
    // The onset is not part of the key, so a repeated note can use the same voice again.
    EXPECT_EQ(key(a), key(laterCopy));
    EXPECT_EQ(key(a), key(nearVelocity));
    // Equal keys have to hash alike, or a hash table would miss an entry it already holds.
    EXPECT_EQ(VoiceKeyHash{}(key(a)), VoiceKeyHash{}(key(nearVelocity)));
    EXPECT_NE(key(a), key(louder));
}

TEST(NoteSoundTest, NotesBeforeTheFirstDynamicPlayMezzoForte)
{
    const Score score = test::scoreOf(
        {playedNote(0, 0.5), playedNote(1, 0.5, 40, [](Fields& f) { f.dynamic = Dynamic::p; })});
    const Score heard = withEffectiveDynamics(score);
    const auto first = noteSound(heard.notes[0], {});
    EXPECT_NEAR(first.velocity, 80.0f / 127, 1e-6);
    EXPECT_EQ(first.cutoff, 800);
    EXPECT_EQ(heard.notes[1].dynamic(), Dynamic::p);

    const Score unmarked = test::scoreOf({playedNote(0, 0.5)});
    // With no dynamic anywhere in the score none is filled in, so the note keeps its own velocity.
    EXPECT_FALSE(withEffectiveDynamics(unmarked).notes[0].dynamic());
}

} // namespace
} // namespace qv
