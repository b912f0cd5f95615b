/*
 * Checks the controller between the scales tab and the player: the stored chord block mode, the
 * notes of a scale run, when playback starts and stops, and when a review is asked for.
 * storeWith() has to come first in a test, as it builds the store, the app state and the
 * controller on it. The player and the review requester belong to the fixture, so their records
 * run on across rebuilds. Playback is observed through the fake player's call log and its clock.
 */
#include "Scales/ScalesController.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Review/ReviewRequester.h"
#include "Scales/FakeScalesPlayer.h"
#include "Shell/State/AppState.h"
#include "TestSupport/TemporaryFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

class ScalesControllerTest : public test::TemporaryFolderTest {
protected:
    // Starts afresh with just the given values stored; references and pointers to the previous
    // store, app or controller are dead afterwards.
    DefaultsStore& storeWith(const std::map<std::string, nlohmann::json>& values)
    {
        // Torn down in reverse of how they were built, so nothing outlives an object it was given
        // by reference.
        controller.reset();
        app.reset();
        store.reset();
        // The file is removed after the old store is gone and before the new one opens the same
        // path, so values of an earlier case cannot carry over.
        std::filesystem::remove(folder / "defaults.json");
        store = std::make_unique<DefaultsStore>(QString::fromStdString((folder / "defaults.json").string()));
        // The values go in before the app state and the controller are made, so both start from
        // them.
        for (const auto& [key, value] : values)
            store->setValue(key, value);
        app = std::make_unique<AppState>(*store);
        controller = std::make_unique<ScalesController>(*app, *store, player, review);
        return *store;
    }

    // Declared before the controller and so destroyed after it, which matters because the
    // controller works on references to both.
    test::FakeScalesPlayer player;
    ReviewRequester review;
    std::unique_ptr<DefaultsStore> store;
    std::unique_ptr<AppState> app;
    std::unique_ptr<ScalesController> controller;
};

TEST_F(ScalesControllerTest, TheChordBlockModeComesFromItsKeyElseFromTheTriadsFlag)
{
    struct Case {
        std::map<std::string, nlohmann::json> stored;
        ChordBlockMode mode;
    };
    // A recognised mode wins over the flag. "Circle" with a capital is not recognised, so the flag
    // decides and gives triads; the number 3 is not text and no flag is set, so the scale mode
    // remains.
    const Case cases[] = {
        {{}, ChordBlockMode::scale},
        {{{"Quorvalen.scales.chordsMode", "circle"}, {"Quorvalen.scales.showTriads", true}},
         ChordBlockMode::circle},
        {{{"Quorvalen.scales.chordsMode", "arpeggios"}}, ChordBlockMode::arpeggios},
        {{{"Quorvalen.scales.chordsMode", "Circle"}, {"Quorvalen.scales.showTriads", true}},
         ChordBlockMode::triads},
        {{{"Quorvalen.scales.showTriads", true}}, ChordBlockMode::triads},
        {{{"Quorvalen.scales.chordsMode", 3}}, ChordBlockMode::scale},
    };
    for (const Case& c : cases) {
        storeWith(c.stored);
        EXPECT_EQ(controller->chordsMode(), c.mode) << nlohmann::json(c.stored).dump();
    }
}

TEST_F(ScalesControllerTest, ChangingTheModeWritesBothKeysAndLeavingScaleClearsTheDegree)
{
    // Starts in the triads mode, so that going to the scale mode is a real change.
    storeWith({{"Quorvalen.scales.showTriads", true}});
    // Watches this controller only; the one made by the later storeWith() is not counted.
    QSignalSpy changes(controller.get(), &ScalesController::chordsModeChanged);
    app->setSelectedDiatonicDegree(2);

    controller->setChordsMode(ChordBlockMode::scale);
    // Going to the scale mode keeps the degree; going from it to arpeggios below clears it.
    EXPECT_EQ(app->selectedDiatonicDegree(), 2);
    EXPECT_EQ(store->text("Quorvalen.scales.chordsMode"), "scale");
    EXPECT_EQ(store->boolean("Quorvalen.scales.showTriads"), false);

    controller->setChordsMode(ChordBlockMode::arpeggios);
    EXPECT_EQ(app->selectedDiatonicDegree(), std::nullopt);
    EXPECT_EQ(store->text("Quorvalen.scales.chordsMode"), "arpeggios");

    controller->setChordsMode(ChordBlockMode::triads);
    EXPECT_EQ(store->boolean("Quorvalen.scales.showTriads"), true);
    // Writing the same mode stores again but is no change.
    store->remove("Quorvalen.scales.chordsMode");
    controller->setChordsMode(ChordBlockMode::triads);
    // The key was removed just before, so finding it again proves that an unchanged mode is still
    // written.
    EXPECT_EQ(store->text("Quorvalen.scales.chordsMode"), "triads");
    // Triads to scale, scale to arpeggios and arpeggios to triads make three; the repeated triads
    // adds none.
    EXPECT_EQ(changes.count(), 3);

    storeWith({});
    // A second controller on the same store shows what was really stored, not what the first one
    // remembers.
    EXPECT_EQ(ScalesController(*app, *store, player, review).chordsMode(), ChordBlockMode::scale);
    controller->setChordsMode(ChordBlockMode::circle);
    EXPECT_EQ(ScalesController(*app, *store, player, review).chordsMode(), ChordBlockMode::circle);
}

