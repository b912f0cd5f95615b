/*
 * Runs BassLine::generate over short chord stretches and compares the resulting ticks, lengths,
 * pitches and velocities with worked-out values. SegmentNotes, which holds a chord's notes for the
 * register, and walkGroup, which writes the walk over one chord, are also called directly. One
 * test rebuilds part of a generated line through walkGroup, so the arguments given there must
 * agree with what generate uses.
 */
#include "BassTestSupport.h"

#include "Bass/BassFigure.h"

#include "QuorvalenBacking/Bass/BassLine.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::column;
using test::segmentsOf;

TEST(PatternLineTest, StretchesWithoutChordsAreSilent)
{
    for (const BassPattern pattern : allBassPatterns) {
        EXPECT_TRUE(BassLine::generate(segmentsOf({{"", 1920}, {"", 960}}), pattern, 480, 0.5).empty());
        EXPECT_TRUE(BassLine::generate({}, pattern, 480, 0.5).empty());
        // With zero ticks per beat there is no grid to place notes on, and the result is an empty
        // line.
        EXPECT_TRUE(BassLine::generate(segmentsOf({{"C", 1920}}), pattern, 0, 0.5).empty());
    }
}

TEST(PatternLineTest, OffbeatEighthsFollowTheSwing)
{
    const auto straight = BassLine::generate(segmentsOf({{"C", 960}}), BassPattern::roots8, 480, 0.5);
    EXPECT_EQ(straight, (std::vector<NoteEvent>{
                            {0, 216, 36, 100}, {240, 216, 36, 80}, {480, 216, 36, 100}, {720, 216, 36, 80}}));
    // Swing is the share of the beat before the offbeat: 0.6 * 480 = 288. The offbeat still ends
    // at 456, as it does when straight (240 + 216), so its length shrinks to 168. Notes on the
    // beat do not change.
    const auto swung = BassLine::generate(segmentsOf({{"C", 960}}), BassPattern::roots8, 480, 0.6);
    EXPECT_EQ(swung, (std::vector<NoteEvent>{
                         {0, 216, 36, 100}, {288, 168, 36, 80}, {480, 216, 36, 100}, {768, 168, 36, 80}}));
}

TEST(PatternLineTest, FiguresAreCutAtTheSegmentEnd)
{
    // The segment is two beats long, so only onsets before tick 960 remain.
    EXPECT_EQ(
        column(BassLine::generate(segmentsOf({{"C", 960}}), BassPattern::funk, 480, 0.5), &NoteEvent::tick),
        (std::vector<std::int64_t>{0, 360, 720}));
    EXPECT_EQ(BassLine::generate(segmentsOf({{"C", 480}}), BassPattern::reggae, 480, 0.5),
              (std::vector<NoteEvent>{{0, 480, 36, 105}}));
    const auto boogie =
        BassLine::generate(segmentsOf({{"C", 480}, {"F", 2400}}), BassPattern::boogie, 480, 0.5);
    // One quarter fits over C and five over F's 2400 ticks. Index 1 is therefore F's root.
    ASSERT_EQ(boogie.size(), 6u);
    EXPECT_EQ(boogie[0], (NoteEvent{0, 432, 36, 105}));
    // F from C: root 41, then fifth 48, sixth 50 folded to 38, fifth, root again on beat 4.
    EXPECT_EQ(boogie[2].midi, 48);
    EXPECT_EQ(boogie[3].midi, 38);
    EXPECT_EQ(boogie[5].midi, 41);
}

TEST(PatternLineTest, SegmentNotesFoldIntoTheRegister)
{
    // From root 45 the fifth 52 folds to 40, the seventh 55 to 43, and the octave 57 lands back on
    // the root.
    const auto notes = BassLine::SegmentNotes::make(*ChordTones::make("A7"), 45);
    EXPECT_EQ(notes.root, 45);
    EXPECT_EQ(notes.fifth, 40);
    EXPECT_EQ(notes.octave, 45);
    EXPECT_EQ(notes.seventh, 43);
    // Over a slash chord the bass note takes the root's place: G at 31 is nearer to 33 than 43 is.
    // The fifth is counted from that G, giving D at 38, not from C.
    const auto slash = BassLine::SegmentNotes::make(*ChordTones::make("C/G"), 33);
    EXPECT_EQ(slash.root, 31);
    EXPECT_EQ(slash.fifth, 38);
}

