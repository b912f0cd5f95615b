/*
 * Checks what AppState works out from its root note, scale, tuning, display mode and selected
 * chord: note spelling, the fret grid, labels, degree names, harmonic roles and chord positions.
 * The fixture keeps one AppState per test, and state() changes its root and scale and hands back
 * the same object, so later lines build on whatever earlier ones set. cell() fetches a grid cell
 * by note for the label and role queries, while placements() cuts positions down to comparable
 * string and fret pairs. The seventh chord test at the end uses no fixture.
 */
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/State/AppState.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class AppStateQueriesTest : public test::TemporaryFolderTest {
protected:
    // Changes only root and scale; a tuning, display mode or chord setting made earlier in the
    // test is left for AppState to handle.
    AppState& state(int root, const char* scaleID)
    {
        app.setRootNote(root);
        const Scale* scale = Scale::withID(scaleID);
        // A fatal assertion needs a function returning void, so an unknown id is recorded as a
        // failure and the first scale stands in, which avoids dereferencing null.
        EXPECT_NE(scale, nullptr) << scaleID;
        app.setSelectedScale(scale != nullptr ? *scale : Scale::all().front());
        return app;
    }
    FretNote cell(int note) const
    {
        // Frets 0 to 12 give each string all twelve notes, so a note from 0 to 11 is found on the
        // first string. Any other number falls through to the first cell without a failure.
        const auto grid = app.fretNotes(12);
        for (const auto& string : grid)
            for (const auto& candidate : string)
                if (candidate.note == note)
                    return candidate;
        return grid.front().front();
    }

    // Declared before `app` because members are built in that order and `app` is constructed from
    // it.
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    AppState app{defaults};
};

TEST_F(AppStateQueriesTest, SpellingPrefersFewerAccidentalsAndFlatsOnATie)
{
    // D♭ major needs five flats where C♯ major needs seven sharps; on 6 the count is six either
    // way, and flats win.
    EXPECT_EQ(state(1, "major").noteName(1), "D♭");
    EXPECT_EQ(state(6, "major").noteName(6), "G♭");
    EXPECT_TRUE(app.prefersFlats());
    EXPECT_FALSE(state(9, "pentatonicMinor").prefersFlats());
    // 61 is one semitone above a C (61 = 5 * 12 + 1), so it lies outside A minor pentatonic, and
    // its sharp follows from prefersFlats() being false.
    EXPECT_EQ(app.noteName(61), "C♯") << "a note outside the scale is written with the music sign too";
    EXPECT_EQ(app.scaleNotesText(), "A – C – D – E – G");
}

TEST_F(AppStateQueriesTest, FingeringBoxStartsOnTheRootOfTheLowStrings)
{
    EXPECT_EQ(state(9, "pentatonicMinor").fingeringStartFret(), 5);
    // C is fret 3 on the A string (33 + 3 = 36). For E below, the open low string does not count:
    // the box starts at fret 7 of the A string (33 + 7 = 40).
    EXPECT_EQ(state(0, "major").fingeringStartFret(), 3);
    EXPECT_EQ(state(4, "major").fingeringStartFret(), 7);
    // Tunings with fewer strings than the preferred ones are searched safely.
    app.setTuning(Tuning::custom(std::vector<int>{43, 38}));
    EXPECT_EQ(state(7, "major").fingeringStartFret(), 2); // A on the G string
    app.setTuning(Tuning::custom(std::vector<int>{43}));
    EXPECT_GE(app.fingeringStartFret(), 1);
}

TEST_F(AppStateQueriesTest, OpenStringsSoundAtBassPitch)
{
    // Strings run from highest to lowest, so index 0 is the G string and index 3 the low E. Drop D
    // lowers only the last entry, by two semitones; the fifth string is appended at the end.
    const std::vector<std::pair<Tuning, std::vector<int>>> cases = {
        {Tuning::standard(), {43, 38, 33, 28}},
        {Tuning::dropD(), {43, 38, 33, 26}},
        {Tuning::halfStepDown(), {42, 37, 32, 27}},
        {Tuning::fiveString(), {43, 38, 33, 28, 23}},
    };
    for (const auto& [tuning, notes] : cases) {
        app.setTuning(tuning);
        EXPECT_EQ(app.openStringMIDINotes(), notes) << tuning.id;
    }
}

