#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// Edits of a chart's bars and of the chords inside them, in place on a chart the caller
// owns. An index that names no bar or no chord makes an edit do nothing (or answer
// nothing); none of them validates the chart or prunes its form, which the caller does
// once the edit is done. Beats count the pulses of the bar's meter, from 0. [any thread]
namespace chartedit {

struct BarBeat {
    std::int64_t bar = 0;
    std::int64_t beat = 0;
    bool operator==(const BarBeat&) const = default;
};

// A bar with no chords, marks, label, meter, repeat or settings.
ChartBar blankBar();

// Puts the symbol on the beat, replacing a chord already there.
void setChord(ChordChart& chart, std::string symbol, std::int64_t bar, std::int64_t beat);
void removeChord(ChordChart& chart, std::int64_t bar, std::int64_t beat);
// Moves a chord by `by` beats, at most into the neighbouring bar (its last beat going
// back, its first going on); answers where it landed, none when it cannot move.
std::optional<BarBeat> nudgeChord(ChordChart& chart, std::int64_t bar, std::int64_t beat, std::int64_t by);
// The chord sounding at the place: the latest one at or before it; none after "N.C.".
std::optional<std::string> chordAt(const ChordChart& chart, std::int64_t bar, std::int64_t beat);
// Sets the chart's meter and drops the chords that no longer fit in bars it governs.
void setMeter(ChordChart& chart, const Meter& meter);
// Replaces the chords of consecutive bars from `at`, appending blank bars past the end;
// chords beyond a target bar's pulses are dropped.
void pasteBars(ChordChart& chart, const std::vector<std::vector<ChartChord>>& clip, std::int64_t at);
// A bar can be dragged when it has no ending and its section has other bars.
bool canMoveBar(const ChordChart& chart, std::int64_t bar);
// Moves a bar in front of the bar `to` (counted before the move); dropped on a section's
// first bar, it becomes that section's opener.
void moveBar(ChordChart& chart, std::int64_t from, std::int64_t to);
// Takes a bar out (the index must name one); its label, repeat start and settings pass to
// the next bar and its repeat end to the previous one.
ChartBar removeBar(ChordChart& chart, std::int64_t bar);

} // namespace chartedit
} // namespace qv
