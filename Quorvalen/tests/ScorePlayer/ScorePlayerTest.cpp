#include "OfflinePlayerFixture.h"

#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::playedNote;
using test::scoreOf;

class ScorePlayerTest : public test::OfflinePlayerFixture {
protected:
    // Renders `seconds` and returns the frame at which the note's sound begins, looking
    // from `around` a little early.
    std::size_t heardFrame(std::size_t around) const { return firstSound(around > 240 ? around - 240 : 0); }

    ScorePlayer player = makePlayer(library);
};

TEST_F(ScorePlayerTest, NotesSoundAtTheirExactFramesAfterTheLead)
{
    const Score score =
        scoreOf({playedNote(0, 0.1, 40), playedNote(0.5, 0.1, 45), playedNote(1.25, 0.1, 33)});
    player.play(score, 0);
    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(player.originFrame(), frameAt(ScorePlayer::lead));
    advance(2);
    for (const auto& note : score.notes) {
        const auto expected = static_cast<std::size_t>(player.originFrame()) + frameAt(note.onset())
                              + headSilence(*player.voiceBuffer(note));
        EXPECT_EQ(heardFrame(expected - frameAt(0.05)), expected) << note.onset();
    }
    EXPECT_EQ(player.cache().size(), 3u);
}

TEST_F(ScorePlayerTest, ALongScoreRendersAheadAsItPlaysAndStaysOnItsFrames)
{
    std::vector<TranscribedNote> notes;
    for (int i = 0; i < 28; ++i)
        notes.push_back(playedNote(i, 0.1, 28 + i));
    const Score score = scoreOf(std::move(notes));
    player.play(score, 0);
    // Only what sounds within the next 12 s is rendered before the start.
    EXPECT_EQ(player.cache().size(), 12u);
    advance(ScorePlayer::lead + 21);
    EXPECT_GE(player.cache().size(), 28u);
    const auto& late = score.notes[20];
    const auto expected = static_cast<std::size_t>(player.originFrame()) + frameAt(late.onset())
                          + headSilence(*player.voiceBuffer(late));
    EXPECT_EQ(heardFrame(expected - frameAt(0.5)), expected);
}

TEST_F(ScorePlayerTest, PlayheadAndAudioShareOneOriginHoweverLongRenderingTakes)
{
    // Every reading of the clock comes 20 ms after the one before.
    time->readCost = 0.02;
    const Score score = scoreOf({playedNote(0, 0.1, 40), playedNote(0.5, 0.1, 45)});
    player.play(score, 0);
    time->readCost = 0;
    advance(1);
    const auto& second = score.notes[1];
    const auto heard = heardFrame(static_cast<std::size_t>(player.originFrame()) + frameAt(0.5))
                       - headSilence(*player.voiceBuffer(second));
    time->at = static_cast<double>(heard) / rate;
    player.handleTick();
    EXPECT_NEAR(player.position(), 0.5, 1.0 / rate);
    EXPECT_NEAR(clock.position(), 0.5, 1.0 / rate);
}

TEST_F(ScorePlayerTest, PlayingFromInsideALongNotePlaysItWholeAtTheStart)
{
    const Score score =
        scoreOf({playedNote(0, 2, 40), playedNote(2, 0.1, 45)}, {{0.5, GroovePiece::kick, false}});
    player.play(score, 1);
    advance(0.5);
    const auto expected =
        static_cast<std::size_t>(player.originFrame()) + headSilence(*player.voiceBuffer(score.notes[0]));
    EXPECT_EQ(heardFrame(expected - 100), expected);
    EXPECT_NEAR(left[expected],
                0.8f
                    * player.voiceBuffer(score.notes[0])
                          ->channels[0][headSilence(*player.voiceBuffer(score.notes[0]))],
                1e-6);
}

TEST_F(ScorePlayerTest, DrumHitsPlayFromTheStartTimeOnAndRotateTheirTakes)
{
    const Score score = scoreOf({}, {{0.5, GroovePiece::kick, false},
                                     {1.0, GroovePiece::kick, false},
                                     {1.5, GroovePiece::snare, false},
                                     {2.0, GroovePiece::kick, true}});
    player.play(score, 1.0);
    ASSERT_TRUE(player.isPlaying());
    advance(1.5);
    const auto origin = static_cast<std::size_t>(player.originFrame());
    // Before the start time nothing, then one click per hit at its exact frame; the takes
    // run on over the pieces: kick take 0, snare take 1, accented kick take 2. Drums
    // after the last note keep the playback going.
    EXPECT_EQ(firstSound(0), origin);
    EXPECT_NEAR(left[origin], 0.8f * 0.1f, 1e-6);
    EXPECT_NEAR(left[origin + frameAt(0.5)], 0.8f * 0.21f, 1e-6);
    EXPECT_NEAR(left[origin + frameAt(1.0)], 0.8f * 0.121f, 1e-6);
    EXPECT_EQ(firstSound(origin + 1), origin + frameAt(0.5));

    // Hidden drums do not play: a score of drums alone then has nothing to play.
    drumsShown = false;
    player.play(score, 0);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.errorText(), localized("scores.play.noSamples"));
    drumsShown = true;
    player.play(score, 0);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.errorText());
}

