/*
 * Writes a section label so that it contains no whitespace, colon or bar sign, and reads it back.
 * Reserved bytes become a percent sign and two hex digits: "Verse 1:" turns into "Verse%201%3A".
 */
#include "QuorvalenBacking/Chart/SectionLabelText.h"

#include <QuorvalenModels/Text/TextTrimming.h>

#include <optional>

namespace qv {

namespace {

constexpr std::string_view hexDigits = "0123456789ABCDEF";

void appendEscaped(std::string& text, char byte)
{
    // char may be signed, and a byte above 127 would then give a negative index into hexDigits.
    const auto value = static_cast<unsigned char>(byte);
    text += '%';
    text += hexDigits[value >> 4];
    text += hexDigits[value & 0x0F];
}

std::optional<int> hexValue(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return std::nullopt;
}

} // namespace

std::string sectionLabelText(std::string_view label)
{
    if (label.empty()) {
        // A lone percent sign stands for the empty label. It cannot be confused with a label that
        // is itself "%", which is written "%25".
        return "%";
    }
    std::string text;
    std::size_t at = 0;
    while (at < label.size()) {
        // One whitespace character may take several bytes, and each of them is escaped.
        const std::size_t space = whitespaceLengthAt(label, at);
        for (std::size_t i = 0; i < space; ++i) {
            appendEscaped(text, label[at + i]);
        }
        if (space > 0) {
            at += space;
            continue;
        }
        const char c = label[at++];
        if (c == '%' || c == ':' || c == '|') {
            appendEscaped(text, c);
        } else {
            text += c;
        }
    }
    return text;
}

std::string sectionLabelFromText(std::string_view text)
{
    if (text == "%") {
        return {};
    }
    std::string label;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A percent sign without two hex digits after it is kept as plain text, so "50%" reads as
        // "50%".
        if (text[at] == '%' && at + 2 < text.size()) {
            const auto high = hexValue(text[at + 1]);
            const auto low = hexValue(text[at + 2]);
            if (high && low) {
                label += static_cast<char>(*high * 16 + *low);
                // The loop's own step then passes the third byte of the escape.
                at += 2;
                continue;
            }
        }
        label += text[at];
    }
    return label;
}

} // namespace qv
