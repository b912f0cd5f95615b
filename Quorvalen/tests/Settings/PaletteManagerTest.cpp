/*
 * Checks how five role colours are read from a defaults store, migrated, matched to presets and
 * saved as a custom set, and how a width becomes a fretboard scale. A palette case seeds a new
 * store file through storeWith, builds a PaletteManager on it, then compares the colours the
 * manager reports with the texts left under the "palette." and "palette.custom." keys. The
 * appearance is static state shared by the whole process, so the fixture sets it before each case
 * and puts it back afterwards.
 */
#include "Settings/PaletteManager.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Settings/FretboardScale.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qv {
namespace {

class PaletteManagerTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The standard colours follow the appearance; these cases read them dark.
        BrandAppearance::setAdaptive(true);
        BrandAppearance::apply(BrandAppearance::Mode::dark);
    }
    void TearDown() override
    {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    }
    // Gives a store on a new file holding just the given values. The next call destroys that
    // store, so a reference from an earlier call must not be used after it; the migration case
    // ends each manager's scope first for that reason.
    DefaultsStore& storeWith(const std::map<std::string, nlohmann::json>& values)
    {
        // The old store goes before its file does, so that nothing it might write on destruction
        // can bring the old values back.
        store.reset();
        std::filesystem::remove(folder / "defaults.json");
        store = std::make_unique<DefaultsStore>(QString::fromStdString((folder / "defaults.json").string()));
        for (const auto& [key, value] : values)
            store->setValue(key, value);
        return *store;
    }
    // Reads one text per role in the order of allPaletteRoles, with an empty optional for a key
    // that is absent. A comparison with Texts(5), five empty optionals, therefore says that no
    // role is stored under the prefix.
    std::vector<std::optional<std::string>> stored(const std::string& prefix) const
    {
        std::vector<std::optional<std::string>> texts;
        for (PaletteRole role : allPaletteRoles)
            texts.push_back(store->text(prefix + std::string(rawValue(role))));
        return texts;
    }
    std::unique_ptr<DefaultsStore> store;
};

using Texts = std::vector<std::optional<std::string>>;

TEST_F(PaletteManagerTest, FreshInstallationFollowsTheStandardColoursAndStoresOnlyTheMigrationFlag)
{
    PaletteManager palette(storeWith({}));
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::standard);
    EXPECT_EQ(paletteHex(palette.rootColor()), "C9AA67");
    // The whole key list is compared, so a standard colour written at the start would fail here.
    EXPECT_EQ(store->storedKeys(), std::vector<std::string>{"palette.migrated.charter"});
    // The same manager is asked again after the switch: it has to follow the appearance without
    // being built anew.
    BrandAppearance::apply(BrandAppearance::Mode::light);
    EXPECT_EQ(paletteHex(palette.rootColor()), "77591A");
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::standard);
}

TEST_F(PaletteManagerTest, MigrationRemovesOnlyAWholeLegacyPaletteAndRunsOnce)
{
    const std::map<std::string, nlohmann::json> legacy{{"palette.root", "C9A326"},
                                                       {"palette.third", "599C61"},
                                                       {"palette.fifth", "4A7A9E"},
                                                       {"palette.seventh", "F25947"},
                                                       {"palette.scaleTone", "6B4526"}};
    {
        PaletteManager palette(storeWith(legacy));
        // All five texts equal the old set, so all five keys are removed and the standard colours
        // show through.
        EXPECT_EQ(stored("palette."), Texts(5));
        EXPECT_EQ(palette.matchingPreset(), PalettePreset::standard);
        EXPECT_EQ(store->boolean(PaletteManager::migratedKey), true);
    }
    // One differing role is enough to keep the set: with scaleTone at 000000 the other four stay
    // stored too. The flag is set all the same, so the question is not put again at a later start.
    auto fourOfFive = legacy;
    fourOfFive["palette.scaleTone"] = "000000";
    {
        PaletteManager palette(storeWith(fourOfFive));
        EXPECT_EQ(store->text("palette.root"), "C9A326");
        EXPECT_EQ(store->boolean(PaletteManager::migratedKey), true);
    }
    // With the flag already stored, even a complete legacy set is left as the user's own choice.
    auto flagged = legacy;
    flagged[std::string(PaletteManager::migratedKey)] = true;
    PaletteManager palette(storeWith(flagged));
    EXPECT_EQ(store->text("palette.root"), "C9A326");
}

