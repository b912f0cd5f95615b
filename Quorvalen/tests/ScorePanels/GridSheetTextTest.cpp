/*
 * Checks the text form of a chord grid: how chords are written as bars of symbols, how typed bars
 * are read back into measures and beats, and how the chord palette follows from the key. A sheet
 * is built from a grid, a beat count, an optional per-measure beat function and a key signature;
 * later text enters through setText or insert. parsedGrid reads the current text, while savedGrid
 * hands back the opening grid as long as the text equals the one the sheet opened with. The
 * round-trip test chains writing, appending and parsing over two sheets.
 */
#include "ScorePanels/GridSheetText.h"

#include "MusicTheory/Chord.h"
#include "MusicTheory/NotationCore.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

HarmonicGrid gridOf(std::initializer_list<std::tuple<std::int64_t, std::int64_t, const char*>> chords)
{
    std::vector<ChordEntry> entries;
    for (const auto& [measure, beat, symbol] : chords)
        entries.emplace_back(Uuid::random(), measure, beat, symbol);
    return HarmonicGrid(std::move(entries));
}

// Leaves out the random ids that gridOf assigns, so a parsed grid can be compared by measure, beat
// and symbol alone.
std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> placesOf(const HarmonicGrid& grid)
{
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> places;
    for (const auto& entry : grid.entries())
        places.emplace_back(entry.measure(), entry.beat(), entry.symbol());
    return places;
}

using Places = std::vector<std::tuple<std::int64_t, std::int64_t, std::string>>;

TEST(GridSheetTextTest, OpensOnTheGridAsText)
{
    const GridSheetText empty({}, 4, {}, {});
    EXPECT_EQ(empty.text(), "");
    EXPECT_TRUE(empty.parsedGrid().isEmpty());
    EXPECT_TRUE(empty.unparsedSymbols().empty());
    // The text carries no beat numbers: G on beat 3 is simply the second symbol of its bar.
    // Measure 2 has no chord but keeps an empty bar, without which F would read back one measure
    // early.
    const GridSheetText sheet(gridOf({{1, 1, "C"}, {1, 3, "G"}, {3, 1, "F"}}), 4, {}, {});
    EXPECT_EQ(sheet.text(), "| C G |  | F |");
}

TEST(GridSheetTextTest, ParsesWithBeatsPerMeasureOrBeatsOf)
{
    struct Case {
        const char* text;
        std::int64_t beats;
        GridSheetText::BeatsOf beatsOf;
        Places places;
    };
    // Takes precedence over the beat count of 1 given in the same case. Symbols are spaced by
    // whole beats: 4 / 2 = 2 puts G on beat 3 of measure 1, and 3 / 2 rounds down to 1, which puts
    // A on beat 2 of measure 2.
    const auto fourThenThree = [](std::int64_t m) -> std::int64_t { return m == 1 ? 4 : 3; };
    // Text without bar lines is one measure. A "%" adds no entry but uses up its measure, so G
    // lands in measure 3. Symbols that are no known chord still become entries.
    const Case cases[] = {
        {"C G Am F", 4, {}, {{1, 1, "C"}, {1, 2, "G"}, {1, 3, "Am"}, {1, 4, "F"}}},
        {"| C G | D A |", 1, fourThenThree, {{1, 1, "C"}, {1, 3, "G"}, {2, 1, "D"}, {2, 2, "A"}}},
        {"| C | % | G |", 4, {}, {{1, 1, "C"}, {3, 1, "G"}}},
        {"| C | Xyz | Xyz |", 4, {}, {{1, 1, "C"}, {2, 1, "Xyz"}, {3, 1, "Xyz"}}},
    };
    for (const Case& c : cases) {
        GridSheetText sheet({}, c.beats, c.beatsOf, {});
        sheet.setText(c.text);
        EXPECT_EQ(placesOf(sheet.parsedGrid()), c.places) << c.text;
    }
    // Xyz stands in two bars but is reported once; the order is that of first appearance.
    GridSheetText unparsed({}, 4, {}, {});
    unparsed.setText("| C | Xyz | Xyz | Qq7 |");
    EXPECT_EQ(unparsed.unparsedSymbols(), (std::vector<std::string>{"Xyz", "Qq7"}));
}

