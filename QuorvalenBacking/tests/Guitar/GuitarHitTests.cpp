/*
 * Checks the guitar's stroke patterns: which plays a style offers, how many bars and strokes each
 * pattern has, and how a section of the song changes a bar. Most tests build a style with
 * guitarStyle, ask GuitarHit for its bars and compare counts, beats or single strokes. The last
 * one covers the equality of GuitarStrum, on which comparisons of whole parts rest.
 */
#include "QuorvalenBacking/Guitar/GuitarHit.h"
#include "QuorvalenBacking/Guitar/GuitarStrum.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

BackingStyle guitarStyle(const char* id, std::optional<std::string> family = std::nullopt)
{
    BackingStyle style;
    style.id = id;
    // The kind is looked up from the id, while the family stays empty unless a test names one.
    // Styles such as hardRock and metal are given rock as their family for that reason.
    style.kind = styleKindNamed(id);
    style.family = family ? styleKindNamed(*family) : std::nullopt;
    return style;
}

std::vector<double> beatsOf(const GuitarHit::Bar& bar)
{
    std::vector<double> beats;
    for (const GuitarHit& hit : bar) {
        beats.push_back(hit.beat);
    }
    return beats;
}

TEST(GuitarPlayTest, TextsAndChoices)
{
    for (const GuitarPlay play : allGuitarPlays) {
        EXPECT_EQ(guitarPlayFromRawValue(rawValue(play)), play);
    }
    EXPECT_FALSE(guitarPlayFromRawValue("PalmMute").has_value());
    // Soul in three-four offers no palm muting, and the order of the choices counts, since the
    // vectors are compared element by element.
    EXPECT_EQ(guitarPlayChoices(guitarStyle("soul"), Meter::threeFour),
              (std::vector<GuitarPlay>{GuitarPlay::open, GuitarPlay::arpeggio}));
    EXPECT_EQ(guitarPlayChoices(guitarStyle("hardRock", "rock"), Meter::fourFour).size(), 3U);
    EXPECT_FALSE(allowsPalmMute(guitarStyle("jazz"), Meter::fourFour));
}

TEST(GuitarHitTest, BarCountsPerStyleAndPlay)
{
    // Each row gives the number of bars in the pattern and the strokes in its first bar. Funk, for
    // example, has three bars, the first with 16 strokes, one for each sixteenth.
    const struct {
        const char* id;
        std::optional<std::string> family;
        Meter meter;
        GuitarPlay play;
        std::size_t bars;
        std::size_t firstBarHits;
    } cases[] = {
        {"blues", std::nullopt, Meter::fourFour, GuitarPlay::palmMute, 1, 8},
        {"blues", std::nullopt, Meter::fourFour, GuitarPlay::arpeggio, 2, 8},
        {"metal", "rock", Meter::fourFour, GuitarPlay::open, 2, 4},
        {"metal", "rock", Meter::fourFour, GuitarPlay::palmMute, 1, 8},
        {"punk", std::nullopt, Meter::fourFour, GuitarPlay::open, 1, 8},
        {"funk", std::nullopt, Meter::fourFour, GuitarPlay::open, 3, 16},
        {"soul", std::nullopt, Meter::fourFour, GuitarPlay::open, 4, 2},
        {"waltzing", std::nullopt, Meter::threeFour, GuitarPlay::open, 1, 3},
        {"blues", std::nullopt, Meter::twelveEight, GuitarPlay::open, 2, 5},
        {"rock", std::nullopt, Meter::twelveEight, GuitarPlay::open, 1, 4},
        {"pop", std::nullopt, Meter::fourFour, GuitarPlay::open, 1, 2},
    };
    for (const auto& c : cases) {
        const auto bars = GuitarHit::styleBars(guitarStyle(c.id, c.family), c.meter, c.play);
        // The size has to be asserted before bars[0] is read, because an empty pattern would make
        // that access undefined.
        ASSERT_EQ(bars.size(), c.bars) << c.id;
        EXPECT_EQ(bars[0].size(), c.firstBarHits) << c.id;
    }
    const auto boogie = GuitarHit::styleBars(guitarStyle("blues"), Meter::fourFour, GuitarPlay::open);
    // The two bars of the boogie differ: the fifth stroke carries the seventh in the second bar
    // but not in the first.
    EXPECT_TRUE(boogie[1][4].seventh);
    EXPECT_TRUE(boogie[0][2].sixth);
    EXPECT_FALSE(boogie[0][4].seventh);
}

