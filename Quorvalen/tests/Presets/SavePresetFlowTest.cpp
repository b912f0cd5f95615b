/*
 * Saves presets by name through SavePresetFlow, on the manager, engine and dialogs of the
 * PresetTest fixture, then reads the result back from the manager. The saved name is trimmed, a
 * blank one stores nothing, and a name that a user preset already has in any case is replaced
 * after a yes from the dialogs. The static helpers are tried without the fixture.
 */
#include "PresetFixture.h"

#include "Presets/SavePresetFlow.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class SavePresetFlowTest : public PresetTest {
protected:
    SavePresetFlow flow{*manager, engine, dialogs};
};

TEST_F(SavePresetFlowTest, StoresTheTrimmedNameAndAFactoryNameWithoutAsking)
{
    EXPECT_FALSE(flow.save(" \t "));
    EXPECT_EQ(flow.save("  Warm\t")->name, "Warm");
    const std::optional<Preset> likeFactory =
        flow.save(QString::fromStdString(factoryPresets().front().name));
    ASSERT_TRUE(likeFactory);
    // A clash with a factory name asks nothing: the new preset is stored beside Warm, which makes
    // two.
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_EQ(manager->userPresets().size(), 2u);
    relaunch();
    EXPECT_TRUE(manager->currentPreset()->isFactory) << "the factory preset of that name wins";
    EXPECT_EQ(manager->currentPreset()->name, likeFactory->name);
}

TEST_F(SavePresetFlowTest, ANameInOtherCaseReplacesInPlaceOnlyAfterConfirmation)
{
    const Preset warm = *flow.save("Warm");
    flow.save("Other");
    engine.setEffectEnabled("Fuzz", true);
    // One answer goes to each question: the first save is refused and returns nothing, the second
    // replaces.
    dialogs.confirmAnswers = {false, true};
    EXPECT_FALSE(flow.save(" warm "));
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    EXPECT_TRUE(dialogs.confirmations[0].contains(
        localizedFormat("presets.overwrite.message", {std::string(" warm ")})));
    EXPECT_EQ(manager->userPresets()[0].name, "Warm");
    const Preset replaced = *flow.save("warm");
    EXPECT_EQ(replaced.id, warm.id);
    EXPECT_EQ(replaced.createdAt, warm.createdAt);
    EXPECT_EQ(manager->userPresets()[0].name, "warm");
    EXPECT_EQ(manager->userPresets().size(), 2u);
}

TEST(SavePresetPreview, ShortNamesFollowTheFixedOrderNotTheChain)
{
    // The chain runs Delay, Chorus, Noise Gate; the disabled EQ drops out and the rest come back
    // reordered.
    const std::vector<EffectState> effects{
        {"Delay", true, {}}, {"Chorus", true, {}}, {"Noise Gate", true, {}}, {"EQ", false, {}}};
    EXPECT_EQ(SavePresetFlow::enabledEffectNames(effects),
              (std::vector<std::string>{"Gate", "Chorus", "Delay"}));
    // Trimming takes the no-break space and the space in front but leaves the line break at the
    // end.
    EXPECT_EQ(SavePresetFlow::trimmedName(QString::fromUtf8("\u00a0 Line\n")), QString("Line\n"));
}

} // namespace
} // namespace qv::test