// Saving an untouched text keeps the chords where they were; a touched text is parsed.
TEST(GridSheetTextTest, SaveOfAnUntouchedTextKeepsTheGrid)
{
    // G sits on beat 2, a place the text cannot express: parsing "| C G |" in four beats gives
    // beat 3. That tells a kept grid from a parsed one.
    const HarmonicGrid grid = gridOf({{1, 1, "C"}, {1, 2, "G"}});
    GridSheetText sheet(grid, 4, {}, {});
    EXPECT_EQ(sheet.text(), "| C G |");
    EXPECT_EQ(sheet.savedGrid(), grid);
    sheet.setText("| C G  |");
    EXPECT_EQ(placesOf(sheet.savedGrid()), (Places{{1, 1, "C"}, {1, 3, "G"}}));
    // Typing the opening text again brings beat 2 back, so what counts is whether the texts are
    // equal, not whether setText was called.
    sheet.setText("| C G |");
    EXPECT_EQ(sheet.savedGrid(), grid);
}

TEST(GridSheetTextTest, InsertAppendsAfterTrimming)
{
    GridSheetText sheet({}, 4, {}, {});
    // The steps share one sheet, so each starts from the text the previous one left.
    const std::pair<const char*, const char*> steps[] = {{"|", "| "}, {"Dm7", "| Dm7 "}, {"G7", "| Dm7 G7 "}};
    for (const auto& [symbol, text] : steps) {
        // Trailing blanks and the line break are dropped before appending, which leaves a single
        // space between Dm7 and G7.
        if (std::string(symbol) == "G7")
            sheet.setText(sheet.text() + "  \n");
        sheet.insert(symbol);
        EXPECT_EQ(sheet.text(), text);
    }
    GridSheetText fresh({}, 4, {}, {});
    fresh.insert("Am");
    EXPECT_EQ(fresh.text(), "| Am ");
    fresh.setText("| C ");
    fresh.insert("G");
    EXPECT_EQ(fresh.text(), "| C G ");
}

TEST(GridSheetTextTest, TonicOfTheKey)
{
    // Roots are semitones above C, from 0 to 11. A fifth is 7 semitones and a minor tonic lies 9
    // above its relative major: three flats in minor give -21 + 9 = -12, which wraps to 0, and one
    // sharp in minor gives 7 + 9 = 16, which wraps to 4.
    const std::tuple<std::int64_t, bool, int> cases[] = {{0, false, 0},  {0, true, 9},  {2, false, 2},
                                                         {-1, false, 5}, {-3, true, 0}, {1, true, 4}};
    for (const auto& [fifths, minor, tonic] : cases)
        EXPECT_EQ(GridSheetText({}, 4, {}, KeySignature(fifths, minor)).root(), tonic) << fifths << minor;
}

TEST(GridSheetTextTest, ChordBarSymbols)
{
    using Texts = std::vector<std::string>;
    EXPECT_EQ(GridSheetText({}, 4, {}, {}).diatonicSymbols(),
              (Texts{"Cmaj7", "Dm7", "Em7", "Fmaj7", "G7", "Am7", "Bm7♭5"}));
    // The same seven chords as in C major, begun on A; the fifth degree stays Em7, as in natural
    // minor.
    EXPECT_EQ(GridSheetText({}, 4, {}, KeySignature(0, true)).diatonicSymbols(),
              (Texts{"Am7", "Bm7♭5", "Cmaj7", "Dm7", "Em7", "Fmaj7", "G7"}));
    EXPECT_EQ(GridSheetText({}, 4, {}, KeySignature(-1, false)).diatonicSymbols().at(3), "B♭maj7");
    // Names run chromatically from C whatever the tonic, and the key only picks the spelling:
    // index 1 is D♭ with one flat, C♯ with one sharp.
    EXPECT_EQ(GridSheetText({}, 4, {}, KeySignature(-1, false)).rootNames(),
              (Texts{"C", "D♭", "D", "E♭", "E", "F", "G♭", "G", "A♭", "A", "B♭", "B"}));
    EXPECT_EQ(GridSheetText({}, 4, {}, KeySignature(1, false)).rootNames().at(1), "C♯");
    GridSheetText sheet({}, 4, {}, {});
    sheet.setRoot(2);
    const Texts all = sheet.allChordTexts();
    ASSERT_EQ(all.size(), ChordSymbol::all().size());
    EXPECT_EQ(all.front(), "D");
    EXPECT_EQ(all.at(1), "Dm");
    EXPECT_EQ(all.back(), "D7♯5♭9");
}

