/*
 * Converts bytes to padded Base64 text and back. Both directions work in groups of three bytes and
 * four characters, passing through a 24-bit chunk, and share one alphabet in which a character's
 * position is its six-bit value.
 */
#include "Base64.h"

#include <array>

namespace qv {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns -1 for a character outside the alphabet. That includes '=', so padding in a wrong place
// makes decoding fail.
int valueOf(char c) noexcept
{
    const auto at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string encodeBase64(const std::vector<std::uint8_t>& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        // Absent bytes count as zero and their characters become '='. The single byte 77 gives the
        // chunk 0x4D0000, hence the values 19 and 16 and the text "TQ==".
        const std::uint32_t chunk = (std::uint32_t{bytes[i]} << 16)
                                    | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0u)
                                    | (left > 2 ? std::uint32_t{bytes[i + 2]} : 0u);
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += left > 1 ? alphabet[(chunk >> 6) & 63] : '=';
        out += left > 2 ? alphabet[chunk & 63] : '=';
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text)
{
    // Empty text passes this check and decodes to an empty vector, not to none.
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Only the last group may be padded.
        const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // Refuses a group such as "TQ=x", where '=' is followed by an ordinary character.
        if (padding == 1 && text[i + 2] == '=') {
            return std::nullopt;
        }
        std::uint32_t chunk = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            const int v = (k >= 4 - padding) ? 0 : valueOf(c);
            if (v < 0) {
                return std::nullopt;
            }
            chunk = (chunk << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(chunk >> 16));
        if (padding < 2) {
            out.push_back(static_cast<std::uint8_t>((chunk >> 8) & 0xFF));
        }
        if (padding < 1) {
            out.push_back(static_cast<std::uint8_t>(chunk & 0xFF));
        }
    }
    return out;
}

} // namespace qv
