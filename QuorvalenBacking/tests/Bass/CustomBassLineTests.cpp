/*
 * Checks how notes written against source bars become timed events. Each arranged bar names the
 * source bar it plays, and a note sounds wherever its source bar turns up, at the bar's start plus
 * its beat. The tests follow that placement, then the cutting of long notes and the limits on odd
 * values.
 */
#include "QuorvalenBacking/Bass/CustomBassLine.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<ArrangedBar> barsOf(const std::vector<std::int64_t>& sources, Meter meter = Meter::fourFour)
{
    std::vector<ArrangedBar> bars;
    // A pulse is 480 ticks over the divisor, so 4/4 lasts 1920 ticks and 7/8 lasts 7 * 240 = 1680.
    const std::int64_t length = meter.pulses * (480 / meter.pulseDivisor);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        bars.push_back({static_cast<std::int64_t>(i) * length, meter, {}, sources[i]});
    }
    return bars;
}

using Note = CustomBassLine::Note;

TEST(CustomBassLineTest, NothingToPlay)
{
    EXPECT_TRUE(CustomBassLine::events(barsOf({0, 1}), 3840, 480, {}).empty());
    // The note belongs to source bar 7, which no arranged bar plays.
    EXPECT_TRUE(CustomBassLine::events(barsOf({0, 1}), 3840, 480, {{7, 0, 1, 40, 100}}).empty());
}

TEST(CustomBassLineTest, NotesArePlacedByBeatInEveryPlayOfTheirBar)
{
    const auto bars = barsOf({0, 1, 2, 3, 4});
    // Bar 3 starts at 5760 and beat 1.5 adds 720, giving 6480. The length of 0.48 ticks is raised
    // to one tick.
    const auto events = CustomBassLine::events(bars, 9600, 480, {{3, 1.5, 0.001, 40, 90}});
    EXPECT_EQ(events, (std::vector<NoteEvent>{{6480, 1, 40, 90}}));
    // The notes are handed over out of order; the events still come back sorted by tick.
    auto repeated =
        CustomBassLine::events(barsOf({0, 1, 0, 1}), 7680, 480, {{0, 2, 1, 43, 80}, {0, 0, 1, 36, 100}});
    EXPECT_EQ(repeated,
              (std::vector<NoteEvent>{
                  {0, 480, 36, 100}, {960, 480, 43, 80}, {3840, 480, 36, 100}, {4800, 480, 43, 80}}));
    // Beats count in the meter's pulses: beat 3 of 7/8 is 3 * 240 = 720.
    const auto sevenEight =
        CustomBassLine::events(barsOf({0}, Meter::sevenEight), 1680, 480, {{0, 3, 1, 40, 100}});
    EXPECT_EQ(sevenEight, (std::vector<NoteEvent>{{720, 240, 40, 100}}));
}

TEST(CustomBassLineTest, NotesRingOnOnlyWhereTheChartContinues)
{
    // Starts at tick 1680 and wants 960 ticks, so it reaches 720 ticks past its own bar.
    const Note longNote{0, 3.5, 2, 40, 100};
    EXPECT_EQ(CustomBassLine::events(barsOf({0, 1}), 3840, 480, {longNote})[0].duration, 960);
    // Index 1 is the second play, which starts at 3600 and is cut at the end, 3840.
    EXPECT_EQ(CustomBassLine::events(barsOf({0, 0}), 3840, 480, {longNote})[1].duration, 240);
    EXPECT_EQ(CustomBassLine::events(barsOf({0}), 1920, 480, {longNote})[0].duration, 240);
    // Beat 4 lies past the last beat of a 4/4 bar, so the note is dropped, not moved into the next
    // bar.
    EXPECT_TRUE(CustomBassLine::events(barsOf({0, 1}), 3840, 480, {{0, 4, 1, 40, 100}}).empty());
}

TEST(CustomBassLineTest, ValuesFromTheSongAreKeptInRange)
{
    // Beat -1 becomes 0, pitches are held to 0..127 and velocities to 1..127. The huge length ends
    // at the song's end, 3840 - 480 = 3360, and the note with a NaN beat is dropped.
    const std::vector<Note> notes{{0, -1, 1, 200, 0},
                                  {0, 1, 1e300, -5, 255},
                                  {0, std::numeric_limits<double>::quiet_NaN(), 1, 40, 100}};
    const auto events = CustomBassLine::events(barsOf({0, 1}), 3840, 480, notes);
    EXPECT_EQ(events, (std::vector<NoteEvent>{{0, 480, 127, 1}, {480, 3360, 0, 127}}));
}

} // namespace
} // namespace qv
