/*
 * Builds the key menu from keys in the written key's mode, each with its upward offset of 0 to 11
 * semitones; offset 0 carries the written key itself, so its spelling survives.
 */
#include "QuorvalenBacking/Editing/KeyMenuChoices.h"

#include "QuorvalenBacking/Editing/ChartTransposition.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

namespace qv {

std::vector<KeyMenuChoice> keyMenuChoices(const KeySignature& written)
{
    std::vector<KeyMenuChoice> choices;
    for (const KeySignature& key : ChartTransposition::twelveKeys(written.isMinor())) {
        const auto offset = normalizedTransposition(key.tonicPitchClass() - written.tonicPitchClass());
        choices.push_back({offset, offset == 0 ? written : key, offset == 0});
    }
    return choices;
}

} // namespace qv
