/*
 * Checks what AppState reads from a DefaultsStore, what it writes back, and what a later store on
 * the same file gives. A test either writes a JSON file through the fixture and opens it, or lets
 * the store make the file, and then builds an AppState on the store. Opening a second store on the
 * same path stands for the next launch. AppState is given the store by reference, so the store is
 * made first and must outlast it.
 */
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/State/AppState.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// gtest makes a new fixture for each test, so no store is carried from one test to the next.
class AppStatePersistenceTest : public test::TemporaryFolderTest {
protected:
    QString path() const { return QString::fromStdString((folder / "defaults.json").string()); }
    // A store holding exactly these values, as a user's file would.
    DefaultsStore& storeWith(const nlohmann::json& values)
    {
        // The values sit under "values" beside the format version, and the file is written before
        // the store that reads it is made.
        folder.write("defaults.json", nlohmann::json{{"formatVersion", 1}, {"values", values}}.dump());
        // The new store is built before the old one is destroyed by the assignment. A reference
        // from an earlier call is dead after this, and so is any use of an AppState built on it.
        store = std::make_unique<DefaultsStore>(path());
        return *store;
    }
    std::unique_ptr<DefaultsStore> store;
};

// These defaults are also what the next test expects wherever a stored value is refused, such as 9
// for the root note.
TEST_F(AppStatePersistenceTest, EmptyStoreGivesTheDefaultsAndWritesNothing)
{
    DefaultsStore& defaults = storeWith(nlohmann::json::object());
    AppState state(defaults);
    EXPECT_EQ(state.rootNote(), 9);
    EXPECT_EQ(state.selectedScale().id, "pentatonicMinor");
    EXPECT_TRUE(state.favoriteScaleIDs().empty());
    EXPECT_EQ(state.displayMode(), DisplayMode::intervals);
    EXPECT_EQ(state.tuning(), Tuning::standard());
    EXPECT_TRUE(state.showFingering());
    EXPECT_TRUE(state.showChordExplorer());
    EXPECT_FALSE(state.isLeftHanded());
    EXPECT_EQ(state.textSize(), TextSize::normal);
    EXPECT_EQ(state.fretboardSize(), FretboardSize::standard);
    EXPECT_FALSE(state.selectedDiatonicDegree());
    // Checked after the getters have run, so it covers reading as well as construction: neither
    // may put a default into the store.
    EXPECT_TRUE(defaults.storedKeys().empty());
}

// One key with its raw JSON value, the check that the resulting state must pass, and the label
// printed when it does not.
struct StoredCase {
    const char* key;
    nlohmann::json stored;
    std::function<bool(const AppState&)> check;
    const char* what;
};

