#include "Text/ComposedText.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace qv {

std::string composedText(std::string_view text)
{
    utf8proc_uint8_t* composed = nullptr;
    // The length is given, so that a NUL inside the text is a character like any other.
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
        &composed, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    if (length < 0)
        return std::string(text);
    return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

bool sameText(std::string_view a, std::string_view b)
{
    // Text in plain ASCII is already composed: two such texts that differ stay different.
    const auto isAscii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    return a == b || (!(isAscii(a) && isAscii(b)) && composedText(a) == composedText(b));
}

} // namespace qv
