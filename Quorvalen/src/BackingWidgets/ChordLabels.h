#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qv {

class Localizer;

// The words assistive technology speaks for a chord symbol as written ("B♭m7/F": B flat,
// minor, 7, bass F). Text that starts with no note letter comes back unchanged. [main thread]
std::string chordAccessibilityLabel(std::string_view symbol, const Localizer& texts);
// The spoken root at the start of a chord text and the text after it.
std::optional<std::pair<std::string, std::string>> spokenChordRoot(std::string_view text,
                                                                   const Localizer& texts);
// A letter with an optional "b" (flat) or "s" (sharp).
std::string spokenNoteName(std::string_view name, const Localizer& texts);
// The quality words of a chord suffix and what remains of it; empty for nothing.
std::string spokenChordQuality(std::string_view suffix, const Localizer& texts);

} // namespace qv
