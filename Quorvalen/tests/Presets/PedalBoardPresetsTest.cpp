/*
 * Tests the set of pedals shown on the board and the list of saved boards, against an engine
 * without audio. The board keeps pedal ids, while a saved board holds effects and, where it
 * differs from the default, a chain order. Both write to the defaults store, so the tests count
 * signals for writes and refusals and use relaunch() to see what was kept. Several tests save or
 * apply a board first, since being modified is judged against the current one.
 */
#include "PresetFixture.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST_F(PresetTest, TheBoardStoresItsPedalsSortedAndWritesOnlyWhenTheyChange)
{
    QSignalSpy writes(defaults.get(), &DefaultsStore::changed);
    QSignalSpy changes(board.get(), &PedalBoard::idsChanged);
    for (const char* id : {"Tremolo", "Boost", "Fuzz"})
        board->add(id);
    // The ids come back in sorted order, not in the order they were added.
    EXPECT_EQ(defaults->textList(PedalBoard::key), (std::vector<std::string>{"Boost", "Fuzz", "Tremolo"}));
    writes.clear();
    changes.clear();
    // Neither a pedal that is already there nor an equal set may cause a write or a signal.
    board->add("Fuzz");
    board->replaceIDs({"Boost", "Fuzz", "Tremolo"});
    EXPECT_EQ(writes.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    board->replaceIDs({"Wah"});
    EXPECT_EQ(changes.count(), 1);
    relaunch();
    EXPECT_EQ(board->ids(), std::set<std::string>{"Wah"});

    // The first value is a string instead of a list, the second a list with a number in it. The
    // second is dropped as a whole: "Wah" is not rescued from it.
    for (const nlohmann::json& stored : {nlohmann::json("Wah"), nlohmann::json::array({"Wah", 3})}) {
        defaults->setValue(PedalBoard::key, stored);
        relaunch();
        EXPECT_TRUE(board->ids().empty()) << stored.dump();
    }
}

TEST_F(PresetTest, ABoardTheStoreRefusesIsReported)
{
    QSignalSpy failures(board.get(), &PedalBoard::saveFailed);
    // An id as long as the largest file allowed leaves no room for the JSON around it, so the
    // store has to refuse it.
    board->add(std::string(DefaultsStore::maximumFileSize, 'x'));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].toString(), localized("presets.error.pedalsSaveFailed"));
}

TEST(PedalBoardIds, APresetShowsThePedalsItSwitchesOnOrCarriesParametersFor)
{
    // Boost counts because it is on, Delay because it has parameters although it is off, Wah for
    // both reasons. Fuzz has neither and is left out.
    const std::vector<EffectState> effects{{"Boost", true, {}},
                                           {"Delay", false, {{"mix", 0.4f}}},
                                           {"Fuzz", false, {}},
                                           {"Wah", true, {{"q", 2.0f}}}};
    EXPECT_EQ(PedalBoard::idsForEffects(effects), (std::set<std::string>{"Boost", "Delay", "Wah"}));
}

TEST_F(PresetTest, SavedBoardsGetUniqueNamesAndSurviveALaunch)
{
    const PedalBoardPreset first = boardPresets->saveNew("  Clean  ");
    EXPECT_EQ(first.name, "Clean");
    EXPECT_FALSE(first.chain) << "the default order is not stored";
    // Names are compared without regard to case: "clean" meets "Clean" and gets the suffix, then
    // "CLEAN COPY" meets "clean copy" and gets it again.
    EXPECT_EQ(boardPresets->saveNew("clean").name, "clean copy");
    EXPECT_EQ(boardPresets->saveNew("CLEAN COPY").name, "CLEAN COPY copy");
    EXPECT_EQ(boardPresets->saveNew("").name, "My board");

    // A board does not clash with its own name, so a change of case passes. "My Board" does clash,
    // with the fourth board, "My board".
    boardPresets->rename(first.id, "CLEAN");
    EXPECT_EQ(boardPresets->presets()[0].name, "CLEAN");
    boardPresets->rename(first.id, "My Board");
    EXPECT_EQ(boardPresets->presets()[0].name, "My Board copy");

    relaunch();
    ASSERT_EQ(boardPresets->presets().size(), 4u);
    EXPECT_EQ(boardPresets->current()->name, "My board");
}

TEST_F(PresetTest, ABoardListTheStoreRefusesIsReported)
{
    QSignalSpy failures(boardPresets.get(), &PedalBoardPresets::saveFailed);
    boardPresets->saveNew("Small");
    EXPECT_EQ(failures.count(), 0);
    boardPresets->saveNew(std::string(DefaultsStore::maximumFileSize, 'x'));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_FALSE(failures[0][0].toString().isEmpty());
}

