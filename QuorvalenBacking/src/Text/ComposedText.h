#pragma once

#include <string>
#include <string_view>

namespace qv {

/// The text with every letter followed by a combining mark it composes with written as the
/// one composed letter ("e" and U+0301 as "é"), so that texts typed on different systems
/// compare equal. Marks are composed in the order written. Text that is not UTF-8 comes back
/// as it is. [any thread]
std::string composedText(std::string_view text);

/// Whether two names are the same text once composed. [any thread]
bool sameText(std::string_view a, std::string_view b);

} // namespace qv
