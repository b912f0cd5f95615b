#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenModels/Score/KeySignature.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

// A song keeps its chart as written and shows it moved by its transposition; these turn
// one into the other, spelling each passage with sharps or flats from what it holds.
// [any thread]
namespace ChartTransposition {

// Runs of bars spelled together, as [first, end): from each bar carrying a section label
// (the bars before the first label form one run), or runs of four bars without labels.
std::vector<std::pair<std::int64_t, std::int64_t>> spellingSegments(const ChordChart& chart);

// Sharps and flats written in a chord symbol's root and slash bass.
std::pair<int, int> accidentalCounts(std::string_view symbol);

// The chart as shown `semitones` higher in `key`: each spelling run keeps the accidental
// it uses most, and the flats of a key of 0 fifths or fewer on a tie; the chart's key text
// follows the key. By a multiple of 12 the chart is returned as it is.
ChordChart transposed(const ChordChart& chart, int semitones, const KeySignature& key);

// The written chart after the shown chart (`transposition` semitones up) was edited from
// `previous` to `edited`: bars and chords the edit left alone keep their written spelling.
ChordChart writtenFromTransposedEdit(const ChordChart& edited, const ChordChart& previous,
                                     const ChordChart& written, int transposition,
                                     std::int64_t writtenFifths);

// The twelve keys of one mode from C (or A minor) upward by semitone.
std::vector<KeySignature> twelveKeys(bool minor);

} // namespace ChartTransposition

} // namespace qv