// Each case stores a single key. A value of a kind that the setting does not accept must leave the
// default, not a partly converted value.
TEST_F(AppStatePersistenceTest, StoredValuesAreReadByTheirTypeRules)
{
    // Whole root notes wrap around the octave: 14 gives 14 - 12 = 2 and -1 gives -1 + 12 = 11,
    // while "4" and 4.5 are refused and leave 9. Names are matched with their exact case, so
    // "notes" and "LARGE" fall back. A flag takes 0 as false, but the text "false" leaves
    // showFingering at true; isLeftHanded differs in that the text "YES" turns it on.
    const std::vector<StoredCase> cases = {
        {"Quorvalen.rootNote", 4, [](const AppState& s) { return s.rootNote() == 4; }, "integer"},
        {"Quorvalen.rootNote", "4", [](const AppState& s) { return s.rootNote() == 9; }, "digits text"},
        {"Quorvalen.rootNote", 14, [](const AppState& s) { return s.rootNote() == 2; }, "out of range"},
        {"Quorvalen.rootNote", -1, [](const AppState& s) { return s.rootNote() == 11; }, "negative"},
        {"Quorvalen.rootNote", 4.5, [](const AppState& s) { return s.rootNote() == 9; }, "fraction"},
        {"Quorvalen.selectedScaleID", "dorian",
         [](const AppState& s) { return s.selectedScale().id == "dorian"; }, "scale"},
        {"Quorvalen.selectedScaleID", "nope",
         [](const AppState& s) { return s.selectedScale().id == "pentatonicMinor"; }, "unknown scale"},
        {"Quorvalen.favoriteScaleIDs",
         {"blues", "blues", "x"},
         [](const AppState& s) {
             // The repeated id collapses in the set, and "x" stays although it names no scale. In
             // the next case one number among the texts voids the whole list, "blues" included.
             return s.favoriteScaleIDs() == std::set<std::string>{"blues", "x"};
         },
         "favourites"},
        {"Quorvalen.favoriteScaleIDs",
         {"blues", 3},
         [](const AppState& s) { return s.favoriteScaleIDs().empty(); },
         "mixed list"},
        {"Quorvalen.displayMode", "Notes",
         [](const AppState& s) { return s.displayMode() == DisplayMode::notes; }, "mode"},
        {"Quorvalen.displayMode", "notes",
         [](const AppState& s) { return s.displayMode() == DisplayMode::intervals; }, "mode in lower case"},
        {"Quorvalen.displayMode", "Degrés diatoniques",
         [](const AppState& s) { return s.displayMode() == DisplayMode::diatonicDegrees; }, "accented mode"},
        {"Quorvalen.tuningID", "fiveString", [](const AppState& s) { return s.tuning().id == "fiveString"; },
         "tuning"},
        {"Quorvalen.tuningID", "sixString", [](const AppState& s) { return s.tuning().id == "standard"; },
         "extra tuning"},
        {"Quorvalen.showFingering", false, [](const AppState& s) { return !s.showFingering(); }, "flag"},
        {"Quorvalen.showFingering", 0, [](const AppState& s) { return !s.showFingering(); }, "flag as 0"},
        {"Quorvalen.showFingering", "false", [](const AppState& s) { return s.showFingering(); },
         "flag as text"},
        {"Quorvalen.showChordExplorer", 2, [](const AppState& s) { return s.showChordExplorer(); },
         "flag as 2"},
        {"isLeftHanded", true, [](const AppState& s) { return s.isLeftHanded(); }, "left-handed"},
        {"isLeftHanded", "YES", [](const AppState& s) { return s.isLeftHanded(); }, "left-handed as text"},
        {"Quorvalen.textSize", "xlarge", [](const AppState& s) { return s.textSize() == TextSize::xlarge; },
         "text size"},
        {"Quorvalen.textSize", "LARGE", [](const AppState& s) { return s.textSize() == TextSize::normal; },
         "capitals"},
        {"Quorvalen.fretboardSize", "compact",
         [](const AppState& s) { return s.fretboardSize() == FretboardSize::compact; }, "fretboard size"},
        {"Quorvalen.fretboardSize", "huge",
         [](const AppState& s) { return s.fretboardSize() == FretboardSize::standard; }, "unknown size"},
    };
    for (const auto& testCase : cases) {
        // The double braces make a JSON object of one pair. The state lasts for one turn of the
        // loop, so it is gone before storeWith() replaces its store.
        AppState state(storeWith({{testCase.key, testCase.stored}}));
        EXPECT_TRUE(testCase.check(state)) << testCase.what;
    }
}

TEST_F(AppStatePersistenceTest, EveryAssignmentWritesAndPublishesEvenWhenEqual)
{
    DefaultsStore& defaults = storeWith(nlohmann::json::object());
    AppState state(defaults);
    int published = 0;
    QObject::connect(&state, &AppState::changed, [&] { ++published; });
    // 9 is already the root note by default, so this call shows that an equal value is neither
    // skipped nor left unpublished.
    state.setRootNote(9);
    state.setDisplayMode(DisplayMode::notes);
    state.setTuning(Tuning::dropD());
    state.setShowFingering(false);
    state.setIsLeftHanded(true);
    state.setTextSize(TextSize::large);
    state.setFretboardSize(FretboardSize::xlarge);
    state.setSelectedScale(*Scale::withID("dorian"));
    state.setShowHarmonicGradient(true);
    // Nine setters were called above, so each has to publish exactly once for the count to fit.
    EXPECT_EQ(published, 9);
    EXPECT_EQ(defaults.integer("Quorvalen.rootNote"), 9);
    EXPECT_EQ(defaults.text("Quorvalen.displayMode"), "Notes");
    EXPECT_EQ(defaults.text("Quorvalen.tuningID"), "dropD");
    EXPECT_EQ(defaults.boolean("Quorvalen.showFingering"), false);
    EXPECT_EQ(defaults.boolean("isLeftHanded"), true);
    EXPECT_EQ(defaults.text("Quorvalen.textSize"), "large");
    EXPECT_EQ(defaults.text("Quorvalen.fretboardSize"), "xlarge");
    EXPECT_EQ(defaults.text("Quorvalen.selectedScaleID"), "dorian");

    // The first store is still open here, so its values must have reached the file without waiting
    // for its destruction.
    DefaultsStore reopened(path());
    AppState restored(reopened);
    EXPECT_EQ(restored.selectedScale().id, "dorian");
    EXPECT_EQ(restored.tuning().id, "dropD");
    // The gradient was turned on and published above, yet it is off again here: it lasts for the
    // session and is not restored.
    EXPECT_FALSE(restored.showHarmonicGradient());
}

