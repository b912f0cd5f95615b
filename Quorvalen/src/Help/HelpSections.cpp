/*
 * One constant table ties each help section to its raw name, title key and icon, and the functions
 * here are linear searches in it, by section or by raw name. The views they return point at string
 * literals, so they stay valid for the whole run.
 */
#include "Help/HelpSections.h"

#include <algorithm>

namespace qv {

namespace {

struct HelpSectionFacts {
    HelpSection section;
    std::string_view raw;
    std::string_view titleKey;
    std::string_view icon;
};

// A section passed to factsOf must have a row here, because the row found is used directly, with
// no fallback.
constexpr std::array<HelpSectionFacts, 10> helpSectionFacts{{
    {HelpSection::gettingStarted, "gettingStarted", "help.section.start", "star"},
    {HelpSection::scales, "scales", "help.section.scales", "music.note.list"},
    {HelpSection::tuner, "tuner", "help.section.tuner", "tuningfork"},
    {HelpSection::amp, "amp", "help.section.amp", "amplifier"},
    {HelpSection::partitions, "partitions", "help.section.partitions", "music.quarternote.3"},
    {HelpSection::signs, "signs", "help.section.signs", "character.book.closed"},
    {HelpSection::backing, "backing", "help.section.backing", "music.mic"},
    {HelpSection::metronome, "metronome", "help.section.metronome", "metronome"},
    {HelpSection::shortcuts, "shortcuts", "help.section.shortcuts", "keyboard"},
    {HelpSection::legal, "legal", "help.section.legal", "hand.raised.fill"},
}};

const HelpSectionFacts& factsOf(HelpSection section)
{
    return *std::ranges::find(helpSectionFacts, section, &HelpSectionFacts::section);
}

} // namespace

std::string_view rawValue(HelpSection section)
{
    return factsOf(section).raw;
}

std::optional<HelpSection> helpSectionFromRaw(std::string_view raw)
{
    const auto* found = std::ranges::find(helpSectionFacts, raw, &HelpSectionFacts::raw);
    // The match is exact, case included: "amp" gives HelpSection::amp, while "Amp" runs to the end
    // and gives nothing.
    if (found == helpSectionFacts.end())
        return std::nullopt;
    return found->section;
}

std::string_view titleKey(HelpSection section)
{
    return factsOf(section).titleKey;
}

std::string_view icon(HelpSection section)
{
    return factsOf(section).icon;
}

} // namespace qv
