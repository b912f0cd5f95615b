#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// Edits of a chart's form, the order its sections are played in, on a chart the caller
// owns. Each first makes the form explicit, so a chart without a form gets every section
// once before the edit; positions outside the form make an edit do nothing. [any thread]
namespace chartedit {

// The names offered for a new passage, after the chart's own.
inline constexpr std::array<std::string_view, 10> suggestedSectionNames{
    "Intro", "Verse", "Chorus", "Bridge", "Solo", "Outro", "A", "B", "C", "D"};

// Moves the entry at `from` so that it lands just before the entry that was at `to`, or at
// the end when `to` is at or past the end.
void moveFormEntry(ChordChart& chart, std::int64_t from, std::int64_t to);
// Inserts the block's name at `at` (clamped into the form); a block without a name is first
// named from "A".
void insertSectionIntoForm(ChordChart& chart, std::int64_t block, std::int64_t at);
void removeFormEntry(ChordChart& chart, std::int64_t at);
// Appends a passage of `name`: the section of that name, or four new empty bars of a new
// section at the end of the chart. Answers the name the passage plays.
std::string appendPassage(ChordChart& chart, const std::string& name);

} // namespace chartedit

// What an in-application drag carries: a bar, a section block or a passage of the form,
// written as "bar:", "section:" or "form:" and a decimal index.
struct SidebarPayload {
    enum class Kind { bar, section, form };
    Kind kind = Kind::bar;
    std::int64_t index = 0;

    // None for any other text, an empty or signed index, or one that is no decimal number.
    static std::optional<SidebarPayload> parse(std::string_view text);
    std::string text() const;
    bool operator==(const SidebarPayload&) const = default;
};

// What the sidebar's rows take and do with a payload; a drop is one chart edit that the caller
// guards. [any thread]
namespace sidebardrop {

// A section row takes another block, or a bar.
bool sectionRowAccepts(const std::optional<SidebarPayload>& payload, std::int64_t block);
// Moves the block in front of this row's block, or the bar to this block's end.
void sectionRowDrop(ChordChart& chart, const SidebarPayload& payload, std::int64_t block);
// A structure row takes another passage, or a section.
bool structureRowAccepts(const std::optional<SidebarPayload>& payload, std::int64_t passage);
void structureRowDrop(ChordChart& chart, const SidebarPayload& payload, std::int64_t passage);
// The add button takes any passage (moved to the end) or section (appended).
bool addButtonAccepts(const std::optional<SidebarPayload>& payload);
void addButtonDrop(ChordChart& chart, const SidebarPayload& payload);

} // namespace sidebardrop

} // namespace qv
