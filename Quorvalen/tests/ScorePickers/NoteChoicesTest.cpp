/*
 * Checks the choices and texts behind the note pickers without opening any widget. The functions
 * take the current mark and answer with what a choice would apply, whether it is the current one,
 * and how it is named. Lists are read by position, so their order is part of what is checked. The
 * last test measures the path drawn for vibrato.
 */
#include "ScorePickers/ArticulationChoices.h"
#include "ScorePickers/BendChoices.h"
#include "ScorePickers/DynamicChoices.h"
#include "ScorePickers/TechniqueChoices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Attack = Articulation::Attack;
using Length = Articulation::Length;

TEST(ArticulationChoicesTest, EachAxisKeepsTheOtherAndMarksTheCurrentCase)
{
    // One axis is at its neutral value and the other is not, so a choice that lost the other axis
    // would show up.
    const Articulation current{Attack::none, Length::staccato};
    const auto attacks = ArticulationChoices::attacks(current);
    const auto lengths = ArticulationChoices::lengths(current);
    // The sizes are asserted, not just expected, because the table below reads both lists by
    // index.
    ASSERT_EQ(attacks.size(), 3u);
    ASSERT_EQ(lengths.size(), 5u);
    struct Case {
        // A reference, not a copy: the two lists must be named variables that outlive the table.
        const ArticulationChoices::Choice& choice;
        Articulation applied;
        const char* key;
        bool selected;
    };
    for (const Case& c : {
             Case{attacks[0], {Attack::none, Length::staccato}, "articulation.attack.none", true},
             Case{attacks[1], {Attack::accent, Length::staccato}, "articulation.attack.accent", false},
             Case{attacks[2], {Attack::marcato, Length::staccato}, "articulation.attack.marcato", false},
             Case{lengths[0], {Attack::none, Length::normal}, "articulation.length.none", false},
             Case{lengths[1], {Attack::none, Length::staccato}, "articulation.length.staccato", true},
             Case{lengths[4], {Attack::none, Length::portato}, "articulation.length.portato", false},
         }) {
        // Each choice carries a whole articulation, not just its own axis, so a caller can apply
        // it as it stands. The second attack over staccato is accent with staccato.
        EXPECT_EQ(c.choice.applied, c.applied) << c.key;
        EXPECT_EQ(c.choice.labelKey, c.key);
        EXPECT_EQ(c.choice.selected, c.selected) << c.key;
    }
    // Choosing an accent over staccato keeps the staccato; the normal length then drops it.
    const Articulation accented = attacks[1].applied;
    EXPECT_EQ(ArticulationChoices::lengths(accented)[0].applied,
              (Articulation{Attack::accent, Length::normal}));
}

TEST(ArticulationChoicesTest, PlainArticulationShowsAnAccentOnTheRow)
{
    // Only the plain articulation is replaced by a sample accent for the row; one with a mark of
    // its own, such as tenuto, is drawn as it is.
    EXPECT_EQ(ArticulationChoices::rowGlyph(Articulation::plain()),
              (Articulation{Attack::accent, Length::normal}));
    const Articulation tenuto{Attack::none, Length::tenuto};
    EXPECT_EQ(ArticulationChoices::rowGlyph(tenuto), tenuto);
    const auto attacks = ArticulationChoices::attacks(Articulation::plain());
    const auto lengths = ArticulationChoices::lengths(Articulation::plain());
    // Plain is a choice on both axes, so the first cell of each is marked.
    EXPECT_TRUE(attacks[0].selected);
    EXPECT_TRUE(lengths[0].selected);
}

TEST(BendChoicesTest, AmountsAndTheFixedList)
{
    struct Case {
        std::int64_t quarterTones;
        const char* text;
    };
    // Amounts are counted in quarter tones, four to a whole tone: 6 is one whole and two quarters,
    // "1½". Only exactly 4 is written as a word; 8 is the bare number "2".
    for (const Case& c : {Case{1, "¼"}, Case{2, "½"}, Case{3, "¾"}, Case{4, "full"}, Case{5, "1¼"},
                          Case{6, "1½"}, Case{8, "2"}})
        EXPECT_EQ(BendChoices::amountLabel(c.quarterTones), QString::fromUtf8(c.text)) << c.quarterTones;

    const auto& choices = BendChoices::choices();
    ASSERT_EQ(choices.size(), 11u);
    EXPECT_EQ(choices[0], Bend(Bend::Kind::bend, 1));
    EXPECT_EQ(choices[6], Bend(Bend::Kind::preBend, 2));
    EXPECT_EQ(choices[9], Bend(Bend::Kind::preBendRelease, 4));
    // The list ends with an empty optional, the choice that removes the bend.
    EXPECT_FALSE(choices[10].has_value());
    EXPECT_EQ(BendChoices::choiceLabel(choices[0]), QString::fromUtf8("Bend ¼"));
    EXPECT_EQ(BendChoices::choiceLabel(choices[5]), QStringLiteral("Bend and release full"));
    EXPECT_EQ(BendChoices::choiceLabel(std::nullopt), QStringLiteral("No bend"));
    // A bend read from a file that the list lacks still names itself.
    EXPECT_EQ(BendChoices::displayText(Bend::stored(Bend::Kind::preBend, 6)),
              QString::fromUtf8("Pre-bend 1½"));
}

