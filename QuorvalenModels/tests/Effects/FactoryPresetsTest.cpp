/*
 * Checks the built-in presets, first as a group for the rules they share, then by a few exact
 * values. Presets refer to amps and cabinets by stored name, so a misspelling would compile and
 * show up only in the lookups here.
 */
#include "QuorvalenModels/Effects/FactoryPresets.h"
#include "QuorvalenModels/Effects/AmpModel.h"
#include "QuorvalenModels/Effects/CabType.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FactoryPresetsTest, EightNamedPresetsInMenuOrder)
{
    std::vector<std::string> names;
    for (const Preset& p : factoryPresets()) {
        names.push_back(p.name);
        EXPECT_TRUE(p.isFactory);
        EXPECT_TRUE(p.cabEnabled);
        EXPECT_FALSE(p.plugins);
        EXPECT_FALSE(p.chain);
        EXPECT_FALSE(p.pluginsBeforeBuiltIn);
        // The strict lookup is used, so a preset must carry the current name; an older one would
        // fail.
        EXPECT_TRUE(ampModelFromRawValue(p.ampModel)) << p.name;
        EXPECT_TRUE(cabTypeFromRawValue(p.cabType)) << p.name;
        for (const EffectState& e : p.effects) {
            EXPECT_TRUE(e.enabled);
            EXPECT_NE(e.name, "EQ");
        }
        // The amp controls are fractions, from 0 to 1 inclusive.
        for (float control :
             {p.ampGain, p.ampBass, p.ampMid, p.ampTreble, p.ampDrive, p.ampMaster, p.ampBlend}) {
            EXPECT_GE(control, 0.0f);
            EXPECT_LE(control, 1.0f);
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Practice Clean", "Warm", "Rock", "Funk", "Dub", "Metal",
                                               "Synthwave", "Lo-Fi"}));
    // Comparing addresses shows that lookup by enumerator returns the list's own element, and that
    // the enumerator matches its place in the menu.
    EXPECT_EQ(&factoryPreset(FactoryPreset::loFi), &factoryPresets()[7]);
}

TEST(FactoryPresetsTest, SpotValues)
{
    const Preset& metal = factoryPreset(FactoryPreset::metal);
    EXPECT_EQ(metal.ampModel, "Obsidian");
    EXPECT_EQ(metal.ampBlend, 0.85f);
    ASSERT_EQ(metal.effects.size(), 3u);
    EXPECT_EQ(metal.effects[0].name, "Noise Gate");
    // Looking up with at throws when the key is missing, so this also proves that the parameter is
    // present. That matters for the hiss below, whose stored value is zero.
    EXPECT_EQ(metal.effects[0].parameters.at("threshold"), -40.0f);
    const Preset& funk = factoryPreset(FactoryPreset::funk);
    EXPECT_EQ(funk.effects[1].name, "Envelope Filter");
    EXPECT_FALSE(funk.effects[1].parameters.contains("direction"));
    const Preset& loFi = factoryPreset(FactoryPreset::loFi);
    EXPECT_EQ(loFi.effects[0].parameters.at("hiss"), 0.0f);
    EXPECT_EQ(loFi.cabType, "1×12 Bright");
    EXPECT_EQ(factoryPreset(FactoryPreset::practiceClean).effects[0].parameters.at("attack"), 0.015f);
}

} // namespace
} // namespace qv
