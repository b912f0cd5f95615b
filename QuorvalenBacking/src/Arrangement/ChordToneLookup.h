#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// Reads each chord symbol of one arrangement once: "N.C." is no chord, and a symbol the
/// parser cannot read is no chord that the user is told about, once, in order of first sight.
class ChordToneLookup {
public:
    std::optional<ChordTones> tones(const std::string& symbol);
    const std::vector<std::string>& unreadSymbols() const { return unread_; }

private:
    std::map<std::string, std::optional<ChordTones>, std::less<>> cache_;
    std::vector<std::string> unread_;
};

/// Every note raised by the style's keys octave.
std::vector<int> shiftedByKeysOctave(std::vector<int> notes, std::int64_t keysOctave);
/// Every note of pitch class `from` raised to the next note of pitch class `to`.
std::vector<int> movedPitchClass(std::vector<int> notes, int from, int to);

} // namespace qv
