#pragma once

#include "QuorvalenModels/Theory/ScaleChoice.h"

#include <MusicTheory/Chord.h>

#include <optional>

namespace qv {

/// The library scale of the chord's primary mode on the chord's root (C7 suggests mixolydian on 0,
/// Am7 dorian on 9); none when the library lacks that mode's scale. [any thread]
std::optional<ScaleChoice> suggestedScale(const Chord& chord);

} // namespace qv
