#pragma once

#include "QuorvalenModels/Score/ScoreMarks.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

namespace qv::test {

// Marks by measure, written as a list of (measure, mark).
inline ScoreMarks marksOf(std::initializer_list<std::pair<const std::int64_t, ScoreMarks::Mark>> entries)
{
    return ScoreMarks(ScoreMarks::ByMeasure(entries));
}

} // namespace qv::test