// The inner block ends the first session: the state is destroyed, then its store, before the file
// is opened again. No file is written beforehand, so what the second store loads is what the first
// one saved.
TEST_F(AppStatePersistenceTest, EveryStoredChoiceComesBackAtTheNextLaunch)
{
    {
        DefaultsStore defaults(path());
        AppState state(defaults);
        // Every value set in this block differs from its default, so a setting that was lost
        // cannot pass by falling back.
        state.setRootNote(3);
        state.setSelectedScale(*Scale::withID("dorian"));
        state.toggleFavorite("blues");
        state.setDisplayMode(DisplayMode::diatonicDegrees);
        state.setTuning(Tuning::fiveString());
        state.setShowFingering(false);
        state.setShowChordExplorer(false);
        state.setIsLeftHanded(true);
        state.setTextSize(TextSize::xlarge);
        state.setFretboardSize(FretboardSize::large);
    }
    DefaultsStore relaunched(path());
    // Fatal, because after a failed load the checks below would only be comparing defaults.
    ASSERT_EQ(relaunched.loadOutcome(), DefaultsStore::LoadOutcome::loaded);
    AppState restored(relaunched);
    EXPECT_EQ(restored.rootNote(), 3);
    EXPECT_EQ(restored.selectedScale().id, "dorian");
    EXPECT_EQ(restored.favoriteScaleIDs(), std::set<std::string>{"blues"});
    EXPECT_EQ(restored.displayMode(), DisplayMode::diatonicDegrees);
    EXPECT_EQ(restored.tuning(), Tuning::fiveString());
    EXPECT_FALSE(restored.showFingering());
    EXPECT_FALSE(restored.showChordExplorer());
    EXPECT_TRUE(restored.isLeftHanded());
    EXPECT_EQ(restored.textSize(), TextSize::xlarge);
    EXPECT_EQ(restored.fretboardSize(), FretboardSize::large);
}

TEST_F(AppStatePersistenceTest, FavouritesToggleAndListInLibraryOrder)
{
    // The second id names no scale. It must stay among the stored ids while the list of scales
    // leaves it out.
    DefaultsStore& defaults = storeWith({{"Quorvalen.favoriteScaleIDs", {"dorian", "notAScale"}}});
    AppState state(defaults);
    // Fatal, since front() on an empty list is undefined.
    ASSERT_EQ(state.favoriteScales().size(), 1u);
    EXPECT_EQ(state.favoriteScales().front().id, "dorian");
    // The first call adds "blues" and the second takes it away. The other two ids must come
    // through both rewrites, the unknown one included.
    state.toggleFavorite("blues");
    state.toggleFavorite("blues");
    EXPECT_EQ(state.favoriteScaleIDs(), (std::set<std::string>{"dorian", "notAScale"}));
    EXPECT_EQ(defaults.textList("Quorvalen.favoriteScaleIDs")->size(), 2u);
}

TEST_F(AppStatePersistenceTest, TurningTheChordExplorerOffClearsTheSelection)
{
    DefaultsStore& defaults = storeWith({{"Quorvalen.selectedScaleID", "major"}, {"Quorvalen.rootNote", 0}});
    AppState state(defaults);
    // A degree and a chord position are both set first, so that turning the explorer off has
    // something to clear.
    state.setSelectedDiatonicDegree(3);
    state.setSelectedChordPosition(2);
    state.setShowChordExplorer(false);
    EXPECT_FALSE(state.selectedDiatonicDegree());
    EXPECT_FALSE(state.selectedChordPosition());
    // Clearing the selection does not replace the usual write: the flag itself is stored too.
    EXPECT_EQ(defaults.boolean("Quorvalen.showChordExplorer"), false);
}

} // namespace
} // namespace qv
