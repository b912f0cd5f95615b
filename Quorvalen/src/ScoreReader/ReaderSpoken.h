#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QString>

#include <optional>
#include <vector>

namespace qv {

// What the reader's page says to assistive technology: the note at the playhead and the
// note a step away. Notes are taken in time order, those of one onset from the lowest
// pitch up. [main thread]
namespace ReaderSpoken {

// The score's notes (rests included) by onset, then by MIDI note; equal ones keep their order.
std::vector<const TranscribedNote*> orderedNotes(const Score& score);
// The last note that starts at or before the written time (with 1e-6 s of tolerance).
const TranscribedNote* currentNote(const Score& score, std::optional<double> written);
// The 1-based measure a written time falls in.
std::int64_t measureOf(const Score& score, double time);
// The spoken value: the note at the playhead and its measure, or "before the first note".
QString value(const Score& score, std::optional<double> written);
// The onset of the note a step (+1 or −1) from the current one; the first note without
// one. A step back from a chord goes to the note before it. None for a score without notes.
std::optional<double> stepTarget(const Score& score, std::optional<double> written, int step);

// Where a click at written time t puts the playhead: the onset of a note sounding there,
// else t on the quarter-note grid before the end of the last note, else that end.
double snapToNotes(const Score& score, double t);

} // namespace ReaderSpoken

} // namespace qv
