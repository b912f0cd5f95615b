/*
 * Checks the conversion between a stored level and a knob position, the storing of levels in
 * SectionDrums, and the rule that decides whether an instrument's card counts as tuned.
 */
#include "BackingEditor/SectionSound.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SectionSoundTest, LevelsAndKnobPositionsTurnIntoEachOther)
{
    // The knob spans 24 dB with 0 dB at its centre, so position is level / 24 + 0.5: 5 gives about
    // 0.708 and 12 gives 1. The result is not clamped, as -30 gives -0.75, but -100 is a special
    // case placed at 0.
    const struct {
        std::optional<double> level;
        double position;
    } stored[] = {{std::nullopt, 0.5}, {-100, 0}, {-30, -0.75}, {5, 5.0 / 24 + 0.5}, {-12, 0}, {12, 1}};
    for (const auto& c : stored)
        EXPECT_DOUBLE_EQ(sectionsound::positionOfLevel(c.level), c.position) << c.level.value_or(0);

    // Position 0 and below read as -100, not -12, so the two directions are not exact inverses
    // there. Elsewhere the level is a whole number with halves rounded away from zero: 0.5625 is
    // 1.5 dB and becomes 2, 0.4375 becomes -2.
    const std::pair<double, double> dragged[] = {{0, -100},   {-0.1, -100}, {0.52, 0},
                                                 {0.5625, 2}, {0.4375, -2}, {1, 12}};
    for (const auto& [position, level] : dragged)
        EXPECT_EQ(sectionsound::levelOfPosition(position), level) << position;
}

TEST(SectionSoundTest, ALevelOfZeroIsStoredAsNone)
{
    // setLevel returns whether anything changed. The calls build on one object, so their order
    // matters: the final 0 removes the only entry, and the map must go with it for isDefault to
    // hold.
    SectionDrums drums;
    EXPECT_FALSE(sectionsound::setLevel(drums, 0, SectionInstrument::keys)) << "absent is 0 dB already";
    EXPECT_TRUE(sectionsound::setLevel(drums, -100, SectionInstrument::keys));
    EXPECT_EQ(drums.levels->at("keys"), -100);
    EXPECT_FALSE(sectionsound::setLevel(drums, -100, SectionInstrument::keys));
    EXPECT_TRUE(sectionsound::setLevel(drums, 0, SectionInstrument::keys));
    EXPECT_FALSE(drums.levels);
    EXPECT_TRUE(drums.isDefault());
}

TEST(SectionSoundTest, ACardIsTunedBySettingsBeyondItsPart)
{
    // A part, another instrument's play and switched-off drums leave a card untuned, while
    // switching the guitar drive off does tune it.
    const struct {
        const char* name;
        void (*set)(SectionDrums&);
        SectionInstrument instrument;
        bool tuned;
    } cases[] = {
        {"nothing", [](SectionDrums&) {}, SectionInstrument::keys, false},
        {"a part alone", [](SectionDrums& d) { d.setPart(SectionPart::soft, SectionInstrument::keys); },
         SectionInstrument::keys, false},
        {"a level", [](SectionDrums& d) { d.setLevel(3, SectionInstrument::keys); }, SectionInstrument::keys,
         true},
        {"a play", [](SectionDrums& d) { d.setPlay("arpeggio", SectionInstrument::keys); },
         SectionInstrument::keys, true},
        {"another's play", [](SectionDrums& d) { d.setPlay("arpeggio", SectionInstrument::guitar); },
         SectionInstrument::keys, false},
        {"guitar drive off", [](SectionDrums& d) { d.drive = false; }, SectionInstrument::guitar, true},
        {"crash", [](SectionDrums& d) { d.crash = true; }, SectionInstrument::drums, true},
        {"half time", [](SectionDrums& d) { d.feel = DrumFeel::half; }, SectionInstrument::drums, true},
        {"drums off", [](SectionDrums& d) { d.feel = DrumFeel::off; }, SectionInstrument::drums, false},
        {"brass formation", [](SectionDrums& d) { d.formation = "duo"; }, SectionInstrument::brass, true},
    };
    for (const auto& c : cases) {
        SectionDrums drums;
        c.set(drums);
        EXPECT_EQ(sectionsound::isTuned(drums, c.instrument), c.tuned) << c.name;
    }
}

} // namespace
} // namespace qv
