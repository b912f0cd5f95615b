/*
 * Checks the numbers behind the drawn neck: marker positions, finger numbers, which notes are
 * visible, which cells light up and the spoken summary. The geometry and fingering tests call pure
 * functions with literal values. The others set root, scale and chord position on an AppState
 * backed by a store in a temporary folder, then ask the layout functions what follows from that
 * state.
 */
#include "Scales/FretboardLayout.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/State/AppState.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

class FretboardLayoutTest : public test::TemporaryFolderTest {
protected:
    // The looked-up scale is dereferenced unchecked, so scaleID has to name an existing scale.
    AppState& state(int root, const char* scaleID)
    {
        app.setRootNote(root);
        app.setSelectedScale(*Scale::withID(scaleID));
        return app;
    }
    static int count(const std::vector<std::vector<FretNote>>& strings)
    {
        int total = 0;
        for (const auto& string : strings)
            total += static_cast<int>(string.size());
        return total;
    }

    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
};

TEST_F(FretboardLayoutTest, GeometryOfTheTabsNeck)
{
    const FretboardGeometry neck;
    EXPECT_EQ(neck.naturalWidth(), 1184);
    // Height is 48 plus 32 for each string: 48 + 4 * 32 = 176, then 208 and 240.
    EXPECT_EQ(neck.naturalHeight(4), 176);
    EXPECT_EQ(neck.naturalHeight(5), 208);
    EXPECT_EQ(neck.naturalHeight(6), 240);
    // Right-handed: highest string on top, open notes left of the nut.
    EXPECT_EQ(neck.markerCentre(0, 0, 4, false), QPointF(54, 30));
    // String 0 is the highest, and rows are 32 apart, so string 3 lies at 30 + 3 * 32 = 126.
    EXPECT_EQ(neck.markerCentre(3, 1, 4, false), QPointF(98, 126));
    // Left-handed: lowest string on top, nut on the right, open notes right of it.
    EXPECT_EQ(neck.markerCentre(3, 0, 4, true), QPointF(1184 - 54, 30));
    // Mirroring turns x into 1184 - x and reverses the rows, which puts string 0 at the bottom.
    EXPECT_EQ(neck.markerCentre(0, 1, 4, true), QPointF(1184 - 98, 126));
    EXPECT_EQ(inlayFrets(20), (std::vector<int>{3, 5, 7, 9, 12, 15, 17, 19}));
    EXPECT_EQ(inlayFrets(12), (std::vector<int>{3, 5, 7, 9, 12}));
    EXPECT_TRUE(inlayFrets(2).empty());
}

TEST_F(FretboardLayoutTest, FingeringIsAFourFretBoxFromTheStartFret)
{
    // With the box starting at fret 5, fret 6 gives 6 - 5 + 1 = 2. Frets below the box stay at
    // finger 1, frets above it at finger 4, and an open string has no finger.
    const std::pair<int, int> fretsAndFingers[] = {{3, 1}, {5, 1}, {6, 2}, {7, 3}, {8, 4}, {12, 4}, {0, 0}};
    for (const auto& [fret, finger] : fretsAndFingers)
        EXPECT_EQ(fingeringNumber(fret, 5, true), finger) << fret;
    EXPECT_EQ(fingeringNumber(6, 5, false), 0);
}

TEST_F(FretboardLayoutTest, VisibleNotesAreTheScaleUnlessAChordPositionIsPicked)
{
    state(0, "major");
    const auto all = visibleFretNotes(app, 20);
    for (const auto& string : all)
        for (const FretNote& note : string)
            EXPECT_TRUE(note.isInScale);
    // Kept as the baseline for the end of the test, where the filter must be off again.
    const int scaleNotes = count(all);

    app.setSelectedDiatonicDegree(1);
    const auto positions = app.chordPositions(1);
    ASSERT_FALSE(positions.empty());
    // Positions are numbered from 1, so this picks positions[0].
    app.setSelectedChordPosition(1);
    const auto picked = visibleFretNotes(app, 20);
    // The equal count rules out extra notes; the loop below then finds the position's own notes
    // among those left.
    EXPECT_EQ(count(picked), static_cast<int>(positions[0].placements.size()));
    for (const FretPlacement& placement : positions[0].placements) {
        const auto& string = picked[static_cast<std::size_t>(placement.string)];
        EXPECT_TRUE(std::any_of(string.begin(), string.end(),
                                [&](const FretNote& note) { return note.fret == placement.fret; }));
    }

    // A number outside the degree's positions filters nothing.
    app.setSelectedChordPosition(static_cast<int>(positions.size()) + 1);
    EXPECT_EQ(count(visibleFretNotes(app, 20)), scaleNotes);
}

TEST_F(FretboardLayoutTest, MarkersLightEveryCellOfASoundingNoteButNotItsOctaves)
{
    state(9, "pentatonicMinor");
    // With fingering switched off the markers must carry 0, which the loop checks.
    app.setShowFingering(false);
    // A2 (45): G string fret 2, D fret 7, A fret 12, E fret 17.
    const auto markers = fretMarkers(app, 20, {45});
    std::vector<std::pair<int, int>> lit;
    for (const FretMarker& marker : markers) {
        if (marker.isCurrentlyPlaying)
            lit.emplace_back(marker.string, marker.fret);
        EXPECT_EQ(marker.fingering, 0);
    }
    // Pairs are string and fret, and 45 is reached as 43 + 2, 38 + 7, 33 + 12 and 28 + 17. Fret 14
    // of the G string is 57, an octave higher, and must stay dark.
    EXPECT_EQ(lit, (std::vector<std::pair<int, int>>{{0, 2}, {1, 7}, {2, 12}, {3, 17}}));
}

TEST_F(FretboardLayoutTest, SummaryNamesRootScaleTuningLowestFirstAndCounts)
{
    // -3 is the same pitch class as 9, so the summary has to bring a negative root into range to
    // say A.
    state(-3, "pentatonicMinor");
    const std::string summary = fretboardSummary(app, 20);
    // Counted from the notes themselves, so the figure in the summary is checked against a second
    // source.
    int inScale = 0;
    for (const auto& string : app.fretNotes(20))
        inScale += static_cast<int>(
            std::count_if(string.begin(), string.end(), [](const FretNote& note) { return note.isInScale; }));
    EXPECT_NE(summary.find("A Minor pentatonic"), std::string::npos) << summary;
    EXPECT_NE(summary.find("E A D G"), std::string::npos) << summary;
    EXPECT_NE(summary.find(std::to_string(inScale) + " notes over 20 frets"), std::string::npos) << summary;
}

} // namespace
} // namespace qv
