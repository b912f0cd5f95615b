#pragma once

#include <string>
#include <string_view>

namespace qv {

/// The text in Unicode's normal form C: letters and the combining marks they compose with
/// written as composed letters ("e" and U+0301 as "é"), marks in their canonical order and
/// singletons replaced (the ångström sign as "Å"), so that texts typed on different systems
/// compare equal. Text that is not UTF-8 comes back as it is. [any thread]
std::string composedText(std::string_view text);

/// The composed text with every letter in lower case, accented and non-Latin letters too
/// ("FORRÓ" as "forró"), for matching words in names. Text that is not UTF-8 comes back
/// composed only. [any thread]
std::string lowerCaseText(std::string_view text);

/// Whether two names are the same text once composed. [any thread]
bool sameText(std::string_view a, std::string_view b);

} // namespace qv
