/*
 * Checks how the preset manager stores, restores, applies and edits presets, with real JSON
 * passing through the defaults store. The usual pattern is to change the list or a stored key,
 * call relaunch() so that a new manager reads the store, and look at the current preset and the
 * user list. Other tests apply presets to the offline engine and compare its controls, rack and
 * chain. Saving also makes a preset current, which several expectations here depend on.
 */
#include "PresetFixture.h"

#include "Presets/EffectParameters.h"

#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenModels/Effects/FactoryPresets.h"
#include "QuorvalenModels/Effects/PresetJson.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace qv::test {
namespace {

// The values differ from one another so that a mixed-up parameter shows. Tests index effects[0]
// and expect "Chorus" there with "rate" and "depth", so keep that entry first.
Preset userPreset(const std::string& name)
{
    Preset preset;
    preset.name = name;
    preset.ampGain = 0.8f;
    preset.effects = {{"Chorus", true, {{"rate", 1.5f}, {"depth", 0.6f}, {"mix", 0.4f}}}};
    return preset;
}

TEST_F(PresetTest, FirstLaunchMakesPracticeCleanCurrentAndAStoredCleanRestoresIt)
{
    ASSERT_TRUE(manager->currentPreset());
    EXPECT_EQ(manager->currentPreset()->name, "Practice Clean");
    EXPECT_TRUE(manager->currentPreset()->isFactory);
    // The key is written straight into the store, past the manager, and takes effect when
    // relaunch() builds a new manager. A stored name that matches no preset must still end with a
    // current preset, not with none.
    defaults->setText(PresetManager::lastPresetKey, "Clean");
    relaunch();
    EXPECT_EQ(manager->currentPreset()->name, "Practice Clean");
    defaults->setText(PresetManager::lastPresetKey, "Nothing of that name");
    relaunch();
    EXPECT_EQ(manager->currentPreset()->name, "Practice Clean");
}

TEST_F(PresetTest, TheLastPresetComesBackByNameAndAFactoryOneWinsItsName)
{
    const Preset mine = userPreset("Late Night");
    // Saving puts the preset into the stored list and applying records its name as the last one.
    // The next launch needs both: the name to look for and a record to find under it.
    manager->save(mine);
    manager->apply(mine);
    relaunch();
    ASSERT_TRUE(manager->currentPreset());
    EXPECT_EQ(manager->currentPreset()->id, mine.id);

    const Preset namesake = userPreset("Practice Clean");
    manager->save(namesake);
    manager->apply(namesake);
    // What is stored is the bare name, with no id. With a user preset and a factory preset both
    // called "Practice Clean", the lookup after relaunch() must therefore choose, and the factory
    // one is expected.
    EXPECT_EQ(defaults->text(PresetManager::lastPresetKey), "Practice Clean");
    relaunch();
    ASSERT_TRUE(manager->currentPreset());
    EXPECT_TRUE(manager->currentPreset()->isFactory);
    EXPECT_EQ(manager->currentPreset()->name, "Practice Clean");
}

TEST_F(PresetTest, OneUndecodableRecordKeepsTheOthersAndIsKeptAside)
{
    const Preset good = userPreset("Good");
    nlohmann::json broken = toJson(userPreset("Broken"), PresetDateForm::secondsSince2001);
    // Starting from a valid record and dropping one field makes the missing "ampGain" the sole
    // reason the record cannot be decoded.
    broken.erase("ampGain");
    defaults->setValue(PresetManager::userPresetsKey,
                       nlohmann::json::array({toJson(good, PresetDateForm::secondsSince2001), broken}));
    relaunch();
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->userPresets()[0].name, "Good");
    // This save rewrites the user list from the decoded presets, which no longer include the
    // broken record. The backup must still hold that record unchanged afterwards.
    manager->save(userPreset("Later"));
    const auto kept = defaults->value(PresetManager::backupKey);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, nlohmann::json::array({broken}));

    // Here the whole value is unusable, not one record in it. It joins the backup as one more
    // entry: the broken record from before plus this string gives a size of 2, so earlier backups
    // are not overwritten.
    defaults->setValue(PresetManager::userPresetsKey, "not a list");
    relaunch();
    EXPECT_TRUE(manager->userPresets().empty());
    EXPECT_EQ(defaults->value(PresetManager::backupKey)->size(), 2u);
}

