/*
 * Brings UTF-8 text to its composed form through utf8proc, and builds lowering and comparison on
 * that form. Both of these start from the composing function, so two spellings of an accented
 * letter have become one before any letter is lowered or compared. utf8proc reports failure
 * through a negative length, which ends here in a plain copy of the input instead of an error.
 */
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
    // utf8proc_map allocates its result with malloc, so it has to go back through free. Taking
    // ownership before the length is checked covers both returns, and a pointer still null is left
    // alone by unique_ptr.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(composed, &std::free);
    if (length < 0)
        return std::string(text);
    return std::string(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(length));
}

std::string lowerCaseText(std::string_view text)
{
    const std::string composed = composedText(text);
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(composed.data());
    std::string lowered;
    lowered.reserve(composed.size());
    for (utf8proc_ssize_t at = 0; at < static_cast<utf8proc_ssize_t>(composed.size());) {
        utf8proc_int32_t code = 0;
        const utf8proc_ssize_t length =
            utf8proc_iterate(bytes + at, static_cast<utf8proc_ssize_t>(composed.size()) - at, &code);
        // Without a character read, `at` could not move on and the loop would not end. The part
        // lowered so far is dropped.
        if (length <= 0)
            return composed;
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_tolower(code), encoded);
        // Lowering can change the byte count: "ẞ" takes three bytes and "ß" two. Hence `written`
        // sizes the output while `length` moves through the input.
        lowered.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        at += length;
    }
    return lowered;
}

bool sameText(std::string_view a, std::string_view b)
{
    // Text in plain ASCII is already composed: two such texts that differ stay different.
    const auto isAscii = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    // The cheap tests come first, so composing, which allocates, is left for unequal texts of
    // which at least one is not ASCII. One ASCII side is not enough to skip it: "K" and the Kelvin
    // sign U+212A differ in bytes but compose to the same letter.
    return a == b || (!(isAscii(a) && isAscii(b)) && composedText(a) == composedText(b));
}

} // namespace qv
