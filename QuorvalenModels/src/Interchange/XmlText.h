#pragma once

#include <string>
#include <string_view>

namespace qv {

/// A text from a score made safe inside an XML element or attribute: "&", "<", ">", the
/// double quote and the apostrophe become entities, and the control characters XML 1.0
/// cannot hold at all (all below U+0020 but tab and the line ends; a NUL would end the
/// document) are left out, so a title read from another program's file never makes an
/// export unreadable.
std::string xmlEscaped(std::string_view text);

} // namespace qv