TEST_F(PresetTest, ANonFiniteValueIsNeverWrittenSoTheListStaysReadable)
{
    Preset preset = userPreset("Odd");
    // The two cases recover differently after the reload. The amplifier field comes back as 0.5,
    // while the effect parameter is missing from its map and its finite neighbour "rate" survives.
    preset.ampBass = NAN;
    preset.effects[0].parameters["depth"] = INFINITY;
    manager->save(preset);
    relaunch();
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->userPresets()[0].ampBass, 0.5f);
    EXPECT_FALSE(manager->userPresets()[0].effects[0].parameters.contains("depth"));
    EXPECT_TRUE(manager->userPresets()[0].effects[0].parameters.contains("rate"));
}

TEST_F(PresetTest, AFailedSaveIsReportedAndKeepsTheUnsavedChangesMark)
{
    QSignalSpy failures(manager.get(), &PresetManager::saveFailed);
    // Applying an effect list by itself marks the sound as changed, which gives the failed save
    // below a mark that it must not clear.
    manager->applyEffects({}, engine);
    ASSERT_TRUE(manager->hasUnsavedChanges());
    // The name alone is as long as the largest permitted file, so the JSON around it is bound to
    // push the store over the limit.
    Preset huge = userPreset(std::string(DefaultsStore::maximumFileSize, 'x'));
    EXPECT_FALSE(manager->save(huge));
    EXPECT_EQ(failures.count(), 1);
    EXPECT_TRUE(manager->hasUnsavedChanges());
    EXPECT_TRUE(manager->userPresets().empty());
    // A failed save must not make its preset current either, so the one from the first launch
    // stays. The small preset then shows that the manager still saves after a failure and clears
    // the mark.
    EXPECT_EQ(manager->currentPreset()->name, "Practice Clean");

    EXPECT_TRUE(manager->save(userPreset("Small")));
    EXPECT_FALSE(manager->hasUnsavedChanges());
}

TEST_F(PresetTest, ApplyPutsEveryPartOfAPresetOntoTheEngineAndCaptureReadsItBack)
{
    Preset preset = userPreset("Round");
    preset.ampModel = "SVT Classic";
    preset.ampDrive = 1.7f; // beyond the knob: passed on as stored
    preset.cabEnabled = false;
    preset.cabType = std::string(rawValue(CabType::di));
    // This pedal is listed but switched off. It must still appear on the board and have its
    // parameter set: the stored 255 becomes 0.5 in the rack, so stored and rack values are on
    // different scales.
    preset.effects.push_back({"Plasma", false, {{"frequency", 255.0f}}});
    preset.chain = std::vector<std::string>{"EQ", "Compressor"};
    manager->apply(preset);

    EXPECT_EQ(engine.ampControls().model, *ampModelFromStored("SVT Classic"));
    EXPECT_EQ(engine.ampControls().drive, 1.7f);
    EXPECT_EQ(engine.ampControls().cabType, CabType::di);
    EXPECT_TRUE(engine.isEffectEnabled("Chorus"));
    EXPECT_TRUE(engine.isEffectEnabled("Compressor")) << "left on by the reset";
    EXPECT_EQ(engine.rack().plasma.frequency.load(), 0.5f);
    // The preset names two chain entries, while the engine keeps a normalised order. The
    // expectation goes through the same normalising function instead of comparing with the short
    // list.
    EXPECT_EQ(engine.chainOrder(), PedalChain::normalizedOrder(preset.chain));
    EXPECT_EQ(board->ids(), (std::set<std::string>{"Chorus", "Plasma"}));
    EXPECT_FALSE(manager->hasUnsavedChanges());

    const Preset capturedPreset = manager->capturePreset("Again");
    EXPECT_EQ(capturedPreset.ampDrive, 1.7f);
    EXPECT_FALSE(capturedPreset.cabEnabled);
    EXPECT_EQ(capturedPreset.chain, engine.chainOrder());
    EXPECT_FALSE(capturedPreset.plugins);
    const auto chorus = std::find_if(capturedPreset.effects.begin(), capturedPreset.effects.end(),
                                     [](const auto& e) { return e.name == "Chorus"; });
    ASSERT_NE(chorus, capturedPreset.effects.end());
    EXPECT_FLOAT_EQ(chorus->parameters.at("rate"), 1.5f);

    // A preset without a chain puts the engine back to the default order, and capturing that order
    // gives no chain again, so the default is not written out as an explicit list.
    manager->apply(Preset{});
    EXPECT_FALSE(manager->capturePreset("Default").chain);
}

