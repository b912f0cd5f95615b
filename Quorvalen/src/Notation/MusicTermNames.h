#pragma once

#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Notation/RhythmicValue.h"
#include "QuorvalenModels/Notation/TimeSignature.h"

#include <cstdint>
#include <string>

namespace qv {

/// Display names of musical terms, looked up in the application's string table by dotted
/// keys; each falls back on the French text of the score model when the table has no
/// entry (an entry equal to its key counts as none). [main thread]
namespace MusicTermNames {

/// "F♯ minor", "fa♯ mineur": the tonic by the language's "note." word and "key.major" or
/// "key.minor"; fifths beyond ±7 count as ±7.
std::string keyName(std::int64_t fifths, bool isMinor, const Localizer& localizer = Localizer::shared());
std::string noteValueName(RhythmicValue value, const Localizer& localizer = Localizer::shared());
std::string restName(RhythmicValue value, const Localizer& localizer = Localizer::shared());
/// The value's name, dotted and with its tuplet.
std::string durationName(const NotatedDuration& duration, bool isRest,
                         const Localizer& localizer = Localizer::shared());
std::string tupletName(std::int64_t count, std::int64_t inTimeOf,
                       const Localizer& localizer = Localizer::shared());
std::string tupletExplanation(std::int64_t count, std::int64_t inTimeOf,
                              const Localizer& localizer = Localizer::shared());
std::string familyName(TimeSignature::Family family, const Localizer& localizer = Localizer::shared());
/// A bend's size: the model's quarter-tone text, with "notation.bend.full" for a whole tone.
std::string bendAmountName(std::int64_t quarterTones, const Localizer& localizer = Localizer::shared());

} // namespace MusicTermNames

} // namespace qv
