#pragma once

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace qv {

// What the score canvas and the reader speak for a note or a rest. [main thread]
namespace SpokenTexts {

// The pitch class's spoken name and the octave: MIDI 60 is "C 4".
QString describePitch(const TranscribedNote& note);
// Pitch (or rest), written value, measure, string and fret, muted; joined with ", ".
QString describeNote(const TranscribedNote& note, const std::optional<NotatedDuration>& written,
                     std::int64_t measure);

} // namespace SpokenTexts

} // namespace qv