// A factory preset holds no chain and no plug-ins, and sets only the pedals it lists: the default order
// and an empty plug-in list reach the engine, the equaliser stays on as the reset leaves it, with its
// own settings, and so does the compressor where a preset does not list it. A parameter a preset
// leaves out of a pedal it lists goes back to the pedal's preset value.
TEST_F(PresetTest, EveryFactoryPresetSetsOnlyWhatItListsOnTopOfTheReset)
{
    for (const Preset& factory : factoryPresets()) {
        // Each pass first puts the engine into a state no factory preset should inherit or reset
        // wrongly: a foreign order, a leftover plug-in and unusual pedal values. Doing this inside
        // the loop keeps one preset's result from hiding a fault in the next.
        engine.setChainOrder({"EQ", "Compressor", "@cab", "@amp"});
        engine.storePresetPlugins({PluginState{1635083896u, 1, 2, "Left over", false, std::nullopt, ""}},
                                  true, std::nullopt);
        engine.rack().eq.lowGain = 5.0f;
        engine.rack().compressor.threshold = -33.0f;
        engine.rack().tape.hiss = 0.7f;
        engine.rack().envelopeFilter.direction = -1.0f;
        manager->apply(factory);

        EXPECT_EQ(engine.chainOrder(), PedalChain::defaultOrderList()) << factory.name;
        EXPECT_TRUE(engine.presetPlugins.empty()) << factory.name;
        EXPECT_TRUE(engine.isEffectEnabled("EQ")) << factory.name;
        EXPECT_EQ(engine.rack().eq.lowGain.load(), 5.0f) << factory.name;
        EXPECT_TRUE(engine.isEffectEnabled("Compressor")) << factory.name;
        std::set<std::string> listed;
        for (const EffectState& effect : factory.effects) {
            listed.insert(effect.name);
            EXPECT_TRUE(engine.isEffectEnabled(effect.name)) << factory.name << " " << effect.name;
        }
        EXPECT_EQ(board->ids(), listed) << factory.name;
        // The threshold is compared just for presets that do not list the compressor; one that
        // lists it brings its own settings.
        if (!listed.contains("Compressor")) {
            EXPECT_EQ(engine.rack().compressor.threshold.load(), -33.0f) << factory.name;
        }
    }
    manager->apply(factoryPreset(FactoryPreset::loFi));
    EXPECT_EQ(engine.rack().tape.hiss.load(), 0.0f);
    manager->apply(factoryPreset(FactoryPreset::funk));
    EXPECT_EQ(engine.rack().envelopeFilter.direction.load(), 1.0f);
}

TEST_F(PresetTest, SaveDeleteRenameAndDuplicateKeepTheListInOrder)
{
    const Preset a = userPreset("A"), b = userPreset("B");
    manager->save(a);
    manager->save(b);
    // The copy keeps the id of "A", so saving replaces that entry where it stands: the list stays
    // at two and index 0 now holds 0.1.
    Preset changed = a;
    changed.ampGain = 0.1f;
    manager->save(changed);
    ASSERT_EQ(manager->userPresets().size(), 2u);
    EXPECT_EQ(manager->userPresets()[0].ampGain, 0.1f);

    manager->rename(a, "Renamed");
    EXPECT_EQ(manager->currentPreset()->name, "Renamed");
    // Factory presets cannot be renamed through the manager. The current name is still "Renamed"
    // when it is checked further down.
    manager->rename(factoryPresets().front(), "Nope");
    const Preset copy = manager->duplicate(b);
    EXPECT_NE(copy.id, b.id);
    EXPECT_FALSE(copy.isFactory);
    EXPECT_EQ(copy.ampGain, b.ampGain);

    // The removed preset is not the current one, so the current one stays. The next removal passes
    // a copy still named "A" although the stored entry is now "Renamed", so the match has to be by
    // id. Of the three entries just the duplicate is left for the relaunch.
    manager->remove(b);
    EXPECT_EQ(manager->currentPreset()->name, "Renamed");
    manager->remove(changed);
    EXPECT_FALSE(manager->currentPreset());
    relaunch();
    ASSERT_EQ(manager->userPresets().size(), 1u);
    EXPECT_EQ(manager->userPresets()[0].id, copy.id);
}

} // namespace
} // namespace qv::test
