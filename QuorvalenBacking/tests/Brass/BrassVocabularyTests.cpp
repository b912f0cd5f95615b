/*
 * Checks the brass style books, riff variations, line ornaments, hit levels and melodic fills
 * against fixed expected values. Books are looked up by id and inspected directly, while riffs and
 * lines go in as short hand-written note lists. Ornaments and fills need a bar to play in, so
 * those tests build a one-bar chart of C and pass lambdas that turn beats into ticks and ticks
 * into chord segments. Random choices start from a seed or state set by the test, so exact notes
 * can be expected.
 */
#include "QuorvalenBacking/Brass/BrassChordSets.h"
#include "QuorvalenBacking/Brass/BrassLineOrnaments.h"
#include "QuorvalenBacking/Brass/BrassSectionVoices.h"

#include "Strings/StringsChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {
namespace {

using Note = BrassVocabulary::Note;

// A symbol that fails to parse is recorded as a failure, but the default chord is returned so the
// calling test carries on to its other checks.
ChordTones chordNamed(const char* symbol)
{
    const std::optional<ChordTones> chord = ChordTones::make(symbol);
    EXPECT_TRUE(chord.has_value()) << symbol;
    return chord.value_or(ChordTones{});
}

TEST(BrassVocabularyTest, BooksByStyle)
{
    for (const char* id : {"funk", "disco", "soul", "jazz", "blues", "chaCha", "samba", "reggae", "rock",
                           "popBallad", "neoSoul", "hipHop", "bossa"}) {
        const std::optional<BrassVocabulary> book = BrassVocabulary::forStyle(id);
        ASSERT_TRUE(book) << id;
        EXPECT_EQ(book->hits.size(), 2U) << id;
        EXPECT_EQ(book->riff.size(), 2U) << id;
        // Funk is tested first and expects 0.25 whatever its chorusHeld says; among the others a
        // held chorus means no anticipation and the rest come in half a beat early.
        EXPECT_EQ(book->anticipation, std::string_view(id) == "funk" ? 0.25
                                      : book->chorusHeld             ? 0.0
                                                                     : 0.5)
            << id;
    }
    // Ids match by exact case, so "Funk" finds nothing although "funk" has a book.
    for (const char* id : {"Funk", "punk", "metal", "trainBeat", ""}) {
        EXPECT_FALSE(BrassVocabulary::forStyle(id)) << id;
    }
    // Two empty optionals would also compare equal; the loop above rules that out by requiring a
    // book for these four ids. The same check covers the dereferences that follow.
    EXPECT_EQ(BrassVocabulary::forStyle("chaCha"), BrassVocabulary::forStyle("samba"));
    EXPECT_EQ(BrassVocabulary::forStyle("bossa"), BrassVocabulary::forStyle("hipHop"));
    EXPECT_TRUE(BrassVocabulary::forStyle("reggae")->run.empty());
    EXPECT_TRUE(BrassVocabulary::forStyle("popBallad")->answerHits.empty());
    EXPECT_EQ(BrassVocabulary::forStyle("blues")->phrases, "shout");
}

TEST(BrassVocabularyTest, RiffScalesAndVariations)
{
    // The flag swaps the major third of C7 for the minor one, 3 in place of 4. The closing 12 is
    // the octave, so step 5 of a riff reaches the root above.
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("C7"), true, std::nullopt),
              (std::vector<int>{0, 3, 5, 7, 10, 12}));
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("C7"), false, std::nullopt),
              (std::vector<int>{0, 4, 5, 7, 10, 12}));
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("Cm"), false, std::nullopt),
              (std::vector<int>{0, 3, 5, 7, 10, 12}));
    // A user scale replaces the one derived from the chord; five tones plus the octave fill the
    // six steps exactly.
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("C"), false, std::set<int>{0, 2, 4, 7, 9}),
              (std::vector<int>{0, 2, 4, 7, 9, 12}));
    // An empty user set does not give an empty scale: C falls back to its major pentatonic.
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("C"), false, std::set<int>{}),
              (std::vector<int>{0, 2, 4, 7, 9, 12}));
    // Sparse user scales still rise.
    EXPECT_EQ(BrassOrnaments::riffScale(chordNamed("C"), false, std::set<int>{0, 7}),
              (std::vector<int>{0, 7, 8, 9, 10, 12}));

    // The third value is the scale step, so the unvaried riff reads 0, 0, 5, 3.
    const std::vector<Note> riff{{0, 1, 0, 0.8}, {1, 1, 0, 0.8}, {2, 1, 5, 0.8}, {3, 1, 3, 0.8}};
    const auto steps = [](const std::vector<Note>& notes) {
        std::vector<std::int64_t> result;
        for (const Note& note : notes) {
            result.push_back(note.step);
        }
        return result;
    };
    struct Case {
        std::int64_t repeat;
        double amount;
        std::vector<std::int64_t> steps;
    };
    // At 0.7, repeat 1 lifts the second note from 0 to 1, repeat 2 leaves the riff alone and
    // repeat 3 lowers the peak from 5 to 4. At 0.5 repeat 3 gets the milder change of repeat 1,
    // and at 0.2 repeat 1 changes nothing.
    for (const Case& c : {Case{3, 0.7, {0, 0, 4, 3}}, Case{1, 0.7, {0, 1, 5, 3}}, Case{2, 0.7, {0, 0, 5, 3}},
                          Case{1, 0.2, {0, 0, 5, 3}}, Case{3, 0.5, {0, 1, 5, 3}}}) {
        EXPECT_EQ(steps(BrassOrnaments::varyRiff(riff, c.repeat, c.amount)), c.steps)
            << c.repeat << " " << c.amount;
    }
}

