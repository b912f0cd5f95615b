/*
 * Checks how a note marker gets its fill, diameter and label size from a NoteMarkerStyle. Fill
 * also depends on the palette and on the widget drawn into, since a neck marked with brandHardware
 * keeps dark colours while the page around it follows the appearance. The tests fill in a style,
 * call the free functions and compare the results; no marker is painted.
 */
#include "Scales/NoteMarker.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Settings/PaletteManager.h"
#include "TestSupport/TemporaryFolder.h"

#include <QScopeGuard>
#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

class NoteMarkerTest : public test::TemporaryFolderTest {
protected:
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    PaletteManager palette{defaults};
};

TEST_F(NoteMarkerTest, FillTellsTheRoleOnlyWithDegreeColoursOrAChordAndGoldWhileSounding)
{
    // A tension is expected in the scale tone's colour at half its own alpha.
    QColor halfTone = palette.scaleToneColor();
    halfTone.setAlphaF(halfTone.alphaF() * 0.5f);
    const QColor gold = BrandColor::music().color(nullptr);
    // The rows show the order of precedence. A sounding note is gold even outside the chord, and
    // without degree colours or a chord the role does not matter, so a root is gold too. Otherwise
    // the role decides, with outsideChord and other falling back to the scale tone's colour.
    const struct {
        HarmonicImportance importance;
        bool gradient, chord, playing;
        QColor expected;
    } cases[] = {
        {HarmonicImportance::tension, false, false, false, gold},
        {HarmonicImportance::root, false, false, false, gold},
        {HarmonicImportance::outsideChord, false, true, true, gold},
        {HarmonicImportance::root, false, true, false, palette.rootColor()},
        {HarmonicImportance::third, true, false, false, palette.thirdColor()},
        {HarmonicImportance::fifth, true, false, false, palette.fifthColor()},
        {HarmonicImportance::seventh, false, true, false, palette.seventhColor()},
        {HarmonicImportance::tension, true, false, false, halfTone},
        {HarmonicImportance::outsideChord, false, true, false, palette.scaleToneColor()},
        {HarmonicImportance::other, true, false, false, palette.scaleToneColor()},
    };
    for (const auto& c : cases) {
        NoteMarkerStyle style;
        style.importance = c.importance;
        style.useHarmonicGradient = c.gradient;
        style.isChordSelected = c.chord;
        style.isCurrentlyPlaying = c.playing;
        EXPECT_EQ(noteMarkerFill(style, palette, nullptr), c.expected) << static_cast<int>(c.importance);
    }
}

// The necks are drawn in the dark scheme whatever the appearance: their markers take the
// palette's dark colours, which differ from the light ones around them.
TEST_F(NoteMarkerTest, AMarkerOnANeckDrawnDarkTakesThePalettesDarkColoursInTheLightAppearance)
{
    // The appearance is set through static functions and outlives this test, so it is put back by
    // the guard below.
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::light);
    // The guard also runs when the ASSERT in the loop leaves the test early.
    const auto restore = qScopeGuard([] {
        BrandAppearance::apply(BrandAppearance::Mode::dark);
        BrandAppearance::setAdaptive(false);
    });
    QWidget page;
    auto* neck = new QWidget(&page);
    // Only the neck is marked; its parent page stays unmarked and serves as the contrast.
    brandHardware(*neck);
    for (const auto& [importance, role] :
         {std::pair{HarmonicImportance::root, PaletteRole::root},
          std::pair{HarmonicImportance::third, PaletteRole::third},
          std::pair{HarmonicImportance::scaleTone, PaletteRole::scaleTone}}) {
        NoteMarkerStyle style;
        style.importance = importance;
        style.useHarmonicGradient = true;
        const QColor dark = palette.color(role, ColorScheme::dark);
        // If both schemes had the same colour, the checks below could not tell which one was used.
        ASSERT_NE(dark, palette.color(role, ColorScheme::light)) << rawValue(role);
        EXPECT_EQ(noteMarkerFill(style, palette, neck), dark) << rawValue(role);
        // The same style on the page takes the current appearance's colour, which shows that the
        // widget makes the difference.
        EXPECT_EQ(noteMarkerFill(style, palette, &page), palette.color(role)) << rawValue(role);
    }
}

TEST_F(NoteMarkerTest, AChordRootIsLargerAndLongLabelsAreSmallerCountedAsReadersCount)
{
    NoteMarkerStyle style;
    style.scale = 2;
    style.isRoot = true;
    // isRoot alone keeps the normal size, 40.8 at scale 2; the larger 47.6 below comes once the
    // importance is root as well.
    EXPECT_DOUBLE_EQ(noteMarkerDiameter(style), 20.4 * 2);
    style.importance = HarmonicImportance::root;
    EXPECT_DOUBLE_EQ(noteMarkerDiameter(style), 23.8 * 2);

    // Two characters keep the full scale and three shrink it to 9/11, here from 2 to about 1.64.
    // The double sharp is one character to a reader but two UTF-16 units and four UTF-8 bytes, so
    // counting units or bytes would wrongly shrink "F𝄪".
    const struct {
        const char* label;
        double scale;
    } labels[] = {{"C", 2}, {"F♯", 2}, {"F𝄪", 2}, {"♭VII", 2 * 9.0 / 11}, {"b13", 2 * 9.0 / 11}};
    for (const auto& c : labels) {
        style.label = c.label;
        EXPECT_DOUBLE_EQ(noteMarkerLabelScale(style), c.scale) << c.label;
    }
}

} // namespace
} // namespace qv
