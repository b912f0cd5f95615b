#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Notation/RhythmicValue.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

// What the score canvas and the reader speak for a note, a rest or a time signature, and
// how the adjustable gesture becomes a step. [main thread]
namespace SpokenTexts {

// The pitch class's spoken name and the octave: MIDI 60 is "C 4".
QString describePitch(const TranscribedNote& note);
// Pitch (or rest), written value, measure, string and fret, muted; joined with ", ".
QString describeNote(const TranscribedNote& note, const std::optional<NotatedDuration>& written,
                     std::int64_t measure);
QString describeSignature(int beats, RhythmicValue unit);

enum class Adjustment { increment, decrement, other };
// +1 for an increment, −1 for a decrement; nothing for any other gesture.
void handleAdjustment(Adjustment direction, const std::function<void(int)>& step);

} // namespace SpokenTexts

} // namespace qv
