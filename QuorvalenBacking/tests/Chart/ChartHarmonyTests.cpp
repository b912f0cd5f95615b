#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartHarmony.h"
#include "QuorvalenBacking/Chart/SymbolTransposition.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::parsedChart;

TEST(ChartHarmonyTest, OnlyChordSymbolsAndTheKeyMayDiffer)
{
    const char* playing = "|: [A] C . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. |";
    const struct {
        const char* edited;
        bool onlyHarmony;
    } cases[] = {
        {"|: [A] C . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. |", true},
        {"|: [A] D . Bm7 | G A7 :|2 | 3/4 D/F# Em | N.C. |", true},
        {"|: [A] C . Am9 | F G7 :|2 | 3/4 C/E Dm | N.C. |", true},
        // A chord on another beat, one more or one less.
        {"|: [A] C . . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. |", false},
        {"|: [A] C . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. | C |", false},
        {"|: [A] C . Am7 | F G7 :|2 | 3/4 C/E | N.C. |", false},
        // The band stops or starts playing.
        {"|: [A] C . Am7 | F G7 :|2 | 3/4 C/E Dm | C |", false},
        {"|: [A] C . N.C. | F G7 :|2 | 3/4 C/E Dm | N.C. |", false},
        // Repeats, meters and sections move bars or change what the band plays.
        {"|: [A] C . Am7 | F G7 :|3 | 3/4 C/E Dm | N.C. |", false},
        {"|: [A] C . Am7 | F G7 :|2 | C/E . Dm | N.C. |", false},
        {"|: [B] C . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. |", false},
        {"|: [A:half] C . Am7 | F G7 :|2 | 3/4 C/E Dm | N.C. |", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differsOnlyInHarmony(parsedChart(playing), parsedChart(c.edited)), c.onlyHarmony)
            << c.edited;

    ChordChart keyed = parsedChart(playing);
    keyed.key = "C";
    // The chart a fourth higher: its key and every chord moved, nothing else.
    ChordChart moved = keyed;
    moved.key = "F";
    for (auto& bar : moved.bars)
        for (auto& chord : bar.chords)
            chord.symbol = transposeSymbol(chord.symbol, 5, NoteSpelling::flats);
    ASSERT_NE(moved.key, keyed.key);
    EXPECT_TRUE(differsOnlyInHarmony(keyed, moved));
    ChordChart slower = moved;
    slower.tempo = 90;
    EXPECT_FALSE(differsOnlyInHarmony(keyed, slower));
}

} // namespace
} // namespace qv