TEST_F(AppStateQueriesTest, FretGridFollowsTheTuningAndScale)
{
    const auto grid = state(9, "pentatonicMinor").fretNotes(3);
    // Three frets make four cells because the open string is cell 0. Both sizes are fatal checks
    // since the indexing below relies on them.
    ASSERT_EQ(grid.size(), 4u);
    ASSERT_EQ(grid[3].size(), 4u);
    const FretNote& openE = grid[3][0];
    EXPECT_EQ(openE.note, 4);
    EXPECT_TRUE(openE.isInScale);
    // The degree is the interval above the root: E is a fifth above A, although it is only the
    // fourth note of A, C, D, E, G.
    EXPECT_EQ(openE.degree, "5");
    EXPECT_EQ(grid[2][0].note, 9);
    EXPECT_TRUE(grid[2][0].isRoot);
    EXPECT_FALSE(grid[3][1].isInScale); // F
    EXPECT_TRUE(app.fretNotes(0)[0].size() == 1);
}

TEST_F(AppStateQueriesTest, LabelsFollowTheDisplayMode)
{
    state(9, "minorNatural");
    EXPECT_EQ(app.fretNoteLabel(cell(0)), "♭3");
    state(9, "pentatonicMinor");
    // C is the second note of the five-note scale, and the label shows that place, unlike the ♭3
    // of the seven-note scale above.
    EXPECT_EQ(app.fretNoteLabel(cell(0)), "2");
    EXPECT_EQ(app.fretNoteLabel(cell(1)), "");
    app.setDisplayMode(DisplayMode::notes);
    EXPECT_EQ(app.fretNoteLabel(cell(0)), "C");
}

TEST_F(AppStateQueriesTest, DegreeNamesOfTheDiatonicChords)
{
    std::vector<std::string> names;
    state(9, "minorNatural");
    // Runs one past both ends of the valid range 1 to 7, so 0 and 8 must give the dash.
    for (int degree = 0; degree <= 8; ++degree)
        names.push_back(app.diatonicDegreeName(degree));
    EXPECT_EQ(names, (std::vector<std::string>{"—", "i", "ii°", "♭III", "iv", "v", "♭VI", "♭VII", "—"}));
    state(0, "major");
    EXPECT_EQ(app.diatonicDegreeName(7), "vii°");
    EXPECT_EQ(app.diatonicDegreeName(4), "IV");
}

TEST_F(AppStateQueriesTest, HarmonicRolesWithAndWithoutASelectedChord)
{
    state(0, "major");
    // With no chord selected, roles are measured from the scale's root, C.
    EXPECT_EQ(app.harmonicImportance(cell(4)), HarmonicImportance::third);
    EXPECT_EQ(app.harmonicImportance(cell(5)), HarmonicImportance::scaleTone);
    EXPECT_EQ(app.harmonicImportance(cell(0)), HarmonicImportance::root);
    EXPECT_EQ(app.harmonicImportance(cell(1)), HarmonicImportance::other);
    app.setSelectedDiatonicDegree(5);
    // Degree 5 is G, B, D. Roles now follow that chord, so even the scale's root C counts as
    // outside it, and B becomes the third.
    EXPECT_EQ(app.harmonicImportance(cell(0)), HarmonicImportance::outsideChord);
    EXPECT_EQ(app.harmonicImportance(cell(11)), HarmonicImportance::third);
    EXPECT_EQ(app.chordToneLabel(cell(7)), "R");
    EXPECT_EQ(app.chordToneLabel(cell(2)), "5");
    EXPECT_EQ(app.chordToneLabel(cell(0)), std::nullopt);
}

// Keeps the order of positions and of their placements but drops the ids, which therefore need a
// check of their own.
std::vector<std::vector<std::pair<int, int>>> placements(const std::vector<ChordPosition>& positions)
{
    std::vector<std::vector<std::pair<int, int>>> result;
    for (const auto& position : positions) {
        result.emplace_back();
        for (const auto& placement : position.placements)
            result.back().emplace_back(placement.string, placement.fret);
    }
    return result;
}

TEST_F(AppStateQueriesTest, TriadPositionsOfCMajorInStandardTuning)
{
    state(0, "major");
    const auto positions = app.chordPositions(1);
    using P = std::vector<std::pair<int, int>>;
    // Each pair is string, then fret. The first row is 28 + 3, 33 + 3, 38 + 2, or 31, 36, 40: G,
    // C, E. Inversions count as positions, and each uses three neighbouring strings.
    EXPECT_EQ(placements(positions), (std::vector<P>{{{3, 3}, {2, 3}, {1, 2}},
                                                     {{2, 3}, {1, 2}, {0, 0}},
                                                     {{3, 8}, {2, 7}, {1, 5}},
                                                     {{2, 7}, {1, 5}, {0, 5}},
                                                     {{3, 12}, {2, 10}, {1, 10}},
                                                     {{2, 10}, {1, 10}, {0, 9}},
                                                     {{3, 15}, {2, 15}, {1, 14}},
                                                     {{2, 15}, {1, 14}, {0, 12}},
                                                     {{3, 20}, {2, 19}, {1, 17}}}));
    for (std::size_t index = 0; index < positions.size(); ++index)
        EXPECT_EQ(positions[index].id, static_cast<int>(index) + 1);
}

