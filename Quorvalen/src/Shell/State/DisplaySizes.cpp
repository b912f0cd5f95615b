/*
 * Translates the two size enums to and from their stored names and gives the font factor for a
 * text size. The name tables are indexed by the enumerator's numeric value in both directions, so
 * their order must match the enum declarations.
 */
#include "Shell/State/DisplaySizes.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<std::string_view, 3> textSizeNames = {"normal", "large", "xlarge"};
constexpr std::array<std::string_view, 4> fretboardSizeNames = {"compact", "standard", "large", "xlarge"};

// The position of the matching name becomes the enumerator: "large" is index 1 among the text
// sizes but 2 among the fretboard sizes.
template <typename Enum, std::size_t count>
std::optional<Enum> fromRaw(const std::array<std::string_view, count>& names, std::string_view text)
{
    for (std::size_t index = 0; index < count; ++index) {
        if (names[index] == text)
            return static_cast<Enum>(index);
    }
    return std::nullopt;
}

} // namespace

std::string_view rawValue(TextSize size)
{
    return textSizeNames[static_cast<std::size_t>(size)];
}

std::string_view rawValue(FretboardSize size)
{
    return fretboardSizeNames[static_cast<std::size_t>(size)];
}

std::optional<TextSize> textSizeFromRaw(std::string_view text)
{
    return fromRaw<TextSize>(textSizeNames, text);
}

std::optional<FretboardSize> fretboardSizeFromRaw(std::string_view text)
{
    return fromRaw<FretboardSize>(fretboardSizeNames, text);
}

double contentFontScale(TextSize size)
{
    switch (size) {
    case TextSize::large:
        return 1.2;
    case TextSize::xlarge:
        return 1.5;
    case TextSize::normal:
        break;
    }
    return 1.0;
}

} // namespace qv
