#pragma once

#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/ChordTones.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// The chords of one arrangement's timeline by their symbols, read once when the timeline was
/// laid: the passes over written parts meet a chord again in each of their events and find it
/// here rather than reading its symbol anew. A symbol the timeline does not hold is read on
/// first sight, so that every event gets what reading its own symbol would give.
class TimelineChords {
public:
    explicit TimelineChords(const std::vector<ChordSegment>& timeline);

    /// None when the symbol reads as no chord.
    const std::optional<ChordTones>& of(const std::string& symbol);

private:
    std::map<std::string, std::optional<ChordTones>, std::less<>> chords_;
};

} // namespace qv