TEST(BrassVocabularyTest, LineOrnaments)
{
    test::BackingChart chart;
    chart.addBar({{0, "C"}});
    // Straight timing without swing: with 480 ticks to the pulse, beat 0.75 lands 360 ticks after
    // the start.
    const auto placement = [](std::int64_t start, std::int64_t perPulse, double beat) {
        return start + std::llround(beat * static_cast<double>(perPulse));
    };
    // The end tick is outside here, so a note placed on it has no chord segment.
    const auto segmentAt = [&chart](std::int64_t tick) -> std::optional<std::size_t> {
        return tick < chart.endTick ? std::optional<std::size_t>(0) : std::nullopt;
    };
    // The seed stays at 3, so differences between the results come from the notes, the amount or
    // the scales.
    const auto decorate = [&](std::vector<BrassOrnaments::Added> notes, double amount,
                              std::optional<BrassScaleChoices> scales = std::nullopt) {
        return BrassOrnaments::ornament(std::move(notes), 3, placement, segmentAt, amount, chart.bars[0], 480,
                                        chart.segments, scales);
    };
    EXPECT_TRUE(decorate({{0, 1, 0.8, 60}, {1, 1, 0.8, 65}}, 0).added.empty());
    // A grace sits a quarter beat before its target. For a target at 0.25 that would be beat 0,
    // where the first note already starts, so nothing is added even at full amount.
    EXPECT_TRUE(decorate({{0, 0.25, 0.8, 60}, {0.25, 1, 0.8, 65}}, 1).added.empty());

    // At full amount every pair that may be decorated is.
    const BrassOrnaments::Ornamented up = decorate({{0, 1, 0.8, 60}, {1, 1, 0.8, 65}}, 1);
    // The grace is the scale tone just under the target: E, 64, leads up to 65. It starts at 1 -
    // 0.25 = 0.75 with 0.8 of the velocity, and the note before is cut to 0.71 so that it ends
    // ahead of it.
    ASSERT_EQ(up.added.size(), 1U);
    EXPECT_EQ(up.added[0], (BrassOrnaments::Added{0.75, 0.22, 0.8 * 0.8, 64}));
    EXPECT_DOUBLE_EQ(up.shortened.at(0), 0.71);
    // Going down, the grace comes from above the target, 62 before 60. The first note ends at 0.3,
    // well before 0.75, so its entry keeps the old length.
    const BrassOrnaments::Ornamented down = decorate({{0, 0.3, 0.8, 65}, {1, 1, 0.8, 60}}, 1);
    ASSERT_EQ(down.added.size(), 1U);
    EXPECT_EQ(down.added[0].lead, 62);
    EXPECT_DOUBLE_EQ(down.shortened.at(0), 0.3);
    // Nothing of the scale between the two: nothing added, nothing shortened.
    const BrassOrnaments::Ornamented chromatic = decorate({{0, 1, 0.8, 64}, {1, 1, 0.8, 60}}, 1);
    // D, 62, lies between 64 and 60 and is in the scale, so this pair does get its grace.
    EXPECT_EQ(chromatic.added.size(), 1U);
    // The user scale holds just C and G, and none of 61, 62 and 63 belongs to it.
    const BrassOrnaments::Ornamented outside =
        decorate({{0, 1, 0.8, 60}, {1, 1, 0.8, 64}}, 1, BrassScaleChoices{{"C", {0, 7}}});
    EXPECT_TRUE(outside.added.empty());
    EXPECT_TRUE(outside.shortened.empty());
    // A repeated note off the eighth grid gets no grace.
    EXPECT_TRUE(decorate({{0.75, 0.4, 0.8, 64}, {1.25, 0.5, 0.8, 64}}, 1).added.empty());
    // Scoops only on long notes, nine times in ten at full amount; shortened notes keep at
    // least 0.2 pulse and never grow.
    std::size_t scooped = 0;
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        const BrassOrnaments::Ornamented ornamented = BrassOrnaments::ornament(
            {{0, 0.5, 0.8, 60}, {0.5, 0.6, 0.8, 60}, {2, 0.3, 0.8, 67}}, seed, placement, segmentAt, 1,
            chart.bars[0], 480, chart.segments, std::nullopt);
        // The first note lasts 0.5 pulse, which is still too short for a scoop.
        EXPECT_FALSE(ornamented.scooped.contains(0));
        scooped += ornamented.scooped.size();
        for (const auto& [beat, length] : ornamented.shortened) {
            EXPECT_GE(length, 0.2);
            // The limit is the length the note came in with: 0.5 for the one at beat 0, 0.6 for
            // the one at beat 0.5.
            EXPECT_LE(length, beat == 0 ? 0.5 : 0.6);
        }
    }
    // With 400 seeds at a chance of 0.9 the standard deviation is 0.015, so 0.06 is four of them:
    // 336 to 384 scoops pass.
    EXPECT_NEAR(static_cast<double>(scooped) / 400, 0.9, 0.06);
}

