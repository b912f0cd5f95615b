#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Score/Score.h>

#include <optional>
#include <string>

namespace qv {

/// The score a backing song becomes: its chords on a harmonic grid, measure by written bar,
/// in the chart's metre and tempo. When the song has its own bass line, that score is the
/// starting point and keeps its id, notes and dates; it takes the song's title and chords.
/// Repeats, sections and the form stay in the song. [any thread]
Score scoreFromSong(const BackingSong& song, const std::string& tuningID, const std::optional<Score>& bassLine,
                    Timestamp now);

/// The chords of the chart on a score grid for `beats` beats a measure.
HarmonicGrid gridFromChart(const ChordChart& chart, std::int64_t beats);

} // namespace qv
