/*
 * Decides whether two charts differ in nothing but key and chord symbols, by copying the edited
 * harmony into the playing chart and comparing the result with the edited one.
 */
#include "QuorvalenBacking/Chart/ChartHarmony.h"

namespace qv {

bool differsOnlyInHarmony(const ChordChart& playing, const ChordChart& edited)
{
    if (playing.bars.size() != edited.bars.size())
        return false;
    // The playing chart given the edited harmony must be the edited chart itself.
    ChordChart moved = playing;
    moved.key = edited.key;
    for (std::size_t bar = 0; bar < moved.bars.size(); ++bar) {
        auto& chords = moved.bars[bar].chords;
        const auto& editedChords = edited.bars[bar].chords;
        if (chords.size() != editedChords.size())
            return false;
        for (std::size_t i = 0; i < chords.size(); ++i) {
            // A chord that turns into a no-chord, or back, counts as more than a change of
            // harmony.
            if (chords[i].isNoChord() != editedChords[i].isNoChord())
                return false;
            // Beats are left alone, so a chord moved from beat 2 to beat 3 makes the final
            // comparison fail.
            chords[i].symbol = editedChords[i].symbol;
        }
    }
    return moved == edited;
}

} // namespace qv