TEST(GuitarHitTest, GroupedMetersPlayOneStrokePerGroupOrFigures)
{
    for (const char* text : {"5/4", "7/8", "7/4", "6/4", "3/2"}) {
        // The dereference relies on every text in the list being a meter that parse accepts.
        const Meter meter = *Meter::parse(text);
        const auto bars = GuitarHit::styleBars(guitarStyle("rock"), meter, GuitarPlay::open);
        ASSERT_EQ(bars.size(), 1U) << text;
        ASSERT_FALSE(bars[0].empty()) << text;
        EXPECT_DOUBLE_EQ(bars[0][0].beat, 0) << text;
        EXPECT_TRUE(std::is_sorted(bars[0].begin(), bars[0].end(),
                                   [](const GuitarHit& a, const GuitarHit& b) { return a.beat < b.beat; }))
            << text;
    }
    // Strokes stay inside their group: two pulses give 0 and 1.5, three give 0, 1.5, 2 and 2.5,
    // and a single pulse gets one stroke.
    EXPECT_EQ(beatsOf(GuitarHit::groupFigure(0, 2)), (std::vector<double>{0, 1.5}));
    EXPECT_EQ(beatsOf(GuitarHit::groupFigure(0, 3)), (std::vector<double>{0, 1.5, 2, 2.5}));
    EXPECT_EQ(GuitarHit::groupFigure(4, 1).size(), 1U);
    EXPECT_DOUBLE_EQ(GuitarHit::groupFigure(4, 1)[0].velocity, 0.64);
}

TEST(GuitarHitTest, ScratchAndSixteenths)
{
    // With no accents, all sixteen strokes are dead and dry. The hand moves evenly, down on even
    // steps and up on odd ones, and the first step of each beat is louder, 0.42 against 0.34.
    const auto dead = GuitarHit::scratchBar({}, true);
    ASSERT_EQ(dead.size(), 16U);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(dead[i].kind, GuitarInstrument::Kind::morte);
        EXPECT_TRUE(dead[i].dry);
        EXPECT_DOUBLE_EQ(dead[i].velocity, i % 4 == 0 ? 0.42 : 0.34);
        EXPECT_EQ(dead[i].direction, i % 2 == 0 ? GuitarHit::Direction::down : GuitarHit::Direction::up);
    }
    // An accent turns its step into a ringing chord on the top strings. It lasts 0.22 beats, a
    // little less than the sixteenth's 0.25, so it ends before the next step.
    const auto disco = GuitarHit::scratchBar({2}, false);
    EXPECT_EQ(disco[2].kind, GuitarInstrument::Kind::tenue);
    EXPECT_FALSE(disco[2].dry);
    EXPECT_DOUBLE_EQ(disco[2].length, 0.22);
    EXPECT_EQ(disco[2].style, GuitarVoicer::Style::top);
    const auto samba = GuitarHit::sixteenthHits({3, 8});
    // Step 3 falls on 3 × 0.25 = 0.75 and, being odd, is an up stroke.
    EXPECT_DOUBLE_EQ(samba[0].beat, 0.75);
    EXPECT_EQ(samba[0].direction, GuitarHit::Direction::up);
    EXPECT_DOUBLE_EQ(samba[1].velocity, 0.6);
}

TEST(GuitarHitTest, StyleScratchBarsPlayThePhrasesAccents)
{
    EXPECT_FALSE(GuitarHit::styleScratchBar(StyleKind::soul, 0, std::nullopt).has_value());
    EXPECT_FALSE(GuitarHit::styleScratchBar(std::nullopt, 0, std::nullopt).has_value());
    // Bars 4 and 5 form the first half of a four-bar phrase, so they share their accents even
    // though no phrase is passed in.
    const auto first = *GuitarHit::styleScratchBar(StyleKind::funk, 4, std::nullopt);
    EXPECT_EQ(first, *GuitarHit::styleScratchBar(StyleKind::funk, 5, std::nullopt))
        << "one accent set per half phrase";
    EXPECT_EQ(first.size(), 16U);
    EXPECT_TRUE(std::all_of(first.begin(), first.end(),
                            [](const GuitarHit& h) { return h.style == GuitarVoicer::Style::skank; }));
    const auto last = *GuitarHit::styleScratchBar(StyleKind::disco, 3,
                                                  SongAnalysis::Bar{.phraseBar = 3, .phraseLength = 4});
    EXPECT_EQ(last[15].kind, GuitarInstrument::Kind::tenue) << "the phrase's last sixteenth is a chord";
    EXPECT_EQ(last[15].style, GuitarVoicer::Style::top);
    EXPECT_EQ(last[14].kind, GuitarInstrument::Kind::tenue);
    EXPECT_EQ(last[0].kind, GuitarInstrument::Kind::morte);
}

