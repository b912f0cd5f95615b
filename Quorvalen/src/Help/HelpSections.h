#pragma once

#include "Help/HelpNavigation.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

// The help sections in sidebar order, and what each shows in the sidebar and header.
inline constexpr std::array<HelpSection, 10> allHelpSections{
    HelpSection::gettingStarted, HelpSection::scales, HelpSection::tuner,   HelpSection::amp,
    HelpSection::partitions,     HelpSection::signs,  HelpSection::backing, HelpSection::metronome,
    HelpSection::shortcuts,      HelpSection::legal,
};

// The case name ("gettingStarted", "amp", ...).
std::string_view rawValue(HelpSection section);
// The section named by `raw`; nothing for any other text.
std::optional<HelpSection> helpSectionFromRaw(std::string_view raw);
// "help.section.start", "help.section.scales", ...
std::string_view titleKey(HelpSection section);
// The design symbol drawn beside the title.
std::string_view icon(HelpSection section);

} // namespace qv