TEST_F(ScorePlayerTest, ALoopRepeatsItsRegionAtExactFramesAndThePlayheadCycles)
{
    const Score score = scoreOf({playedNote(0, 0.1, 40), playedNote(0.5, 0.1, 45), playedNote(1.5, 0.1, 33)});
    player.play(score, 0, 1.0, 0.0);
    advance(4.5);
    const auto origin = static_cast<std::size_t>(player.originFrame());
    const auto head = headSilence(*player.voiceBuffer(score.notes[0]));
    for (int pass = 0; pass < 4; ++pass) {
        const auto expected = origin + frameAt(pass) + head;
        EXPECT_EQ(heardFrame(expected), expected) << pass;
    }
    // The note after the region never sounds: after each pass's second note, silence.
    const auto afterSecond = origin + frameAt(0.5 + 0.2 + 0.1);
    EXPECT_EQ(firstSound(afterSecond), origin + frameAt(1.0) + head);

    time->at = ScorePlayer::lead + 2.25;
    player.handleTick();
    EXPECT_NEAR(player.position(), 0.25, 1e-9);
    EXPECT_TRUE(player.isPlaying());
}

// Started inside its region, a loop plays on to the region's end, then cycles from the
// region's start. A note that began before the region is never played again; one that
// begins in it and is held past its end is played whole in every pass.
TEST_F(ScorePlayerTest, ALoopStartedInsideItsRegionRepeatsOnlyWhatBeginsInIt)
{
    const Score score = scoreOf({playedNote(0.9, 0.3, 45), playedNote(1.8, 0.4, 40)});
    player.play(score, 1.5, 2.0, 1.0);
    struct Tick {
        double elapsed, position;
    };
    for (const Tick& tick : {Tick{0.25, 1.75}, Tick{0.75, 1.25}, Tick{2.6, 1.1}}) {
        time->at = ScorePlayer::lead + tick.elapsed;
        player.handleTick();
        EXPECT_NEAR(player.position(), tick.position, 1e-9) << tick.elapsed;
    }
    // The same moment again schedules nothing more.
    player.handleTick();
    time->at.reset();
    advance(ScorePlayer::lead + 14);

    const auto origin = static_cast<std::size_t>(player.originFrame());
    const auto magnitude = [&](int midi, double from, double to) {
        return test::toneMagnitude(left, rate, test::midiFrequency(midi), origin + frameAt(from),
                                   origin + frameAt(to));
    };
    // Pass k begins k - 0.5 s after the start; the held note sounds from k + 0.3 s for
    // 0.36 s and its release, where cut at the region's end it would stop at k + 0.56 s.
    for (const int pass : {0, 1, 2}) {
        EXPECT_GT(magnitude(40, pass + 0.58, pass + 0.66), 0.05) << "held note whole, pass " << pass;
    }
    for (const int pass : {1, 2}) {
        EXPECT_LT(magnitude(45, pass - 0.6, pass), 0.005) << "earlier note again, pass " << pass;
    }
    // Passes scheduled by the ticks, 12 s on, sound as the first ones: none twice.
    const double first = magnitude(40, 1.35, 1.6);
    EXPECT_NEAR(magnitude(40, 13.35, 13.6), first, 0.02 * first);
}

TEST_F(ScorePlayerTest, AnEndTimePlaysWhatBeginsBeforeItWholeAndNothingElse)
{
    // A long note that runs past the end, and one that begins just within 1e-9 s of it.
    const Score score = scoreOf({playedNote(0, 2, 40), playedNote(0.3 - 5e-10, 0.5, 52)});
    player.play(score, 0, 0.3);
    // During the lead the playhead stays at the start time.
    time->at = 0.1;
    player.handleTick();
    EXPECT_DOUBLE_EQ(player.position(), 0);
    time->at.reset();
    advance(2.5);
    const auto origin = static_cast<std::size_t>(player.originFrame());
    const auto window = [&](double from) {
        return std::pair{origin + frameAt(from), origin + frameAt(from + 0.2)};
    };
    // Past the end time the long note still sounds; the late one never began.
    const auto [b0, b1] = window(0.33);
    EXPECT_GT(test::toneMagnitude(left, rate, test::midiFrequency(40), b0, b1), 0.05);
    EXPECT_LT(test::toneMagnitude(left, rate, test::midiFrequency(52), b0, b1), 0.005);

    // A loop whose start is not before its end plays once.
    const Score once = scoreOf({playedNote(0, 0.1, 40)});
    player.play(once, 0, 1.0, 1.0);
    const auto start = static_cast<std::size_t>(player.originFrame());
    advance(2);
    EXPECT_EQ(firstSound(start + frameAt(0.5)), left.size());
}