TEST_F(PaletteManagerTest, HexTextsAreSixDigitsEitherCaseAndWrittenUpperCaseInSRGB)
{
    // This text has six characters, so a check of the length alone would let it through. The same
    // holds for the sign in "-1AA67", which a general number parser could accept.
    EXPECT_EQ(paletteColorFromHex("#C9AA6"), std::nullopt);
    EXPECT_EQ(paletteColorFromHex("#C9AA67"), std::nullopt);
    EXPECT_EQ(paletteColorFromHex("C9AA6G"), std::nullopt);
    EXPECT_EQ(paletteColorFromHex("-1AA67"), std::nullopt);
    EXPECT_EQ(paletteColorFromHex("c9aa67"), paletteColorFromHex("C9AA67"));
    EXPECT_EQ(paletteHex(*paletteColorFromHex("c9aa67")), "C9AA67");
    // A colour made in another model reads back as the same sRGB text.
    EXPECT_EQ(paletteHex(QColor::fromHsv(0, 255, 255)), "FF0000");
    EXPECT_EQ(paletteHex(QColor()), std::nullopt);
    // The values sit at the ends and the middle of a channel's range. For 1 the colour is (1, 254,
    // 0), whose text 01FE00 needs its leading zeros; 127 gives (127, 128, 63), or 7F803F.
    for (int value : {0, 1, 127, 128, 254, 255}) {
        const QColor color = QColor::fromRgb(value, 255 - value, value / 2);
        EXPECT_EQ(paletteColorFromHex(*paletteHex(color)), color);
    }
}

TEST_F(PaletteManagerTest, AnInvalidStoredRoleTakesItsStandardColour)
{
    // Roles fall back one by one: the bad root does not cost the valid third its stored colour,
    // and the lower-case text is accepted as it stands.
    PaletteManager palette(storeWith({{"palette.root", "#C9AA67"}, {"palette.third", "3366cc"}}));
    EXPECT_EQ(paletteHex(palette.rootColor()), "C9AA67");
    EXPECT_EQ(paletteHex(palette.thirdColor()), "3366CC");
}

TEST_F(PaletteManagerTest, PresetsStoreTheirColoursAndAHandMadeColourMakesTheCustomSet)
{
    PaletteManager palette(storeWith({}));
    palette.applyPreset(PalettePreset::theory);
    EXPECT_EQ(stored("palette."), (Texts{"CC3333", "3366CC", "2E8B57", "E68A2E", "708090"}));
    // Choosing a preset stores the role colours but creates no custom set; that takes a colour set
    // by hand.
    EXPECT_EQ(stored("palette.custom."), Texts(5));
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::theory);

    palette.setColor(PaletteRole::third, *paletteColorFromHex("112233"));
    EXPECT_EQ(store->text("palette.third"), "112233");
    // The custom set is complete: the changed third is joined by the four theory colours that were
    // showing at the time.
    EXPECT_EQ(stored("palette.custom."), (Texts{"CC3333", "112233", "2E8B57", "E68A2E", "708090"}));
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::custom);

    // Going through another preset must leave the custom set alone, or 112233 could not come back
    // two lines further on. Resetting keeps it as well.
    palette.applyPreset(PalettePreset::colorblind);
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::colorblind);
    palette.applyPreset(PalettePreset::custom);
    EXPECT_EQ(paletteHex(palette.thirdColor()), "112233");
    palette.resetToDefaults();
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::standard);
    EXPECT_EQ(store->text("palette.custom.third"), "112233");
}

