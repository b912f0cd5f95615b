#pragma once

#include <QuorvalenModels/Score/KeySignature.h>

#include <cstdint>
#include <vector>

namespace qv {

// One entry of a key menu: a key heard, as a transposition of the written key.
struct KeyMenuChoice {
    // Semitones above the written key: the transposition the choice sets.
    std::int64_t offset = 0;
    // The key as labelled: the written key itself, with the user's spelling, at offset 0.
    KeySignature key;
    bool isWritten = false;
    bool operator==(const KeyMenuChoice&) const = default;
};

// What every key menu of a song offers: the twelve keys of the written key's mode from C
// major (A minor) up, each simply spelled except the written one. [any thread]
std::vector<KeyMenuChoice> keyMenuChoices(const KeySignature& written);

} // namespace qv