TEST_F(ScorePlayerTest, APlaybackRunsOnOneSecondPastItsEndThenStops)
{
    const Score score = scoreOf({playedNote(0, 0.5, 40)});
    double furthest = 0;
    QObject::connect(&clock, &ScorePlayheadClock::positionChanged,
                     [&](double position) { furthest = std::max(furthest, position); });
    player.play(score, 0);
    advance(ScorePlayer::lead + 0.5 + 0.9);
    EXPECT_TRUE(player.isPlaying());
    advance(0.2);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(clock.isPlaying());
    EXPECT_GT(furthest, 1.0);
}

TEST_F(ScorePlayerTest, StopEndsEverythingScheduledAndOnlyTheWindowsOwnScoreStopsIt)
{
    const Score score = scoreOf({playedNote(0, 0.1, 40), playedNote(1, 0.1, 45)});
    player.play(score, 0);
    player.stopIfPlaying(Uuid::random());
    EXPECT_TRUE(player.isPlaying());
    advance(0.5);
    player.stopIfPlaying(score.id());
    EXPECT_FALSE(player.isPlaying());
    const auto stoppedAt = left.size();
    advance(1.5);
    EXPECT_EQ(firstSound(stoppedAt + 64), left.size());
}

TEST_F(ScorePlayerTest, AStartWaitsForTheSamplesAndAStopCancelsIt)
{
    BassSampleLibrary pending{test::syntheticSampleFolder()};
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    ScorePlayer waiting = makePlayer(pending);
    const Score score = scoreOf({playedNote(0, 0.5, 40)});

    waiting.play(score, 0);
    EXPECT_TRUE(waiting.isWaitingForSamples());
    waiting.stop();
    pending.loadAll();
    advance(1);
    EXPECT_FALSE(waiting.isPlaying());
    EXPECT_FALSE(waiting.isWaitingForSamples());

    BassSampleLibrary late{test::syntheticSampleFolder()};
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    ScorePlayer started = makePlayer(late);
    started.play(score, 0);
    scheduler->advance(1);
    late.loadAll();
    scheduler->advance(0.1);
    EXPECT_TRUE(started.isPlaying());
    EXPECT_EQ(started.playingID(), score.id());
}

// A kit that answers nothing, as when the drum sounds are missing from the installation.
class EmptyDrumSource final : public DrumSampleSource {
public:
    std::optional<SampleBuffer> sample(GroovePiece, bool, int) override
    {
        ++asked;
        return std::nullopt;
    }
    int asked = 0;
};

TEST_F(ScorePlayerTest, DrumsWithoutSoundsAreToldAndTheKitIsNotReadAgainEachPass)
{
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    auto source = std::make_unique<EmptyDrumSource>();
    EmptyDrumSource& kit = *source;
    ScorePlayer silentDrums = makePlayer(library, std::move(source));
    const std::vector<GrooveHit> hits = {{0.0, GroovePiece::kick, false}, {0.5, GroovePiece::snare, false}};

    // The bass plays on, the drums are said to be silent, and a loop's passes do not go
    // back to the kit.
    silentDrums.play(scoreOf({playedNote(0, 0.5, 40)}, hits), 0, 1.0, 0.0);
    ASSERT_TRUE(silentDrums.isPlaying());
    EXPECT_EQ(silentDrums.errorText(), localized("scores.play.noDrums"));
    const int asked = kit.asked;
    scheduler->advance(3.0);
    EXPECT_EQ(kit.asked, asked);

    // Drums alone have nothing to play, and say why.
    silentDrums.play(scoreOf({}, hits), 0);
    EXPECT_FALSE(silentDrums.isPlaying());
    EXPECT_EQ(silentDrums.errorText(), localized("scores.play.noDrums"));

    // Hidden drums are not expected, so nothing is said.
    drumsShown = false;
    silentDrums.play(scoreOf({playedNote(0, 0.5, 40)}, hits), 0);
    EXPECT_TRUE(silentDrums.isPlaying());
    EXPECT_FALSE(silentDrums.errorText());
}

TEST_F(ScorePlayerTest, SamplesThatNeverArriveAreReported)
{
    BassSampleLibrary never{test::syntheticSampleFolder()};
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    ScorePlayer waiting = makePlayer(never);
    waiting.play(scoreOf({playedNote(0, 0.5, 40)}), 0);
    scheduler->advance(3.9);
    EXPECT_FALSE(waiting.errorText());
    scheduler->advance(0.2);
    EXPECT_EQ(waiting.errorText(), localized("scores.play.noSamples"));
    EXPECT_FALSE(waiting.isWaitingForSamples());
}

} // namespace
} // namespace qv