TEST_F(PaletteManagerTest, StandardColoursPutBackInOneAppearanceStillFollowTheOtherAtTheNextStart)
{
    // One store serves both managers, which makes the second one a restart. Calling storeWith
    // again would wipe what the first left behind.
    DefaultsStore& defaults = storeWith({});
    BrandAppearance::apply(BrandAppearance::Mode::light);
    {
        PaletteManager palette(defaults);
        palette.applyPreset(PalettePreset::theory);
        palette.resetToDefaults();
        // The reset removes the role keys instead of writing the light colours. Stored light texts
        // would still be there after the switch to dark and would no longer match the standard
        // preset.
        EXPECT_EQ(stored("palette."), Texts(5));
    }
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    PaletteManager restarted(defaults);
    EXPECT_EQ(restarted.matchingPreset(), PalettePreset::standard);
    EXPECT_EQ(paletteHex(restarted.rootColor()), "C9AA67");
    EXPECT_EQ(stored("palette.custom."), Texts(5));
}

TEST_F(PaletteManagerTest, ColoursEnteredOneByOneMatchTheirPreset)
{
    PaletteManager palette(storeWith({}));
    // Indexed by the role's enumerator value, so the texts must stay in that order.
    const char* colorblind[] = {"E69F00", "56B4E9", "009E73", "D55E00", "F0E442"};
    for (PaletteRole role : allPaletteRoles)
        palette.setColor(role, *paletteColorFromHex(colorblind[static_cast<int>(role)]));
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::colorblind);
}

TEST_F(PaletteManagerTest, CustomPresetWithoutACustomSetChangesNothing)
{
    PaletteManager palette(storeWith({}));
    palette.applyPreset(PalettePreset::custom);
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::standard);
    // The request leaves no trace in the store either: the migration flag is still the only key.
    EXPECT_EQ(store->storedKeys(), std::vector<std::string>{"palette.migrated.charter"});
}

TEST_F(PaletteManagerTest, AStartMatchingNoPresetCreatesTheCustomSetFromItsColours)
{
    PaletteManager palette(storeWith({{"palette.root", "010203"}}));
    EXPECT_EQ(palette.matchingPreset(), PalettePreset::custom);
    // The stored root is completed with the dark standard colours of the other four roles, so the
    // expected texts depend on the appearance chosen in SetUp.
    EXPECT_EQ(stored("palette.custom."), (Texts{"010203", "7FB07F", "6E9CCB", "D86F5E", "CCC4B8"}));
}

TEST_F(PaletteManagerTest, EachStoreKeepsOnePalette)
{
    DefaultsStore& defaults = storeWith({});
    // Addresses are compared, since two equal but separate managers would not do.
    EXPECT_EQ(&PaletteManager::of(defaults), &PaletteManager::of(defaults));
}

TEST(FretboardScaleTest, WidthShareWithinBoundsElseTheFallback)
{
    struct Case {
        double width;
        FretboardSize size;
        double scale;
    };
    // The rows fit (width - 68) / 1184 times a share for the size, held between 0.5 and 2.2. At
    // 1252 the quotient is 1, leaving the share itself: 0.78 for standard, 1.0 for xlarge. At 69
    // the result is far below 0.5 and is raised to it; at 100000 it is about 84 and is cut to 2.2.
    // Widths up to 68 leave nothing to share out and give the size's fixed fallback.
    const Case cases[] = {
        {0, FretboardSize::compact, 0.85},    {68, FretboardSize::standard, 1.0},
        {68, FretboardSize::large, 1.25},     {40, FretboardSize::xlarge, 1.5},
        {69, FretboardSize::standard, 0.5},   {1252, FretboardSize::standard, 0.78},
        {100000, FretboardSize::xlarge, 2.2}, {1252, FretboardSize::xlarge, 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fretboardScale(c.width, c.size, 1184), c.scale, 1e-9) << c.width;
}

} // namespace
} // namespace qv
