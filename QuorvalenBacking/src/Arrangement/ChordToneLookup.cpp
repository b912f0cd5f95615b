/*
 * Reads chord symbols into tones and shifts lists of notes. tones caches failures as well as
 * successes, so a symbol is parsed only once.
 */
#include "Arrangement/ChordToneLookup.h"

#include "QuorvalenBacking/Chart/ChartBar.h"

#include <algorithm>

namespace qv {

std::optional<ChordTones> ChordToneLookup::tones(const std::string& symbol)
{
    if (const auto found = cache_.find(symbol); found != cache_.end()) {
        return found->second;
    }
    std::optional<ChordTones> read;
    // The no-chord symbol has no tones by intent, so it is not listed as unread.
    if (symbol != ChartChord::noChordSymbol) {
        read = ChordTones::make(symbol);
        if (!read && std::find(unread_.begin(), unread_.end(), symbol) == unread_.end()) {
            unread_.push_back(symbol);
        }
    }
    cache_.emplace(symbol, read);
    return read;
}

std::vector<int> shiftedByKeysOctave(std::vector<int> notes, std::int64_t keysOctave)
{
    for (int& note : notes) {
        note += static_cast<int>(keysOctave);
    }
    return notes;
}

std::vector<int> movedPitchClass(std::vector<int> notes, int from, int to)
{
    for (int& note : notes) {
        // Remainders are brought into 0 to 11 even for negative notes. The move is never downward:
        // from 4 to 3 adds 11.
        if (((note % 12) + 12) % 12 == from) {
            note += ((to - from) % 12 + 12) % 12;
        }
    }
    return notes;
}

} // namespace qv