TEST_F(ScalesControllerTest, TheScaleIsEveryDistinctInScaleNoteOfTwelveFretsLowestFirst)
{
    storeWith({});
    app->setRootNote(0);
    app->setSelectedScale(*Scale::withID("pentatonicMajor"));
    const auto notes = ScalesController::scaleMidiNotes(*app);
    EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end()));
    // In a sorted list equal notes are neighbours, so finding no equal pair means there are no
    // duplicates.
    EXPECT_EQ(std::adjacent_find(notes.begin(), notes.end()), notes.end());
    EXPECT_EQ(notes.front(), 28);     // E1, open E string
    EXPECT_EQ(notes.back(), 43 + 12); // G3 at fret 12 of the G string
    for (int note : notes)
        EXPECT_TRUE(app->selectedScale().contains(note, 0)) << note;

    app->setSelectedScale(*Scale::withID("chromatic"));
    app->setTuning(Tuning::fiveString());
    // A chromatic scale takes in each semitone from the open B string, 23, to fret 12 of the G
    // string, 55: 55 - 23 + 1 = 33. Notes reachable on several strings count once.
    EXPECT_EQ(ScalesController::scaleMidiNotes(*app).size(), 33u);
}

TEST_F(ScalesControllerTest, PlayingStopsOnASecondPressAndOnAnyChangeOfRootScaleOrTuning)
{
    storeWith({});
    controller->toggleScalePlayback();
    ASSERT_EQ(player.calls.size(), 1u);
    EXPECT_EQ(player.calls[0].action, "playScale");
    EXPECT_TRUE(controller->isScalePlaying());
    player.clock.advance(1.0);
    controller->toggleScalePlayback();
    EXPECT_EQ(player.calls.back().action, "stopScale");
    // The clock started at 0 and was moved by one second, so the stop is stamped 1.0.
    EXPECT_DOUBLE_EQ(player.calls.back().time, 1.0);
    EXPECT_FALSE(controller->isScalePlaying());

    // A change that keeps root, scale and tuning does not stop the scale.
    controller->startScalePlayback();
    app->setShowFingering(false);
    EXPECT_TRUE(controller->isScalePlaying());
    for (const auto& change : std::vector<std::function<void()>>{
             [&] { app->setRootNote(2); }, [&] { app->setSelectedScale(*Scale::withID("dorian")); },
             [&] { app->setTuning(Tuning::dropD()); }}) {
        // The change before has stopped the scale, so each pass starts it again. The count is
        // taken after the start, leaving the stop as the one further call.
        controller->startScalePlayback();
        const auto before = player.calls.size();
        change();
        EXPECT_FALSE(controller->isScalePlaying());
        EXPECT_EQ(player.calls.size(), before + 1);
    }
    // While idle a change asks nothing of the player.
    const auto idle = player.calls.size();
    app->setRootNote(5);
    EXPECT_EQ(player.calls.size(), idle);

    // A run ends by itself after its last beat.
    controller->startScalePlayback();
    const auto length = player.calls.back().notes.size();
    // A beat lasts 0.6 s at tempo 100 and the run ends one beat after its last note starts; the
    // extra 0.01 s gets past rounding in the sum.
    player.clock.advance(0.6 * static_cast<double>(length) + 0.01);
    EXPECT_FALSE(controller->isScalePlaying());
}

TEST_F(ScalesControllerTest, TheEighthPlayFromTheThirdLaunchAsksForAReviewOnce)
{
    // From a stored count of 6 the first start is the seventh play and the second the eighth. The
    // third start shows that going further does not ask again.
    storeWith({{"Quorvalen.launchCount", 3}, {"Quorvalen.scaleReadCount", 6}});
    controller->startScalePlayback();
    EXPECT_EQ(review.requestCount(), 0);
    controller->startScalePlayback();
    EXPECT_EQ(review.requestCount(), 1);
    controller->startScalePlayback();
    EXPECT_EQ(review.requestCount(), 1);
}

} // namespace
} // namespace qv
