#pragma once

#include <cstdint>

namespace qv {

/// What an import changed in the file's contents to make a score of it. The score is
/// still imported; the user is told. [any thread]
struct ImportWarnings {
    /// Notes beyond the end of the bar the file puts them in.
    std::int64_t notesCut = 0;
    /// A title, credit or lyric line cut to the longest a score may hold.
    bool textsCut = false;

    bool any() const { return notesCut > 0 || textsCut; }
    friend bool operator==(const ImportWarnings&, const ImportWarnings&) = default;
};

} // namespace qv
