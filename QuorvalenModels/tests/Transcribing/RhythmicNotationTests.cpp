/*
 * Checks how timed notes become written figures, and how those figures are then grouped under
 * beams and tuplet brackets. `notate` turns seconds into quarters with the given quarter length,
 * measures each note against the onset of the next, and returns events in which gaps may appear as
 * extra rests. `tupletRuns` and `beamGroups` work on such events, so their tests partly feed
 * hand-made ones. Small helpers strip results down to the part a table compares.
 */
#include "QuorvalenModels/Transcribing/RhythmicNotation.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using enum RhythmicValue;
using RhythmGrid::Division;
using test::noteAt;
const Tuplet threeInTwo{3, 2};
// Maps a note's id to an onset in seconds that replaces its own; most tests need none.
const std::unordered_map<Uuid, double> noOverrides;

// Keeps the durations only, so that a table row can list the expected figures without ids, times
// or errors.
std::vector<NotatedDuration> figures(const std::vector<NotatedEvent>& events)
{
    std::vector<NotatedDuration> result;
    for (const auto& event : events) {
        result.push_back(event.duration);
    }
    return result;
}

TEST(RhythmicNotationTest, RefusesWhatItCannotWrite)
{
    const std::vector notes{noteAt(0)};
    // With a quarter of zero seconds there is no way to express a length in quarters, so the
    // result is empty.
    EXPECT_FALSE(RhythmicNotation::notate(notes, noOverrides, Division::eighth, false, 0));
    EXPECT_FALSE(RhythmicNotation::notate({}, noOverrides, Division::eighth, false, 0.5));
    // The same triplet grid is refused or accepted depending only on the flag before the quarter
    // length.
    EXPECT_FALSE(RhythmicNotation::notate(notes, noOverrides, Division::triplet, false, 0.5));
    EXPECT_TRUE(RhythmicNotation::notate(notes, noOverrides, Division::triplet, true, 0.5));
}

TEST(RhythmicNotationTest, NotesFillTheirSlotsOrAreFollowedByRests)
{
    // The slot is one quarter in every row, so the expected figures before the last one must add
    // up to 1. A sixteenth, for instance, is followed by a dotted eighth rest: 0.25 + 0.75.
    struct Case {
        Division grid;
        bool exact;
        // A small gap is swallowed instead of written: 0.9 on the eighth grid and 0.96 with exact
        // durations both fill the whole quarter.
        double sounding; // in quarters, before a note one quarter later
        std::vector<NotatedDuration> expected;
    };
    const Case cases[] = {
        {Division::eighth, false, 0.9, {{quarter}, {quarter}}},
        {Division::eighth, false, 0.2, {{eighth}, {eighth}, {quarter}}},
        {Division::sixteenth, false, 0.2, {{sixteenth}, {eighth, 1}, {quarter}}},
        {Division::eighth, true, 0.5, {{eighth}, {eighth}, {quarter}}},
        {Division::eighth, true, 0.96, {{quarter}, {quarter}}},
    };
    const double quarterSeconds = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sounding);
        const std::vector notes{noteAt(1, c.sounding * quarterSeconds), noteAt(1 + quarterSeconds, 0.5)};
        const auto events = RhythmicNotation::notate(notes, noOverrides, c.grid, c.exact, quarterSeconds);
        ASSERT_TRUE(events);
        EXPECT_EQ(figures(*events), c.expected);
        // Three figures mean a rest was inserted between the two notes. It belongs to no note, so
        // it has no id, and it starts where the written figure ends, not where the sound does: an
        // eighth ends at 1.25 s although the note stopped at 1.1 s.
        if (c.expected.size() == 3) {
            EXPECT_FALSE((*events)[1].noteID);
            EXPECT_TRUE((*events)[1].isRest);
            EXPECT_DOUBLE_EQ((*events)[1].time, 1 + c.expected[0].quarterLength() * quarterSeconds);
        }
    }
}

