#pragma once

#include "QuorvalenBacking/Brass/BrassMotif.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"

#include <vector>

namespace qv {

namespace BrassComposer {

/// The song's brass hook: a two-bar rhythm cell with a melody, a mirrored version of it, and
/// its opening and closing figures for later answers.
struct Hook {
    std::vector<BrassStroke> strokes{};
    std::vector<int> degrees{};
    std::vector<int> tail{};
    BrassMotif idea{};
    BrassMotif lastGroup{};

    bool operator==(const Hook&) const = default;
};

/// One degree per stroke from `start`: rising in the first half and falling in the second,
/// each with odds of 0.7, moving by the school's motion weights within −3…+5 of the start.
std::vector<int> walk(const std::vector<BrassStroke>& strokes, int start, const BrassSchool& school,
                      BrassDice& dice);
/// The hook's melody for its strokes; the strokes themselves are kept.
Hook writeHook(const std::vector<BrassStroke>& strokes, const BrassSchool& school, BrassDice& dice,
               double answerPoint);

} // namespace BrassComposer

} // namespace qv
