/*
 * Passes a library scale's id and intervals on to the functions that spell its notes.
 */
#include "QuorvalenModels/Theory/Scale.h"

namespace qv {

std::optional<MusicScale> Scale::musicScale(int root, bool preferFlats) const
{
    return libraryMusicScale(id, intervals, root, preferFlats);
}

IntervalMap Scale::intervalMap() const
{
    return libraryIntervalMap(id, intervals);
}

SpellingMap Scale::spellingMap(const Note& root) const
{
    // The qualifier is needed: a plain spellingMap would find this member instead of the free
    // function.
    return qv::spellingMap(id, intervals, root);
}

SpellingMap Scale::preferredSpellingMap(int root) const
{
    return qv::preferredSpellingMap(id, intervals, root);
}

} // namespace qv