TEST(RhythmicNotationTest, RestsOverridesCollisionsAndErrors)
{
    // 0.75 s at 0.5 s per quarter is 1.5 quarters, a dotted quarter. A rest that was in the input
    // keeps its id, unlike one inserted to fill a gap.
    const TranscribedNote rest = TranscribedNote::rest(0, 0.75);
    const auto restEvents = RhythmicNotation::notate({rest}, noOverrides, Division::eighth, false, 0.5);
    ASSERT_TRUE(restEvents);
    ASSERT_EQ(restEvents->size(), 1u);
    EXPECT_EQ((*restEvents)[0].duration, NotatedDuration(quarter, 1));
    EXPECT_EQ((*restEvents)[0].noteID, rest.id());
    EXPECT_TRUE((*restEvents)[0].isRest);

    // A successor at the same time leaves a slot of 1e-6 s.
    const std::vector together{noteAt(0, 0.5), noteAt(0, 0.5)};
    EXPECT_EQ((*RhythmicNotation::notate(together, noOverrides, Division::eighth, false, 0.5))[0].duration,
              NotatedDuration(oneHundredTwentyEighth));
    // With exact durations the note's own 0.5 s decides, so the tiny slot does not shorten it.
    EXPECT_EQ((*RhythmicNotation::notate(together, noOverrides, Division::eighth, true, 0.5))[0].duration,
              NotatedDuration(quarter));

    // An override moves the onset the slot is measured from.
    const std::vector pair{noteAt(0, 0.5), noteAt(0.5, 0.5)};
    // The slot grows from 0.5 s to 1.0 s, two quarters. The first note sounds for only half of
    // that, yet it is written as a half note with no rest after it.
    const auto moved = RhythmicNotation::notate(pair, {{pair[1].id(), 1.0}}, Division::eighth, false, 0.5);
    EXPECT_EQ((*moved)[0].duration, NotatedDuration(half));
    EXPECT_DOUBLE_EQ((*moved)[1].time, 1.0);

    // The last note has no successor and is measured by its own length. 0.55 s is 1.1 quarters,
    // written as a quarter, and the error of 10 shows that the field is in percent.
    const auto last = RhythmicNotation::notate({noteAt(0, 0.55)}, noOverrides, Division::eighth, false, 0.5);
    EXPECT_NEAR((*last)[0].relativeError, 10, 1e-9);
    EXPECT_EQ((*last)[0].duration, NotatedDuration(quarter));
}

TEST(RhythmicNotationTest, StoredTupletIsHonouredWithExactDurations)
{
    std::vector<TranscribedNote> notes;
    for (int i = 0; i < 3; ++i) {
        // Each note lasts a third of a quarter, which is an eighth scaled by 2/3. The stored
        // tuplet makes that writable although the grid is plain eighths.
        notes.push_back(noteAt(i / 6.0, 1 / 6.0).withTuplet(threeInTwo));
    }
    const auto events = RhythmicNotation::notate(notes, noOverrides, Division::eighth, true, 0.5);
    for (const auto& event : *events) {
        EXPECT_EQ(event.duration, NotatedDuration(eighth, 0, threeInTwo));
    }
    // A run is a half-open range of event indices, so 0 to 3 covers all three events.
    EXPECT_EQ(RhythmicNotation::tupletRuns(*events),
              (std::vector<RhythmicNotation::TupletRun>{{0, 3, threeInTwo}}));
}

NotatedEvent eventAt(double time, RhythmicValue value, bool rest = false)
{
    // A rest is built without a note id, while each note gets a random one so that events stay
    // distinct.
    return rest ? NotatedEvent(std::nullopt, time, {value}) : NotatedEvent(Uuid::random(), time, {value});
}

std::vector<std::vector<int>> beamsOf(const std::vector<RhythmicNotation::BeamGroup>& groups)
{
    std::vector<std::vector<int>> result;
    for (const auto& group : groups) {
        result.push_back(group.beams);
    }
    return result;
}

