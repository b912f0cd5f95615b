/*
 * Checks the transport logic that decides where playback starts, ends and loops, without producing
 * sound. ScorePlayback holds the playhead, the loop switch and the optional region, and turns them
 * into play and stop requests on a ScorePlayerControl. FakePlayer stands in for that player and
 * records the requests, while a test sets its position by hand to act out the passing of time. The
 * three notes end at 3 s, which is the end that the restart cases refer to.
 */
#include "ScorePlayerFixtures.h"

#include "ScorePlayer/ScorePlayback.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::playedNote;

// Records what the transport asks; plays until stopped.
class FakePlayer final : public ScorePlayerControl {
public:
    struct Call {
        double from;
        std::optional<double> end;
        std::optional<double> loopStart;
        // Lets a test compare a whole request at once, with exact equality on the times.
        friend bool operator==(const Call&, const Call&) = default;
    };
    bool isPlaying() const override { return playing; }
    double position() const override { return at; }
    void play(const Score&, double from, std::optional<double> end, std::optional<double> loopStart) override
    {
        calls.push_back({from, end, loopStart});
        playing = true;
    }
    void stop() override
    {
        // The position stays as it was, so it can still be read after the stop.
        playing = false;
        ++stops;
    }

    bool playing = false;
    double at = 0;
    int stops = 0;
    std::vector<Call> calls;
};

// Notes at 0…1, 1…2 and 2…3 s.
const Score& threeNotes()
{
    // Static, so that repeated calls return the same score with the same random id, and the
    // reference stays valid.
    static const Score score = test::scoreOf({playedNote(0, 1), playedNote(1, 1), playedNote(2, 1)});
    return score;
}

TEST(ScorePlaybackTest, KnowsWhatIsLeftToPlay)
{
    ScorePlayback playback;
    EXPECT_TRUE(playback.hasNotesFrom(threeNotes(), 2.5));
    EXPECT_FALSE(playback.hasNotesFrom(threeNotes(), 3 - 5e-7)); // ends within 1e-6: nothing left
    playback.region = PlaybackRegion{1, 2};
    EXPECT_TRUE(playback.hasNotesFrom(threeNotes(), 2.5)); // outside: from the region's start
    EXPECT_TRUE(playback.hasNotesFrom(threeNotes(), 1.5));
    // A note starting where the region ends, give or take a rounding, is not in it.
    playback.region = PlaybackRegion{1, 2 + 5e-10};
    // The third note starts at 2, within rounding of the region's end, so it is out. The second
    // ends at 2, only 5e-7 after the start, so nothing is left. With the end at 2 + 2e-9 below,
    // the third note counts again.
    EXPECT_FALSE(playback.hasNotesFrom(threeNotes(), 2 - 5e-7));
    playback.region = PlaybackRegion{1, 2 + 2e-9};
    EXPECT_TRUE(playback.hasNotesFrom(threeNotes(), 2 - 5e-7));
    const Score rests = test::scoreOf({TranscribedNote::rest(0, 1)});
    // A rest takes up time but is nothing to play.
    EXPECT_FALSE(ScorePlayback{}.hasNotesFrom(rests, 0));
}

TEST(ScorePlaybackTest, PlayStartsFromThePlayheadOrTheRegion)
{
    const struct {
        const char* name;
        ScorePlayback playback;
        FakePlayer::Call call;
        // A start at the region's beginning leaves the playhead alone, as with 0.2 and 3.5.
        // Without a region, a playhead after the last note is itself moved back to 0.
        double playheadAfter;
    } cases[] = {
        {"from the playhead", {1.5, true, false, std::nullopt}, {1.5, std::nullopt, std::nullopt}, 1.5},
        {"after the last note: from 0", {3.5, true, false, std::nullopt}, {0, std::nullopt, std::nullopt}, 0},
        {"inside the region", {1.5, true, false, PlaybackRegion{1, 2}}, {1.5, 2.0, std::nullopt}, 1.5},
        {"before the region: its start, playhead kept",
         {0.2, true, false, PlaybackRegion{1, 2}},
         {1, 2.0, std::nullopt},
         0.2},
        {"looping", {1.5, true, true, PlaybackRegion{1, 2}}, {1.5, 2.0, 1.0}, 1.5},
        {"after everything with a region", {3.5, true, true, PlaybackRegion{1, 2}}, {1, 2.0, 1.0}, 3.5},
    };
    // Copied, because play() may move the playhead and the table is const.
    for (auto c : cases) {
        FakePlayer player;
        c.playback.play(threeNotes(), player);
        ASSERT_EQ(player.calls.size(), 1u) << c.name;
        EXPECT_EQ(player.calls[0], c.call) << c.name;
        EXPECT_DOUBLE_EQ(c.playback.playhead, c.playheadAfter) << c.name;
    }
}

TEST(ScorePlaybackTest, PlayPauseKeepsThePlayheadAndRestartsAtTheEnd)
{
    FakePlayer player;
    ScorePlayback playback;
    playback.togglePlayback(threeNotes(), player);
    ASSERT_TRUE(player.playing);

    // Pause: the playhead stays where the player was, and shows.
    player.at = 1.25;
    playback.togglePlayback(threeNotes(), player);
    EXPECT_FALSE(player.playing);
    EXPECT_DOUBLE_EQ(playback.playhead, 1.25);
    EXPECT_TRUE(playback.showsPlayhead);
    playback.togglePlayback(threeNotes(), player);
    EXPECT_EQ(player.calls.back().from, 1.25);

    // In the second after the end: start over.
    player.at = 3.6;
    // The player still counts as playing at 3.6, but the last note ended at 3, so the toggle
    // starts again from 0 instead of pausing.
    playback.togglePlayback(threeNotes(), player);
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(player.calls.back().from, 0);
    EXPECT_DOUBLE_EQ(playback.playhead, 0);

    // A pause before the start never leaves the playhead below 0.
    player.at = -0.1;
    playback.togglePlayback(threeNotes(), player);
    EXPECT_DOUBLE_EQ(playback.playhead, 0);

    // A score without notes does not start, even with drum hits.
    FakePlayer idle;
    // The list of notes is empty, so the kick at 0 is all the score holds.
    const Score drumsOnly = test::scoreOf({}, {{0, GroovePiece::kick, false}});
    ScorePlayback{}.togglePlayback(drumsOnly, idle);
    EXPECT_TRUE(idle.calls.empty());
}

TEST(ScorePlaybackTest, TheLoopSwitchRestartsWhereThePlayerWas)
{
    FakePlayer player;
    ScorePlayback playback;
    playback.region = PlaybackRegion{1, 2};
    playback.toggleLooping(threeNotes(), player);
    EXPECT_TRUE(playback.looping);
    // While stopped, the switch just changes the flag and starts nothing.
    EXPECT_TRUE(player.calls.empty());

    playback.play(threeNotes(), player);
    player.at = 1.4;
    playback.toggleLooping(threeNotes(), player);
    EXPECT_FALSE(playback.looping);
    EXPECT_EQ(player.stops, 1);
    // The running playback is stopped and asked for again from 1.4. It keeps the region's end at 2
    // but has no loop start; switching back on adds the loop start at 1.
    EXPECT_EQ(player.calls.back(), (FakePlayer::Call{1.4, 2.0, std::nullopt}));
    playback.toggleLooping(threeNotes(), player);
    EXPECT_EQ(player.calls.back(), (FakePlayer::Call{1.4, 2.0, 1.0}));
}

} // namespace
} // namespace qv
