/*
 * Looks chords up by symbol in a map filled from the timeline and extended on demand.
 */
#include "Arrangement/TimelineChords.h"

namespace qv {

TimelineChords::TimelineChords(const std::vector<ChordSegment>& timeline)
{
    for (const ChordSegment& segment : timeline) {
        if (segment.tones) {
            // The first segment with a given symbol supplies its chord; later ones change nothing.
            chords_.try_emplace(segment.tones->symbol, segment.tones);
        }
    }
}

const std::optional<ChordTones>& TimelineChords::of(const std::string& symbol)
{
    if (const auto found = chords_.find(symbol); found != chords_.end()) {
        return found->second;
    }
    // An unreadable symbol is stored as well, so it is parsed only once. Map entries do not move,
    // so references returned earlier stay valid when this adds one.
    return chords_.emplace(symbol, ChordTones::make(symbol)).first->second;
}

} // namespace qv
