#include "Scales/NoteMarker.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Settings/PaletteManager.h"
#include "TestSupport/TemporaryFolder.h"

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
    QColor halfTone = palette.scaleToneColor();
    halfTone.setAlphaF(halfTone.alphaF() * 0.5f);
    const QColor gold = BrandColor::music().color(nullptr);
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

TEST_F(NoteMarkerTest, AChordRootIsLargerAndLongLabelsAreSmallerCountedAsReadersCount)
{
    NoteMarkerStyle style;
    style.scale = 2;
    style.isRoot = true;
    EXPECT_DOUBLE_EQ(noteMarkerDiameter(style), 20.4 * 2);
    style.importance = HarmonicImportance::root;
    EXPECT_DOUBLE_EQ(noteMarkerDiameter(style), 23.8 * 2);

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