TEST(GuitarHitTest, SectionsShapeTheBar)
{
    const auto rock = guitarStyle("rock");
    const auto reggae = guitarStyle("reggae");
    // Reggae's bar goes in even where the style is rock. When the same strokes come back, the
    // section left them alone, and when rock's own come back, they were replaced.
    const auto hits = GuitarHit::styleBars(reggae, Meter::fourFour, GuitarPlay::open)[0];
    EXPECT_EQ(GuitarHit::forSection(hits, rock, GuitarPlay::palmMute, SectionRole::chorus, 3, false, 4, {0}),
              hits);
    const auto softened =
        GuitarHit::forSection(hits, reggae, GuitarPlay::open, SectionRole::verse, 0, false, 4, {0});
    ASSERT_EQ(softened.size(), hits.size());
    // A verse plays at 85 percent: 0.74 becomes 0.629 here, and the palm-muted 0.6 below becomes
    // 0.51.
    EXPECT_DOUBLE_EQ(softened[0].velocity, 0.74 * 0.85);
    const auto muted =
        GuitarHit::forSection(hits, rock, GuitarPlay::palmMute, SectionRole::verse, 0, true, 4, {0});
    EXPECT_DOUBLE_EQ(muted[1].velocity, 0.6 * 0.85);
    // Bar 3 of an open rock verse takes the style's second open bar. With the flag before the beat
    // count set to true, the same call returns the strokes it was given.
    EXPECT_EQ(GuitarHit::forSection(hits, rock, GuitarPlay::open, SectionRole::verse, 3, false, 4, {0}),
              (*GuitarHit::openBars(rock))[1]);
    EXPECT_EQ(GuitarHit::forSection(hits, rock, GuitarPlay::open, SectionRole::verse, 3, true, 4, {0}), hits);
    const auto bridge =
        GuitarHit::forSection(hits, rock, GuitarPlay::open, SectionRole::bridge, 0, false, 4, {0});
    ASSERT_EQ(bridge.size(), 1U);
    // The bridge of a rock song is one chord held for 3.84 of the bar's 4 beats, whereas reggae
    // keeps its strokes there.
    EXPECT_DOUBLE_EQ(bridge[0].length, 3.84);
    EXPECT_EQ(GuitarHit::forSection(hits, reggae, GuitarPlay::open, SectionRole::bridge, 0, false, 4, {0}),
              hits);
    EXPECT_EQ(GuitarHit::arpeggioHits({0, 2, 4}).size(), 2U);
}

TEST(GuitarHitTest, OpenBarsOnlyWhereTheStyleHasThem)
{
    for (const char* id : {"reggae", "samba", "disco", "punk", "trainBeat", "latin"}) {
        EXPECT_FALSE(GuitarHit::openBars(guitarStyle(id)).has_value()) << id;
    }
    // These are not the bars styleBars returns for an open play: metal has 12 strokes in its first
    // bar here and 4 there.
    EXPECT_EQ(GuitarHit::openBars(guitarStyle("metal", "rock"))->at(0).size(), 12U);
    EXPECT_EQ(GuitarHit::openBars(guitarStyle("popBallad"))->size(), 2U);
    EXPECT_TRUE(GuitarHit::openBars(guitarStyle("blues"))->at(0)[1].sixth);
}

TEST(GuitarStrumTest, AbsentFingersDifferFromGivenOnes)
{
    GuitarStrum plain;
    plain.notes = {{5, 3}, {4, 2}};
    GuitarStrum fingered = plain;
    fingered.fingers = std::vector<double>{1.0};
    // An empty optional is not equal to one that holds a list, so a strum without finger data
    // never passes for one that has it.
    EXPECT_NE(plain, fingered);
    fingered.fingers.reset();
    EXPECT_EQ(plain, fingered);
    fingered.chop = 0.1;
    EXPECT_NE(plain, fingered);
}

} // namespace
} // namespace qv