TEST(DynamicChoicesTest, ClickingTheCurrentKeyClearsTheMark)
{
    struct Case {
        std::optional<Dynamic> current;
        Dynamic key;
        std::optional<Dynamic> applied;
    };
    // An empty result means that the mark is taken away: mf clicked on mf clears it, while f
    // clicked on mf replaces it. With no mark set, a click sets the clicked one.
    for (const Case& c :
         {Case{Dynamic::mf, Dynamic::mf, std::nullopt}, Case{Dynamic::mf, Dynamic::f, Dynamic::f},
          Case{std::nullopt, Dynamic::ppp, Dynamic::ppp}})
        EXPECT_EQ(DynamicChoices::clicked(c.current, c.key), c.applied);
    EXPECT_EQ(DynamicChoices::helpText(Dynamic::pp), QString::fromUtf8("pp — pianissimo"));
    EXPECT_EQ(DynamicChoices::fullName(Dynamic::fff), "fortississimo");
}

TEST(TechniqueChoicesTest, KeysSwitchTheirOwnTechnique)
{
    const PlayingTechniques current = PlayingTechniques::vibrato | PlayingTechniques::slap;
    // Tells which way a click would go: slap is already in the set, so its key switches off; pop
    // is not, so its key switches on.
    EXPECT_FALSE(TechniqueChoices::switchesOn(current, PlayingTechniques::slap));
    EXPECT_TRUE(TechniqueChoices::switchesOn(current, PlayingTechniques::pop));
    EXPECT_EQ(TechniqueChoices::markLabel(PlayingTechniques::artificialHarmonic), "A.H.");
    // An empty text, not a failure, stands for a technique without a written mark.
    EXPECT_EQ(TechniqueChoices::markLabel(PlayingTechniques::ghost), "");
    EXPECT_EQ(TechniqueChoices::localizedName(PlayingTechniques::palmMute), QStringLiteral("Palm mute"));
    // Two techniques together have no common name, so a combined value gives an empty text.
    EXPECT_TRUE(TechniqueChoices::localizedName(current).isEmpty());
    // Walks the whole set, so that a technique added later without a name key fails here.
    for (PlayingTechniques technique : PlayingTechniques::all())
        EXPECT_FALSE(TechniqueChoices::nameKey(technique).empty());
}

TEST(TechniqueChoicesTest, VibratoWaveHasAFixedShape)
{
    struct Case {
        double width;
        int halfWaves;
        double endX;
    };
    // The expected ends fit a wave that starts at x 6 with half waves 2.5 wide: 2 of them end at
    // 11, 6 at 21 and 8 at 26. The wave is not stretched to the width; more room adds half waves,
    // two at a time in these cases. At 17 there is no wave at all.
    for (const Case& c : {Case{17, 0, 0}, Case{18, 2, 11}, Case{28.5, 6, 21}, Case{34, 8, 26}}) {
        const QPainterPath wave = TechniqueChoices::vibratoWave(c.width, 34);
        // One move, then three elements per quadratic curve.
        const int curves = wave.isEmpty() ? 0 : (wave.elementCount() - 1) / 3;
        EXPECT_EQ(curves, c.halfWaves) << c.width;
        // A path without curves has no end or peaks to measure, and dividing by the count would
        // fail.
        if (curves > 0) {
            EXPECT_DOUBLE_EQ(wave.currentPosition().x(), c.endX) << c.width;
            // A quadratic bulge with its control 4.4 away peaks halfway there; the first goes up.
            EXPECT_NEAR(wave.pointAtPercent(0.5 / curves).y(), 17 - 2.2, 0.05) << c.width;
            // The curves are equally long, so the middle of the second lies at 1.5 of their
            // number. It hangs below the centre line at 17, half the height of 34, since y grows
            // downwards.
            EXPECT_NEAR(wave.pointAtPercent(1.5 / curves).y(), 17 + 2.2, 0.05) << c.width;
        }
    }
}

} // namespace
} // namespace qv
