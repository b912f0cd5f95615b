#pragma once

#include "QuorvalenModels/Score/PitchSpelling.h"

#include <cstdint>
#include <vector>

namespace qv {

/// A passage's sounding notes (rests left out) in onset order, gathered once so that the
/// passage can be spelled in many keys without sorting or allocating again: finding a key
/// spells the same line in all fifteen signatures. The spelling rules are those of
/// `PitchSpelling::spellPassage`. [any thread]
class PassageSpeller {
public:
    explicit PassageSpeller(const std::vector<TranscribedNote>& notes);

    /// The sounding notes in onset order; they point into the notes given.
    const std::vector<const TranscribedNote*>& sounding() const { return sounding_; }
    /// The spelling of each sounding note in the key, in the order of `sounding()`.
    void spell(std::int64_t fifths, bool isMinor, std::vector<SpelledPitch>& spelled) const;

private:
    std::vector<const TranscribedNote*> sounding_;
    std::vector<std::int64_t> midi_;
};

} // namespace qv