// Symbols of many kinds on several roots, with and without a slash bass: a few hundred
// texts the parser accepts.
std::vector<std::string> chordSymbolTable()
{
    const char* roots[] = {"C", "F♯", "B♭", "E", "Ab", "G#"};
    const char* suffixes[] = {"",         "m",       "dim",   "aug",    "sus2",  "sus4",    "5",
                              "6",        "m6",      "6/9",   "maj7",   "m7",    "7",       "dim7",
                              "m7b5",     "mMaj7",   "aug7",  "maj7#5", "7sus4", "7sus2",   "add9",
                              "madd9",    "add11",   "9",     "m9",     "maj9",  "11",      "m11",
                              "13",       "m13",     "maj13", "7b9",    "7#9",   "7#11",    "7b13",
                              "maj9#11",  "maj7#11", "m9b5",  "13#11",  "9sus4", "7b9#9",   "m11b5",
                              "maj13#11", "7#5#9",   "7b5",   "m7#5",   "dim9",  "6add9",   "maj7add13",
                              "m7add11",  "7#9b13",  "aug9",  "13b9",   "9#11",  "m(maj9)", "7alt"};
    const char* basses[] = {"", "/E", "/B♭"};
    std::vector<std::string> table;
    for (const char* root : roots)
        for (const char* suffix : suffixes)
            for (const char* bass : basses) {
                const std::string text = std::string(root) + suffix + bass;
                // Of 6 × 56 × 3 = 1008 combinations only those that parse are kept, which lets the
                // round-trip test dereference Chord::parse unchecked.
                if (Chord::parse(text))
                    table.push_back(text);
            }
    return table;
}

// Whatever the sheet writes for a chord — the stored symbol in the grid's text, or the
// display text a chip appends — reads back as the same chord.
TEST(GridSheetTextTest, ChordSymbolsSurviveTheTextRoundTrip)
{
    const auto table = chordSymbolTable();
    ASSERT_FALSE(table.empty());
    for (const std::string& symbol : table) {
        const Chord chord = *Chord::parse(symbol);
        const std::string shown = displayText(chord, NotationSystem::anglo);
        EXPECT_EQ(Chord::parse(shown), chord) << symbol << " shown as " << shown;
        for (const std::string& written : {symbol, shown}) {
            GridSheetText sheet(gridOf({{1, 1, "C"}}), 4, {}, {});
            // With Cm as the symbol, the inserts lead to "| C | Cm |" and a trailing space, so the
            // new chord is the second entry.
            sheet.setText("| C | ");
            sheet.insert(written);
            sheet.insert("|");
            GridSheetText reopened(sheet.savedGrid(), 4, {}, {});
            // The added space makes the text differ from the opening one; without it savedGrid
            // would return the grid it was given and nothing would be parsed again.
            reopened.setText(reopened.text() + " ");
            const auto entries = reopened.savedGrid().entries();
            ASSERT_EQ(entries.size(), 2u) << written;
            EXPECT_EQ(Chord::parse(entries[1].symbol()), chord) << written;
        }
    }
}

} // namespace
} // namespace qv