TEST_F(AppStateQueriesTest, SeventhChordPositionsNeverInvertAMajorSeventh)
{
    state(0, "major");
    app.setShowSeventhChords(true);
    using P = std::vector<std::pair<int, int>>;
    // C and B stay 11 or 13 semitones apart, never one: the first row sounds 31, 36, 40, 47, the
    // second 35, 40, 43, 48.
    EXPECT_EQ(placements(app.chordPositions(1)), (std::vector<P>{{{3, 3}, {2, 3}, {1, 2}, {0, 4}},
                                                                 {{3, 7}, {2, 7}, {1, 5}, {0, 5}},
                                                                 {{3, 8}, {2, 10}, {1, 9}, {0, 9}}}));
}

TEST_F(AppStateQueriesTest, DegreeChangeKeepsTheNearestPosition)
{
    state(0, "major");
    app.setSelectedDiatonicDegree(1);
    app.setSelectedChordPosition(1);
    EXPECT_EQ(app.selectedChordPositions(), (std::vector<int>{31, 36, 40}));
    app.setSelectedChordPosition(3);
    app.setSelectedDiatonicDegree(5);
    // Position 3 of C spans frets 5 to 8, centred on 6.5; the G position on frets 5 to 7, centred
    // on 6, is chosen as the nearest.
    EXPECT_EQ(app.selectedChordPosition(), 3);
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(placements({app.chordPositions(5)[2]}), (std::vector<P>{{{3, 7}, {2, 5}, {1, 5}}}));

    app.setSelectedDiatonicDegree(5); // same degree: nothing changes
    EXPECT_EQ(app.selectedChordPosition(), 3);

    // From D minor's second position (frets 3 to 5, centred on 4) two E minor positions
    // lie 1.5 frets away, centred on 2.5 and 5.5: the earlier one wins.
    app.setSelectedDiatonicDegree(2);
    app.setSelectedChordPosition(2);
    EXPECT_EQ(placements({app.chordPositions(2)[1]}), (std::vector<P>{{{3, 5}, {2, 5}, {1, 3}}}));
    EXPECT_EQ(placements({app.chordPositions(3)[0]}), (std::vector<P>{{{3, 3}, {2, 2}, {1, 2}}}));
    EXPECT_EQ(placements({app.chordPositions(3)[3]}), (std::vector<P>{{{2, 7}, {1, 5}, {0, 4}}}));
    app.setSelectedDiatonicDegree(3);
    EXPECT_EQ(app.selectedChordPosition(), 1);
    app.setSelectedChordPosition(40);
    app.setSelectedDiatonicDegree(1); // stale id
    EXPECT_FALSE(app.selectedChordPosition());
    app.setSelectedChordPosition(2);
    // Clearing the degree clears the position with it.
    app.setSelectedDiatonicDegree(std::nullopt);
    EXPECT_FALSE(app.selectedChordPosition());
}

TEST_F(AppStateQueriesTest, PositionsOnFewStringsOrWithoutAChord)
{
    state(0, "major");
    app.setTuning(Tuning::custom(std::vector<int>{43, 38}));
    // A triad takes three strings, so two strings offer no position.
    EXPECT_TRUE(app.chordPositions(1).empty());
    app.setTuning(Tuning::sixString());
    EXPECT_FALSE(app.chordPositions(1).empty());
    // A scale that fits no mode has no chords.
    state(0, "pentatonicMinor");
    EXPECT_FALSE(app.hasDiatonicChords());
    EXPECT_TRUE(app.chordPositions(1).empty());
    EXPECT_EQ(app.diatonicDegreeName(1), "—");
}

TEST(SeventhTriadTest, PlainSeventhChordsOnly)
{
    // Only the seventh is dropped; an altered fifth stays, so Bm7b5 gives Bdim and not Bm.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Cmaj7", "C"}, {"G7", "G"}, {"Dm7", "Dm"}, {"Bm7b5", "Bdim"}, {"Caug7", "Caug"},
    };
    for (const auto& [seventh, triad] : cases)
        EXPECT_EQ(seventhTriad(*Chord::parse(seventh)), Chord::parse(triad)) << seventh;
    EXPECT_EQ(seventhTriad(*Chord::parse("C9")), std::nullopt);
    EXPECT_EQ(seventhTriad(*Chord::parse("C")), std::nullopt);
}

} // namespace
} // namespace qv
