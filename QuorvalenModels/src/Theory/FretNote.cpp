/*
 * Builds a fretboard note with a new random id and works out the finger that plays it.
 */
#include "QuorvalenModels/Theory/FretNote.h"

#include <algorithm>

namespace qv {

FretNote::FretNote(int string, int fret, int note, bool isInScale, bool isRoot,
                   std::optional<std::string> degree, std::optional<int> interval)
    : id(Uuid::random()), string(string), fret(fret), note(note), isInScale(isInScale), isRoot(isRoot),
      degree(std::move(degree)), interval(interval)
{
}

int FretNote::finger(int startFret) const
{
    if (fret == 0) {
        return 0;
    }
    // From startFret 5, fret 7 gives finger 3; lower frets give 1 and far ones 4.
    const int offset = fret - startFret;
    return offset < 0 ? 1 : std::min(offset + 1, 4);
}

} // namespace qv