TEST(PatternLineTest, TumbaoAnticipationRingsIntoAChordWithoutDownbeat)
{
    // C plays variant 1; G is predicted to start without a downbeat, D with one.
    const auto intoG =
        BassLine::generate(segmentsOf({{"C", 1920}, {"G", 1920}}), BassPattern::tumbao, 480, 0.5);
    ASSERT_GE(intoG.size(), 2u);
    // The note on beat 3 already has the next chord's root. It lasts 480 ticks up to the change at
    // 1920 and 672 more into G.
    EXPECT_EQ(intoG[1], (NoteEvent{1440, 1152, 31, 104}));
    const auto intoD =
        BassLine::generate(segmentsOf({{"C", 1920}, {"D", 1920}}), BassPattern::tumbao, 480, 0.5);
    // Here the anticipation stops exactly at the change, 1440 + 480 = 1920, leaving the downbeat
    // to D's own note.
    EXPECT_EQ(intoD[1], (NoteEvent{1440, 480, 38, 104}));
}

TEST(PatternLineTest, WalkingPlaysOneNotePerRoundedBeat)
{
    const auto line =
        BassLine::generate(segmentsOf({{"C7", 2640}, {"F7", 1920}}), BassPattern::walking, 480, 0.5);
    // 2640 ticks are 5.5 beats, rounded up to six notes, and F7 adds four.
    ASSERT_EQ(line.size(), 10u);
    for (std::size_t m = 0; m < 6; ++m) {
        EXPECT_EQ(line[m].tick, static_cast<std::int64_t>(m) * 480);
        // The sixth note starts at 2400, so it has only the 240 ticks left before F7.
        EXPECT_EQ(line[m].duration, m < 5 ? 456 : 240);
        EXPECT_EQ(line[m].velocity, m % 4 == 0 ? 105 : 92);
    }
    EXPECT_EQ(line[0].midi, 36);
    EXPECT_EQ(line[6].tick, 2640);
    EXPECT_EQ(line[6].midi % 12, 5);
    for (const NoteEvent& event : line) {
        EXPECT_GE(event.midi, 28);
        EXPECT_LE(event.midi, 48);
    }
}

TEST(PatternLineTest, AStretchWithoutChordKeepsTheWalkGoingOnTheSameChord)
{
    const auto line = BassLine::generate(segmentsOf({{"C7", 1920}, {"", 1920}, {"C7", 1920}}),
                                         BassPattern::walking, 480, 0.5);
    ASSERT_EQ(line.size(), 8u);
    // Continues from the last pitch before the gap with the same-chord flag set, which is what
    // shows that the silent stretch did not reset the walk.
    const auto resumed = BassLine::walkGroup(*ChordTones::make("C7"), 4, line[3].midi, true, nullptr, 32);
    EXPECT_EQ(line.back().midi, resumed.back());
    EXPECT_EQ(line[4].midi, resumed.front());
    EXPECT_EQ(line[4].tick, 3840);
}

TEST(PatternLineTest, WalkGroupEdges)
{
    const ChordTones c7 = *ChordTones::make("C7");
    const ChordTones f7 = *ChordTones::make("F7");
    EXPECT_TRUE(BassLine::walkGroup(c7, 0, 36, false, &f7, 0).empty());
    // A single note on a new chord is the root nearest to the previous pitch: from 40, C at 36 is
    // closer than 48.
    EXPECT_EQ(BassLine::walkGroup(c7, 1, 40, false, &f7, 0), (std::vector<std::int64_t>{36}));
    // Continuing the same chord starts on another chord tone than the one the line is on.
    EXPECT_EQ(BassLine::walkGroup(c7, 1, 36, true, nullptr, 0), (std::vector<std::int64_t>{34}));
    // The key steers the random choices, so many keys are tried for rules that must hold whatever
    // is drawn.
    for (std::int64_t key = 0; key < 40; ++key) {
        const auto group = BassLine::walkGroup(c7, 4, 36, false, &f7, key);
        ASSERT_EQ(group.size(), 4u);
        EXPECT_EQ(group.front(), 36);
        // F near 36 is 41, five away, against seven for 29. The last note may then be 39 to 43, or
        // a fourth or fifth off: 34, 36, 46 or 48.
        const std::int64_t target = BassLine::nearestNote(5, 36);
        EXPECT_TRUE(std::llabs(group.back() - target) <= 2 || std::llabs(group.back() - target) == 5
                    || std::llabs(group.back() - target) == 7)
            << key << " ends on " << group.back();
    }
}

} // namespace
} // namespace qv
