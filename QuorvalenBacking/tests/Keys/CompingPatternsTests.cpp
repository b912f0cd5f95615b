/*
 * Checks the rhythm patterns that keys, guitar and bass choose from. Some depend on the style and
 * the song section, others on the bar index and the chords of this bar and the next. Expected hits
 * are written as beat, length and velocity, with beats counted from 0 within the bar.
 */
#include "QuorvalenBacking/Keys/CompingPatterns.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

using namespace CompingPatterns;

BackingStyle patternStyle(const char* id)
{
    BackingStyle style;
    style.id = id;
    // The kind is derived from the same id, so the two cannot disagree in a test.
    style.kind = styleKindNamed(id);
    return style;
}

ArrangedBar barOf(std::vector<ChartChord> chords)
{
    ArrangedBar bar;
    bar.chords = std::move(chords);
    return bar;
}

TEST(CompingPatternsTest, SectionsShapeTheStyleBar)
{
    // The second hit lies off the beat at 2.5, so a result with a hit on 2 shows that the section
    // replaced the style's bar instead of adjusting it.
    const std::vector<CompHit> hits{{0, 1, 0.6}, {2.5, 1, 0.5}};
    const auto rock = patternStyle("rock");
    EXPECT_EQ(sectionCompHits(hits, rock, SectionRole::verse, 0, false),
              (std::vector<CompHit>{{0, 1.9, 0.58}, {2, 1.9, 0.52}}));
    EXPECT_EQ(sectionCompHits(hits, rock, SectionRole::verse, 3, false),
              (std::vector<CompHit>{{0, 3.6, 0.56}}));
    EXPECT_EQ(sectionCompHits(hits, patternStyle("metal"), SectionRole::verse, 5, false),
              (std::vector<CompHit>{{0, 3.6, 0.58}}));
    const auto disco = sectionCompHits(hits, patternStyle("disco"), SectionRole::verse, 0, false);
    // A disco verse keeps the style's hits and plays them softer: 0.5 becomes 0.425.
    EXPECT_DOUBLE_EQ(disco[1].velocity, 0.5 * 0.85);
    EXPECT_EQ(sectionCompHits(hits, patternStyle("reggae"), SectionRole::bridge, 0, false), hits);
    EXPECT_EQ(sectionCompHits(hits, rock, SectionRole::bridge, 0, false), *halfNoteBar(rock));
    EXPECT_EQ(sectionCompHits(hits, rock, SectionRole::chorus, 0, false), hits);
    const auto leading = sectionCompHits(hits, rock, SectionRole::chorus, 0, true);
    ASSERT_EQ(leading.size(), 2U);
    // When the chorus bar leads on, the last hit is shortened from 1 beat to 0.45; the tolerance
    // allows for rounding.
    EXPECT_NEAR(leading[1].length, 0.45, 1e-12);
    EXPECT_FALSE(halfNoteBar(patternStyle("samba")).has_value());
    EXPECT_FALSE(styleVerseBars(patternStyle("punk")).has_value());
}

TEST(CompingPatternsTest, JazzBarsNeverRepeatAndPushOnlyIntoANewChord)
{
    const ArrangedBar cMajor = barOf({{0, "Cmaj7"}});
    const ArrangedBar dMinor = barOf({{0, "Dm7"}});
    const SongAnalysis::Bar none;
    std::optional<int> previous;
    int pushes = 0;
    for (std::int64_t index = 0; index < 60; ++index) {
        // The previous pattern is fed back in on each pass, which is what lets the choice avoid a
        // repeat.
        const JazzBar bar = jazzCompBar(cMajor, dMinor, none, none, index, previous, false);
        if (previous) {
            EXPECT_NE(bar.pattern, *previous) << index;
        }
        EXPECT_GE(bar.pattern, 0);
        EXPECT_LT(bar.pattern, 10);
        pushes += bar.pushed ? 1 : 0;
        if (bar.pushed) {
            // A push starts on 3.5 and lasts one beat, so it rings half a beat into the next bar.
            // That is why the same chord, no chord or an empty bar must not get one.
            EXPECT_EQ(bar.hits.back(), (CompHit{3.5, 1.0, 0.6}));
        }
        previous = bar.pattern;
        EXPECT_FALSE(jazzCompBar(cMajor, cMajor, none, none, index, std::nullopt, false).pushed);
        EXPECT_FALSE(
            jazzCompBar(cMajor, barOf({{0, "N.C."}}), none, none, index, std::nullopt, false).pushed);
        EXPECT_FALSE(jazzCompBar(cMajor, barOf({}), none, none, index, std::nullopt, false).pushed);
    }
    // Without at least one push the check inside the loop would prove nothing.
    EXPECT_GT(pushes, 0);
    const JazzBar twoChords =
        jazzCompBar(barOf({{0, "Dm7"}, {2, "G7"}}), cMajor, none, none, 3, std::nullopt, true);
    // Bars with two chords number their patterns from 200, apart from the 0 to 9 of one-chord
    // bars.
    EXPECT_GE(twoChords.pattern, 200);
    EXPECT_EQ(twoChords.hits.front(), (CompHit{0, 1.9, 0.52}));
}

TEST(CompingPatternsTest, ChaChaStabsTopOctaveAndTumbao)
{
    // The top note 72 is doubled at 84; with 76 on top nothing is added.
    EXPECT_EQ(addTopOctave({60, 64, 67, 72}), (std::vector<int>{60, 64, 67, 72, 84}));
    EXPECT_EQ(addTopOctave({60, 76}), (std::vector<int>{60, 76}));
    EXPECT_TRUE(addTopOctave({}).empty());
    const SongAnalysis::Bar none;
    // One figure per phrase of four: bars 0 and 2 play its first bar, 1 and 3 its second.
    EXPECT_EQ(chaChaKeysBar(8, none), chaChaKeysBar(10, none));
    EXPECT_EQ(chaChaKeysBar(9, none), chaChaKeysBar(11, none));
    for (const CompHit& hit : chaChaKeysBar(9, none)) {
        EXPECT_LT(hit.beat, 4);
        EXPECT_DOUBLE_EQ(hit.length, 0.3);
    }
    for (std::int64_t index = 0; index < 12; ++index) {
        for (const GuitarHit& hit : topStabBar(index)) {
            // Strokes go up exactly on the fractions of a beat and down on whole beats.
            EXPECT_EQ(hit.direction == GuitarHit::Direction::up, hit.beat != std::floor(hit.beat));
            EXPECT_EQ(hit.style, GuitarVoicer::Style::top);
        }
    }
    EXPECT_EQ(tumbaoBassBars()[3].size(), 4U);
    EXPECT_TRUE(leadInHits()[1].next);
}

} // namespace
} // namespace qv