TEST(BrassVocabularyTest, Levels)
{
    struct Case {
        std::int64_t group;
        bool loud;
        double velocity, beat, level;
    };
    for (const Case& c : {Case{0, false, 0.6, 0, 0.378}, Case{3, true, 0.9, 1, 1.0},
                          Case{0, false, 0.3, 0, 0.3}, Case{2, false, 0.8, 1.5, (0.42 + 0.32) * 0.98 * 0.94},
                          Case{9, true, 0.7, 2, (0.58) * 1.02 * 1.1}}) {
        // The last two levels are left as products to show their factors: 0.74 * 0.98 * 0.94 =
        // 0.681688 and 0.58 * 1.02 * 1.1 = 0.65076. The tolerance allows for rounding alone.
        // Velocities differ between the cases, so the printed one identifies the failing case.
        EXPECT_NEAR(BrassSection::vocabularyLevel(c.group, c.loud, c.velocity, c.beat), c.level, 1e-12)
            << c.velocity;
    }
}

// The values are given by position and must follow the member order of BrassMelodicFill. One
// lambda keeps a reference to the chart, so the chart has to outlive the returned fill.
BrassMelodicFill fillOver(const test::BackingChart& chart, std::int64_t number, BrassFormation formation,
                          std::optional<BrassScaleChoices> scales = std::nullopt)
{
    return {chart.bars[0],
            number,
            480,
            chart.endTick,
            chart.segments,
            [](std::int64_t start, std::int64_t perPulse, double beat) {
                return start + std::llround(beat * static_cast<double>(perPulse));
            },
            1.0,
            [&chart](std::int64_t tick) -> std::optional<std::size_t> {
                // Unlike in the ornament test, the end tick itself still belongs to segment 0, so
                // a lookup exactly on the closing bar line finds the chord.
                return tick <= chart.endTick ? std::optional<std::size_t>(0) : std::nullopt;
            },
            false,
            0.25,
            240,
            true,
            std::move(scales),
            formation};
}

