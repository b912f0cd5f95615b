/*
 * Clicks through the appearance tab and checks the result in three places: the texts in the
 * defaults store, the marked segment, and the pixels that other widgets paint. The first fixture
 * switches the process-wide appearance to adaptive and puts it back afterwards. The second adds a
 * neck that shares one palette manager with the tab, so a click in the tab can be followed through
 * the store to a painted marker. Colours are compared as six-digit hex texts, both stored and
 * painted.
 */
#include "SettingsFixture.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Scales/FakeScalesPlayer.h"
#include "Scales/FretboardView.h"
#include "Settings/AppearanceSettingsTab.h"
#include "Settings/ColorWell.h"
#include "Settings/GeneralSettingsTab.h"
#include "Settings/PaletteManager.h"
#include "TestSupport/QtTestSupport.h"

#include <QColorDialog>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The appearance is static state that outlives a test. Without the destructor, a test that ends in
// light or system mode would hand that mode to the next one in the same process.
class AppearanceSettingsTabTest : public test::SettingsFixture {
protected:
    AppearanceSettingsTabTest() { BrandAppearance::setAdaptive(true); }
    ~AppearanceSettingsTabTest() override
    {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    }
};

TEST_F(AppearanceSettingsTabTest, ChoosingAModeStoresItAndRepaintsOpenWindows)
{
    AppearanceSettingsTab tab(defaults, PaletteManager::of(defaults));
    // Nothing here links this second window to the tab, so a change in its pixels shows that the
    // mode reaches windows other than the one clicked.
    GeneralSettingsTab otherWindow(appState, defaults);
    otherWindow.resize(600, 600);
    otherWindow.show();
    auto* mode = child<BrandSegment>(tab, "appearanceMode");
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("dark"));
    const QImage darkPage = otherWindow.grab().toImage();

    QTest::mouseClick(mode->cells().at(1), Qt::LeftButton);
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "light");
    EXPECT_EQ(BrandAppearance::appliedMode(), BrandAppearance::Mode::light);
    EXPECT_EQ(BrandAppearance::currentScheme(), ColorScheme::light);
    EXPECT_EQ(mode->selection().toString(), QStringLiteral("light"));
    const QImage lightPage = otherWindow.grab().toImage();
    // The section panels take the light surface.
    const QPoint inPanel(otherWindow.width() / 2, 60);
    // Both grabs are sampled at the same point, (300, 60) for a width of 600. The lightness check
    // below adds the direction, as a mere difference would also pass if the panel got darker.
    EXPECT_NE(darkPage.pixelColor(inPanel), lightPage.pixelColor(inPanel));
    EXPECT_GT(lightPage.pixelColor(inPanel).lightness(), darkPage.pixelColor(inPanel).lightness());

    QTest::mouseClick(mode->cells().at(2), Qt::LeftButton);
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "system");
    // The resulting scheme is left unchecked here, since in system mode it depends on the machine
    // running the test.
    EXPECT_EQ(BrandAppearance::appliedMode(), BrandAppearance::Mode::system);
}

TEST_F(AppearanceSettingsTabTest, AnUnknownStoredModeMarksNoSegment)
{
    defaults.setText("Quorvalen.appearance", "sepia");
    AppearanceSettingsTab tab(defaults, PaletteManager::of(defaults));
    // An invalid QVariant stands for no marked segment. The text must also survive, so building
    // the tab may not replace a value it doesn't know.
    EXPECT_FALSE(child<BrandSegment>(tab, "appearanceMode")->selection().isValid());
    EXPECT_EQ(defaults.text("Quorvalen.appearance"), "sepia");
}

// The palette sections over the store's shared palette, with a neck that paints
// with it, degree colours on.
class PaletteSectionsTest : public AppearanceSettingsTabTest {
protected:
    // Members are built before this body runs, so the tab and the neck already exist when dark is
    // applied. The neck is never shown and has no layout to size it, hence the explicit resize
    // before it is rendered.
    PaletteSectionsTest()
    {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        appState.setShowHarmonicGradient(true);
        neck.resize(neck.sizeHint());
    }