TEST(RhythmicNotationTest, BeamGroupsFollowTheBeatGroups)
{
    struct Case {
        const char* name;
        std::vector<NotatedEvent> events;
        int beats;
        RhythmicValue unit;
        // Beats split at these sums when the unit is an eighth: 2+2+3 puts borders at 1.0 s and
        // 2.0 s, leaving the eighth at 0.5 s alone. With a quarter unit the list has no effect;
        // otherwise 3+1 would join 1.5 s and 2.0 s.
        std::optional<std::vector<int>> grouping;
        // One list per group, with one beam for an eighth and two for a sixteenth. An event left
        // alone in its beat group forms no entry. In 6/8 the groups span 1.5 s, so the fourth
        // eighth opens a new one and stays unbeamed.
        std::vector<std::vector<int>> expected;
    };
    // One quarter lasts one second.
    const Case cases[] = {
        {"eighths across a beat", {eventAt(0.5, eighth), eventAt(1.0, eighth)}, 4, quarter, {}, {}},
        {"four sixteenths",
         {eventAt(0, sixteenth), eventAt(0.25, sixteenth), eventAt(0.5, sixteenth), eventAt(0.75, sixteenth)},
         4,
         quarter,
         {},
         {{2, 2, 2, 2}}},
        {"eighth and sixteenth", {eventAt(0, eighth), eventAt(0.5, sixteenth)}, 4, quarter, {}, {{1, 2}}},
        {"lonely eighth", {eventAt(0, eighth), eventAt(0.5, quarter)}, 4, quarter, {}, {}},
        {"rest breaks",
         {eventAt(0, sixteenth), eventAt(0.25, sixteenth, true), eventAt(0.5, sixteenth)},
         4,
         quarter,
         {},
         {}},
        {"grouping ignored for quarters",
         {eventAt(1.5, eighth), eventAt(2.0, eighth)},
         4,
         quarter,
         std::vector<int>{3, 1},
         {}},
        {"six eight",
         {eventAt(0, eighth), eventAt(0.5, eighth), eventAt(1.0, eighth), eventAt(1.5, eighth)},
         6,
         eighth,
         {},
         {{1, 1, 1}}},
        {"seven eight 2+2+3",
         {eventAt(0.5, eighth), eventAt(1.0, eighth), eventAt(1.5, eighth), eventAt(2.0, eighth),
          eventAt(2.5, eighth)},
         7,
         eighth,
         std::vector<int>{2, 2, 3},
         {{1, 1}, {1, 1}}},
        {"nudged into the next group",
         {eventAt(1 - 1e-7, eighth), eventAt(1.5, eighth)},
         4,
         quarter,
         {},
         {{1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(beamsOf(RhythmicNotation::beamGroups(c.events, c.beats, c.unit, c.grouping, 1.0, 0)),
                  c.expected);
    }
    // Uses the four sixteenths, which do form a group above, so the empty result comes from the
    // zero quarter length alone. Keep that row at index 1.
    EXPECT_TRUE(RhythmicNotation::beamGroups(cases[1].events, 4, quarter, {}, 0, 0).empty());
}

TEST(RhythmicNotationTest, TupletRunsCloseOnWholeGroupsAndInterruptions)
{
    using Items = std::vector<RhythmicNotation::TupletItem>;
    using Runs = std::vector<RhythmicNotation::TupletRun>;
    // The second value is the written length in quarters, before the tuplet shortens it.
    const RhythmicNotation::TupletItem t{threeInTwo, 0.5};
    const RhythmicNotation::TupletItem none{std::nullopt, 0.5};
    const RhythmicNotation::TupletItem quintuplet{Tuplet(5, 4), 0.25};
    struct Case {
        Items items;
        // A triplet run closes once its written lengths reach 1.5 quarters, whatever the item
        // count: 1.0 + 0.5 is already full with two items. A plain item or a different tuplet
        // closes it early. Two items are then still a run, but a single one is dropped.
        Runs expected;
    };
    const Case cases[] = {
        {{t, t, t, t, t, t}, {{0, 3, threeInTwo}, {3, 6, threeInTwo}}},
        {{t, none, t}, {}},
        {{t, t, none}, {{0, 2, threeInTwo}}},
        {{{threeInTwo, 1.0}, t, t, t}, {{0, 2, threeInTwo}, {2, 4, threeInTwo}}},
        {{t, t, quintuplet, quintuplet}, {{0, 2, threeInTwo}, {2, 4, Tuplet(5, 4)}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RhythmicNotation::tupletRunsImpl(c.items, 2), c.expected);
    }
}

} // namespace
} // namespace qv
