#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// One note of the string section as the strings render plays it.
struct StringNote {
    enum class Section { violins, violas, celli };

    std::int64_t tick = 0;
    std::int64_t duration = 1;
    int midi = 60;
    std::uint8_t velocity = 72;
    Section section = Section::violins;
    bool pizzicato = false;

    bool operator==(const StringNote&) const = default;
};

inline constexpr std::array<StringNote::Section, 3> allStringSections{
    StringNote::Section::violins, StringNote::Section::violas, StringNote::Section::celli};

std::string_view rawValue(StringNote::Section section);

/// How the song's strings play by default: held pads or plucked notes.
enum class StringPlay { pads, pizzicato };

std::string_view rawValue(StringPlay play);
/// Exact raw values only.
std::optional<StringPlay> stringPlayFromRaw(std::string_view raw);

} // namespace qv