    BrandSegment& presets() { return *child<BrandSegment>(tab, "palettePreset"); }
    void choose(PalettePreset preset)
    {
        // Cells are matched by option value, not position, because the row grows from three to
        // four once a custom set exists. A preset without a segment fails the test and clicks
        // nothing.
        for (auto* cell : presets().cells())
            if (cell->option().toInt() == static_cast<int>(preset)) {
                QTest::mouseClick(cell, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << rawValue(preset);
    }
    PalettePreset marked() { return static_cast<PalettePreset>(presets().selection().toInt()); }
    // What a user does in a well: opens its chooser, picks a colour and confirms.
    void pickInWell(PaletteRole role, const char* hex)
    {
        const std::string name = "paletteWell." + std::string(rawValue(role));
        auto* well = child<ColorWell>(tab, name.c_str());
        QTest::mouseClick(well, Qt::LeftButton);
        QColorDialog* chooser = well->chooser();
        // A fatal assertion returns from this helper only; the calling test goes on. It also
        // requires a void function, which is why the helpers that return values use ADD_FAILURE
        // instead.
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(chooser->testOption(QColorDialog::ShowAlphaChannel));
        // The parsed colour is dereferenced unchecked, so hex must be a valid colour text. It has
        // to be set before accept(), which confirms whatever is current.
        chooser->setCurrentColor(*paletteColorFromHex(hex));
        chooser->accept();
    }
    // Gives one entry per role in the order of allPaletteRoles, with nullopt for a key that isn't
    // stored. Five missing keys therefore equal Texts(5).
    std::vector<std::optional<std::string>> stored(const std::string& prefix) const
    {
        std::vector<std::optional<std::string>> texts;
        for (PaletteRole role : allPaletteRoles)
            texts.push_back(defaults.text(prefix + std::string(rawValue(role))));
        return texts;
    }
    // The fill of the neck's first marker of that importance, as painted.
    std::optional<std::string> paintedOnNeck(HarmonicImportance importance)
    {
        const QImage image = test::renderWidget(neck);
        const int strings = static_cast<int>(appState.tuning().strings.size());
        for (const FretMarker& marker : neck.markers()) {
            if (marker.importance != importance)
                continue;
            const double s = neck.drawingScale();
            // Inside the disc, clear of its label.
            const QPointF centre =
                neck.geometry().markerCentre(marker.string, marker.fret, strings, false) * s;
            // The offset is in drawing units and scales with the centre: at a scale of 2 the
            // sample lies 12 pixels left of and above it.
            return paletteHex(image.pixelColor((centre + QPointF(-6, -6) * s).toPoint()));
        }
        ADD_FAILURE() << "no marker of that importance";
        return std::nullopt;
    }

    // Declaration order matters: the tab and the neck take palette in their initialisers, and the
    // neck also takes player, so both must come first.
    PaletteManager& palette = PaletteManager::of(defaults);
    AppearanceSettingsTab tab{defaults, palette};
    test::FakeScalesPlayer player;
    FretboardView neck{appState, player, palette};
};

using Texts = std::vector<std::optional<std::string>>;

TEST_F(PaletteSectionsTest, PresetsAndWellsAreStoredAndRecolourTheNeck)
{
    // A fresh installation: three presets, standard marked, no custom set.
    EXPECT_EQ(presets().cells().size(), 3u);
    EXPECT_EQ(marked(), PalettePreset::standard);
    EXPECT_EQ(paintedOnNeck(HarmonicImportance::root), "C9AA67");

    choose(PalettePreset::theory);
    EXPECT_EQ(stored("palette."), (Texts{"CC3333", "3366CC", "2E8B57", "E68A2E", "708090"}));
    // Choosing a preset writes the colours in force but creates no custom set.
    EXPECT_EQ(stored("palette.custom."), Texts(5));
    EXPECT_EQ(marked(), PalettePreset::theory);
    EXPECT_EQ(paintedOnNeck(HarmonicImportance::root), "CC3333");

    // A hand-made fifth: stored, kept as the custom set, which now has its segment.
    pickInWell(PaletteRole::fifth, "1A2B3C");
    EXPECT_EQ(defaults.text("palette.fifth"), "1A2B3C");
    // The custom set is a full copy of the five colours in force, not just the edited one:
    // theory's 2E8B57 gives way to 1A2B3C and the other four stay.
    EXPECT_EQ(stored("palette.custom."), (Texts{"CC3333", "3366CC", "1A2B3C", "E68A2E", "708090"}));
    EXPECT_EQ(presets().cells().size(), 4u);
    EXPECT_EQ(marked(), PalettePreset::custom);

    // Standard, then custom again, brings the theory colours with that fifth back.
    choose(PalettePreset::standard);
    EXPECT_EQ(marked(), PalettePreset::standard);
    EXPECT_EQ(presets().cells().size(), 4u);
    choose(PalettePreset::custom);
    EXPECT_EQ(stored("palette."), (Texts{"CC3333", "3366CC", "1A2B3C", "E68A2E", "708090"}));
    EXPECT_EQ(marked(), PalettePreset::custom);
    EXPECT_EQ(paintedOnNeck(HarmonicImportance::root), "CC3333");
}

TEST_F(PaletteSectionsTest, ResetPutsTheStandardColoursBackAndKeepsTheCustomSet)
{
    pickInWell(PaletteRole::root, "102030");
    EXPECT_EQ(paintedOnNeck(HarmonicImportance::root), "102030");
    QTest::mouseClick(child<BrandButton>(tab, "paletteReset"), Qt::LeftButton);
    EXPECT_EQ(marked(), PalettePreset::standard);
    // No texts: the standard colours are stored as on a fresh installation.
    EXPECT_EQ(stored("palette."), Texts(5));
    EXPECT_EQ(defaults.text("palette.custom.root"), "102030");
    EXPECT_EQ(paintedOnNeck(HarmonicImportance::root), "C9AA67");

    // The standard colours follow the appearance, and stay marked.
    QTest::mouseClick(child<BrandSegment>(tab, "appearanceMode")->cells().at(1), Qt::LeftButton);
    EXPECT_EQ(marked(), PalettePreset::standard);
    // The root has no stored text, so its colour comes from the appearance: C9AA67 in dark, 77591A
    // in light. A stored hex would have stayed fixed.
    EXPECT_EQ(paletteHex(child<ColorWell>(tab, "paletteWell.root")->color()), "77591A");
}

TEST_F(PaletteSectionsTest, AWellShowsItsColourAndAChooserLeftWithoutConfirmingChangesNothing)
{
    choose(PalettePreset::colorblind);
    auto* well = child<ColorWell>(tab, "paletteWell.seventh");
    well->resize(well->sizeHint());
    const QImage swatch = test::renderWidget(*well);
    EXPECT_EQ(paletteHex(swatch.pixelColor(well->width() / 2, well->height() / 2)), "D55E00");

    QTest::mouseClick(well, Qt::LeftButton);
    ASSERT_NE(well->chooser(), nullptr);
    EXPECT_EQ(paletteHex(well->chooser()->currentColor()), "D55E00");
    // The colour is changed in the open chooser first, so that reject() has something to discard.
    // Three segments at the end show that no custom set was made on the way.
    well->chooser()->setCurrentColor(Qt::white);
    well->chooser()->reject();
    EXPECT_EQ(defaults.text("palette.seventh"), "D55E00");
    EXPECT_EQ(marked(), PalettePreset::colorblind);
    EXPECT_EQ(presets().cells().size(), 3u);
}

} // namespace
} // namespace qv