TEST(BrassVocabularyTest, MelodicFills)
{
    test::BackingChart chart;
    chart.addBar({{0, "C"}});
    // Set back to 7 before each call, so that a result does not depend on the fills made earlier.
    std::uint32_t random = 7;
    const std::vector<BrassNote> section =
        BrassSection::melodicFill(fillOver(chart, 0, BrassFormation::section), random);
    // Pad of two trombones, then seven onsets of two trumpets.
    ASSERT_EQ(section.size(), 2U + 14U);
    EXPECT_EQ(section[0].instrument, BrassNote::Instrument::trombone);
    std::vector<int> line;
    // Each onset holds two trumpet notes, so stepping by two from index 2 reads one voice of the
    // pair: indices 2 to 14, seven notes.
    for (std::size_t i = 2; i < section.size(); i += 2) {
        line.push_back(section[i].midi);
    }
    // Up at onsets 1 and 2, down from 3; whole beats snap to chord tones.
    EXPECT_EQ(line, (std::vector<int>{67, 69, 72, 69, 67, 65, 64}));

    random = 7;
    const std::vector<BrassNote> lone =
        BrassSection::melodicFill(fillOver(chart, 0, BrassFormation::trumpet), random);
    // A lone trumpet has neither pad nor second voice, which leaves one note for each of the seven
    // onsets.
    ASSERT_EQ(lone.size(), 7U);
    for (const BrassNote& note : lone) {
        EXPECT_TRUE(note.velocity >= 83 && note.velocity <= 127) << int(note.velocity);
    }
    random = 7;
    const std::vector<BrassNote> duo =
        BrassSection::melodicFill(fillOver(chart, 0, BrassFormation::duo), random);
    // The duo has a single trombone note, where the section has a pad of two.
    EXPECT_EQ(std::ranges::count_if(
                  duo, [](const BrassNote& n) { return n.instrument == BrassNote::Instrument::trombone; }),
              1);

    // A chord whose user scale is empty gives nothing to step through: no fill, no endless search.
    random = 7;
    EXPECT_TRUE(BrassSection::melodicFill(
                    fillOver(chart, 0, BrassFormation::section, BrassScaleChoices{{"C", {}}}), random)
                    .empty());
    // Pitch classes beyond the octave read as their place in it, so the search ends with a line.
    for (const int outside : {12, -12, -1}) {
        random = 7;
        // 12 and -12 both read as 0 and -1 reads as 11, so the scales amount to {0, 4} twice and
        // {4, 11}.
        const std::vector<BrassNote> fill = BrassSection::melodicFill(
            fillOver(chart, 0, BrassFormation::trumpet, BrassScaleChoices{{"C", {outside, 4}}}), random);
        EXPECT_EQ(fill.size(), 7U) << outside;
    }
    // A scale of nothing but such classes: only their places in the octave can end the search,
    // and the steps between the beats keep to them.
    random = 7;
    // 14, 19 and -3 fold to 2, 7 and 9.
    const std::vector<BrassNote> outsideOnly = BrassSection::melodicFill(
        fillOver(chart, 0, BrassFormation::trumpet, BrassScaleChoices{{"C", {14, 19, -3}}}), random);
    ASSERT_EQ(outsideOnly.size(), 7U);
    for (const BrassNote& note : outsideOnly) {
        // Notes on whole beats snap to chord tones such as C or E, which this scale lacks, so just
        // the notes between the beats are held to it.
        if (note.tick % 480 != 0) {
            EXPECT_TRUE(std::set<int>({2, 7, 9}).contains(brassPitchClass(note.midi))) << note.midi;
        }
    }
}

} // namespace
} // namespace qv
