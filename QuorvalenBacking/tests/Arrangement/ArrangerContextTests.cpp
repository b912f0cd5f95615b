/*
 * Checks what the parts of the arranger read from their shared context: the chord sounding at a
 * tick, the next chord change, a bar's place in the song, and the drum accents of a bar on a grid
 * of steps. Each test first sets the fixture's fields and then calls `context()`, building a new
 * context after it changes the style. The accent test goes one step further and hands the context
 * to an `AccentGrid`, which works out the accents bar by bar.
 */
#include "Arrangement/ArrangerContext.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

/// A context over two 4/4 bars at 480 per quarter, its parts filled in by each test.
struct ContextFixture {
    BackingStyle style = *BackingStyle::named("rock");
    BackingArrangement::Options options{};
    std::vector<ArrangedBar> bars{{0, Meter::fourFour, {}, 0}, {1920, Meter::fourFour, {}, 1}};
    std::vector<PlayedBar> played = std::vector<PlayedBar>(2);
    // The first change lies at 1000, 40 ticks after the third beat at 960, so the lookups are
    // tested against a change that is off the beat.
    std::vector<ChordSegment> segments{{0, 1000, ChordTones::make("C")},
                                       {1000, 1920, ChordTones::make("F")},
                                       {1920, 3840, ChordTones::make("G7")}};
    std::vector<DrumHit> drums{};
    SongAnalysis analysis{};
    std::vector<SectionPlace> places = std::vector<SectionPlace>(2);
    std::vector<bool> phraseEnds{false, true};
    std::vector<bool> fills{false, false};
    int grid = 2;
    double swing = 0.66;

    ArrangerContext context() const
    {
        // The values go in by position, so their order must follow that of `ArrangerContext`;
        // `phraseEnds` fills two of the places.
        return {style, options, bars, played, segments, drums, analysis, places, phraseEnds,
                fills, 480,     0,    3840,   120,      swing, grid,     {0, 1}, phraseEnds};
    }
};

TEST(ArrangerContextTest, ChordLookupsAnticipateOnlyForStylesThatPush)
{
    ContextFixture f;
    const auto straight = f.context();
    EXPECT_EQ(straight.tonesAt(700)->symbol, "C");
    EXPECT_FALSE(straight.tonesAt(-1));
    EXPECT_EQ(straight.nextChange(0, 9999), 1000);
    // Even without a push, a change just ahead counts as reached: from 950 the one at 1000 is
    // passed over and 1920 is the answer. After the last change the given limit, 9999, comes back.
    EXPECT_EQ(straight.nextChange(950, 9999), 1920);
    EXPECT_EQ(straight.nextChange(2000, 9999), 9999);
    f.style = *BackingStyle::named("funk");
    const auto pushed = f.context();
    // 5/8 of a pulse is 300 ticks: exactly that far ahead still takes the coming chord.
    EXPECT_EQ(pushed.tonesAt(700)->symbol, "F");
    EXPECT_EQ(pushed.tonesAt(699)->symbol, "C");
    // At 700 the F has already been taken, so the next change is the G7. It is reported at its
    // written tick, 1920, not 300 ticks early.
    EXPECT_EQ(pushed.nextChange(700, 9999), 1920);
    EXPECT_EQ(pushed.placeIn44(1), f.places[1]);
    EXPECT_FALSE(pushed.placeIn44(2));
}

TEST(ArrangerContextTest, DrumAccentsMarkWhatLandsOnTheGrid)
{
    ContextFixture f;
    const auto hit = [](std::int64_t tick, DrumVoice voice, std::uint8_t velocity) {
        // All hits carry note 38, whatever their voice, so the rows expected below can only come
        // from the voice.
        return DrumHit::struck(tick, 38, voice, velocity);
    };
    // With two steps and a swing of 0.66 the tolerance is 0.15 pulse (72 ticks).
    f.drums = {hit(0, DrumVoice::kick, 100),
               hit(480, DrumVoice::snare, 49),
               hit(960, DrumVoice::snare, 50),
               hit(480 + 317, DrumVoice::hatClosed, 80),
               hit(960 + 264, DrumVoice::hatClosed, 80),
               hit(1440 + 240, DrumVoice::ride, 80),
               hit(1440, DrumVoice::crash, 120),
               hit(1440, DrumVoice::hatPedal, 60),
               hit(1920 + 480, DrumVoice::kick, 100)};
    f.played[1].hit = BarHit::fill;
    const auto context = f.context();
    AccentGrid grid(context);
    const DrumAccents& first = grid.accents(0);
    ASSERT_EQ(first.kick.size(), 8U);
    EXPECT_EQ(first.kick, (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(first.snare, (std::vector<bool>{false, false, false, false, true, false, false, false}));
    EXPECT_EQ(first.cymbal, (std::vector<bool>{false, false, false, true, false, true, false, false}));
    EXPECT_FALSE(first.fill);
    const DrumAccents& second = grid.accents(1);
    EXPECT_TRUE(second.fill);
    EXPECT_TRUE(second.kick[2]);
    // Asking for bar 1 in between must neither recompute nor move the accents of bar 0: a
    // reference from `accents` stays good across later calls.
    EXPECT_EQ(&grid.accents(0), &first);
}

} // namespace
} // namespace qv