TEST_F(PresetTest, TheBoardIsModifiedOnlyByEffectsAndBuiltInOrder)
{
    EXPECT_FALSE(boardPresets->isModified());
    board->add("Delay");
    engine.setEffectEnabled("Delay", true);
    boardPresets->saveNew("Echo");
    EXPECT_FALSE(boardPresets->isModified());

    std::vector<std::string> withPlugin = engine.chainOrder();
    // A plug-in's entry in the chain is no part of the board, so inserting one does not count as a
    // change.
    withPlugin.insert(withPlugin.begin(), "@plugin:x");
    engine.setChainOrder(withPlugin);
    EXPECT_FALSE(boardPresets->isModified());

    auto& delay = engine.rack().delay;
    // A step of 0.001 in one parameter is enough to count, and updateCurrent() then takes the new
    // value into the saved board.
    delay.time = delay.time + 0.001f;
    EXPECT_TRUE(boardPresets->isModified());
    boardPresets->updateCurrent();
    EXPECT_FALSE(boardPresets->isModified());

    std::vector<std::string> moved = PedalChain::defaultOrderList();
    std::swap(moved[0], moved[1]);
    engine.setChainOrder(moved);
    EXPECT_TRUE(boardPresets->isModified());
}

// A file or an older version may store a board's effects in any order; the board
// captures them in its own, which is no change.
TEST_F(PresetTest, StoredEffectsInAnotherOrderThanTheCaptureAreNoChange)
{
    for (const char* id : {"Delay", "Reverb", "Compressor"}) {
        board->add(id);
        engine.setEffectEnabled(id, true);
    }
    PedalBoardPreset reversed = boardPresets->saveNew("Space");
    ASSERT_GE(reversed.effects.size(), 3u);
    std::reverse(reversed.effects.begin(), reversed.effects.end());
    // With its old id the import would be recognised as the stored board and nothing would be
    // added.
    reversed.id = Uuid::random();
    boardPresets->apply(boardPresets->insertImported(reversed));
    // Makes sure that the two lists really start differently; otherwise the check after it would
    // prove nothing.
    ASSERT_NE(boardPresets->current()->effects.front().name,
              boardPresets->captureBoardEffects().front().name);
    EXPECT_FALSE(boardPresets->isModified());
}

TEST_F(PresetTest, ApplyingABoardSetsEngineAndBoardAndAnAmplifierPresetClearsIt)
{
    // Names the two effects that a reset leaves on, both switched off and without parameters, so
    // the board must end up with no pedals at all.
    const PedalBoardPreset empty{Uuid::random(),
                                 "Empty",
                                 presetTimestampNow(),
                                 {{"Compressor", false, {}}, {"EQ", false, {}}},
                                 std::nullopt};
    board->add("Fuzz");
    boardPresets->apply(empty);
    EXPECT_TRUE(board->ids().empty());
    EXPECT_FALSE(engine.isEffectEnabled("Compressor"));
    EXPECT_TRUE(manager->hasUnsavedChanges());
    EXPECT_EQ(boardPresets->currentID(), empty.id);

    manager->apply(*manager->currentPreset());
    EXPECT_FALSE(boardPresets->currentID());
    relaunch();
    EXPECT_FALSE(boardPresets->currentID());
}

TEST_F(PresetTest, ImportingAnIdenticalBoardAddsNothingAndAChangedOneAddsACopy)
{
    const PedalBoardPreset saved = boardPresets->saveNew("Live");
    PedalBoardPreset same = saved;
    std::reverse(same.effects.begin(), same.effects.end());
    // The saved board has no chain because its order is the default. Spelling that order out means
    // the same, so the import still counts as identical.
    same.chain = PedalChain::defaultOrderList();
    EXPECT_EQ(boardPresets->insertImported(same), saved);
    EXPECT_EQ(boardPresets->presets().size(), 1u);

    PedalBoardPreset changed = saved;
    changed.effects.push_back({"Fuzz", true, {}});
    const PedalBoardPreset copy = boardPresets->insertImported(changed);
    // The same id with other content becomes a separate board with its own id and name, and the
    // current board does not move to it.
    EXPECT_NE(copy.id, saved.id);
    EXPECT_EQ(copy.name, "Live copy");
    EXPECT_EQ(boardPresets->currentID(), saved.id);

    // Removing the current board leaves none current, even though the copy is still in the list.
    boardPresets->remove(saved.id);
    EXPECT_FALSE(boardPresets->currentID());
    EXPECT_EQ(boardPresets->presets().size(), 1u);
}

} // namespace
} // namespace qv::test
