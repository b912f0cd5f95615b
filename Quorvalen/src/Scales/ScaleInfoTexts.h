#pragma once

#include <string>

namespace qv {

struct Scale;

// The texts of the scale information panel, translated when the resources have
// them, else the library's own words. [main thread]
struct ScaleInfoTexts {
    std::string description;
    std::string tips;
    std::string chords; ///< the first three related chords, joined by ", "
    std::string styles; ///< the first three styles' display names, joined by " · "

    static ScaleInfoTexts of(const Scale& scale);
};

// The display name of a library style name: its translation when the style table
// knows it, else the name with its first letter capitalised.
std::string styleDisplayName(const std::string& name);

} // namespace qv
