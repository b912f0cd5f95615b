#pragma once

#include <QuorvalenBacking/Chart/Meter.h>
#include <QuorvalenModels/Score/KeySignature.h>

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

// What the song settings row offers: the keys heard, as transpositions of the written key,
// and the meters of a chart. [any thread]
namespace songsettings {

struct KeyChoice {
    // Semitones above the written key: the transposition the choice sets.
    std::int64_t offset = 0;
    // The key as labelled: the written key itself, with the user's spelling, at offset 0.
    KeySignature key;
    bool isWritten = false;
    bool operator==(const KeyChoice&) const = default;
};

// The twelve keys of the written key's mode from C major (A minor) up, each simply spelled
// except the written one.
std::vector<KeyChoice> keyChoices(const KeySignature& written);
// One step up or down, kept in 0…11.
std::int64_t steppedTransposition(std::int64_t transposition, int step);
const std::array<Meter, 6>& meterChoices();

} // namespace songsettings
} // namespace qv
