#pragma once

#include <string>
#include <vector>

namespace qv {

// The texts that make preset names: the name of a preset saved without one, and the format that
// turns a taken name into its copy form (one text placeholder).
struct PresetNameForms {
    std::string defaultName;
    std::string copyFormat;

    // "pedalwindow.board.preset.defaultName" and "partitions.copy" in the user's language.
    static PresetNameForms localized();
};

// The copy form of a name. A format that lost its placeholder in a translation falls back to the
// built-in one, so a copy always keeps the name it came from. [any thread]
std::string copyName(const std::string& name, const PresetNameForms& forms);

// `name` trimmed (the default name when nothing is left), then turned into its copy form until no
// existing name equals it ignoring case. The copy form is applied a bounded number of times; past
// that a number is appended, so the search ends whatever the format does. [main thread]
std::string uniquePresetName(const std::string& name, const std::vector<std::string>& existing,
                             const PresetNameForms& forms = PresetNameForms::localized());

// The same search without trimming, for a name kept exactly as given.
std::string uniqueUntrimmedName(const std::string& name, const std::vector<std::string>& existing,
                                const PresetNameForms& forms = PresetNameForms::localized());

// Unicode lower case, whatever the user's language.
std::string lowerCased(const std::string& text);

} // namespace qv
