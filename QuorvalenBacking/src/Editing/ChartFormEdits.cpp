/*
 * Edits a chart's form, the list of section names in playing order, and turns sidebar drags into
 * such edits. Each form edit first calls makeFormExplicit, so that positions refer to entries that
 * are really stored. A drag travels as text such as "section:2", which SidebarPayload writes and
 * parses. In sidebardrop, the accepting functions say which payloads a row takes, and the drop
 * functions pass them to the bar, section or form edit.
 */
#include "QuorvalenBacking/Editing/ChartFormEdits.h"

#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include <QuorvalenBacking/Library/BackingPassage.h>

#include <algorithm>
#include <charconv>

namespace qv {

namespace chartedit {

namespace {

std::int64_t formCount(const ChordChart& chart)
{
    return chart.form ? static_cast<std::int64_t>(chart.form->size()) : 0;
}

void insertIntoForm(ChordChart& chart, std::string name, std::int64_t at)
{
    if (!chart.form)
        chart.form.emplace();
    auto& form = *chart.form;
    // Clamping turns a position past the end into an append and a negative one into the front.
    form.insert(form.begin() + std::clamp<std::int64_t>(at, 0, formCount(chart)), std::move(name));
}

} // namespace

void moveFormEntry(ChordChart& chart, std::int64_t from, std::int64_t to)
{
    makeFormExplicit(chart);
    if (!chart.form || from < 0 || from >= formCount(chart))
        return;
    auto& form = *chart.form;
    std::string entry = std::move(form[static_cast<std::size_t>(from)]);
    form.erase(form.begin() + from);
    // The position was counted with the entry still in the list. Moving A from 0 to 2 in A, B, C
    // leaves B, C, and position 1 then gives B, A, C.
    if (from < to)
        --to;
    form.insert(form.begin() + std::clamp<std::int64_t>(to, 0, formCount(chart)), std::move(entry));
}

// The block is looked up after makeFormExplicit, which may have just named the opening run.
void insertSectionIntoForm(ChordChart& chart, std::int64_t block, std::int64_t at)
{
    makeFormExplicit(chart);
    const auto blocks = sectionBlocks(chart);
    const auto found = std::ranges::find(blocks, block, &SectionBlock::index);
    if (found == blocks.end())
        return;
    std::string name = found->label.value_or(std::string{});
    // A form that was already explicit can leave the opening run unlabelled. It is named here on
    // its first bar, so that the new entry refers to a section in the chart.
    if (!found->label) {
        name = uniqueSectionName(chart, "A");
        chart.bars[static_cast<std::size_t>(found->first)].section = name;
    }
    insertIntoForm(chart, std::move(name), at);
}

void removeFormEntry(ChordChart& chart, std::int64_t at)
{
    makeFormExplicit(chart);
    // Emptying the list this way leaves it empty, not absent; makeFormExplicit treats both alike
    // and rebuilds it at the next edit.
    if (chart.form && at >= 0 && at < formCount(chart))
        chart.form->erase(chart.form->begin() + at);
}

std::string appendPassage(ChordChart& chart, const std::string& name)
{
    makeFormExplicit(chart);
    const auto names = sectionNames(chart);
    // An existing section is played under its own spelling.
    const auto named =
        std::ranges::find_if(names, [&](const std::string& entry) { return sameSectionName(entry, name); });
    std::string played = named != names.end() ? *named : name;
    // An unknown name gets a new section of four blank bars at the chart's end. Only the first
    // carries the label, which keeps all four in one block.
    if (named == names.end()) {
        played = uniqueSectionName(chart, name);
        const auto first = chart.bars.size();
        chart.bars.resize(first + 4);
        chart.bars[first].section = played;
    }
    insertIntoForm(chart, played, formCount(chart));
    return played;
}

} // namespace chartedit

// Accepts a known prefix followed by a whole number and nothing else: "bar:-3" gives index −3,
// while "section:-3", "form:" and "bar:2x" give nullopt.
std::optional<SidebarPayload> SidebarPayload::parse(std::string_view text)
{
    static constexpr std::array<std::pair<std::string_view, Kind>, 3> prefixes{
        {{"bar:", Kind::bar}, {"section:", Kind::section}, {"form:", Kind::form}}};
    for (const auto& [prefix, kind] : prefixes) {
        if (!text.starts_with(prefix))
            continue;
        std::string_view digits = text.substr(prefix.size());
        // A bar is named by any integer, sign included (the bar edits refuse one outside the
        // chart); a section block or a passage by its digits alone.
        const bool negative = kind == Kind::bar && digits.starts_with('-');
        if (kind == Kind::bar && (negative || digits.starts_with('+')))
            digits.remove_prefix(1);
        // from_chars would accept a minus sign itself, so this check is what refuses "section:-3"
        // and a doubled sign such as "bar:+-3".
        if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        std::int64_t index = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // A number too large for 64 bits ends here as an error.
        if (error != std::errc{} || end != digits.data() + digits.size())
            return std::nullopt;
        return SidebarPayload{kind, negative ? -index : index};
    }
    return std::nullopt;
}

std::string SidebarPayload::text() const
{
    // Indexed by the value of kind, so the order must follow the enumerators of Kind; the text
    // must also match the prefixes in parse.
    static constexpr std::array<std::string_view, 3> prefixes{"bar:", "section:", "form:"};
    return std::string(prefixes[static_cast<std::size_t>(kind)]) + std::to_string(index);
}

namespace sidebardrop {

using Kind = SidebarPayload::Kind;

bool sectionRowAccepts(const std::optional<SidebarPayload>& payload, std::int64_t block)
{
    if (!payload)
        return false;
    // A section can't be dropped on itself. A bar is accepted on any row, and moveBarToSection
    // decides at the drop whether it can move.
    return payload->kind == Kind::bar || (payload->kind == Kind::section && payload->index != block);
}

// A dropped section goes in front of the row's block, and a dropped bar goes into it.
void sectionRowDrop(ChordChart& chart, const SidebarPayload& payload, std::int64_t block)
{
    if (payload.kind == Kind::section)
        chartedit::moveSection(chart, payload.index, block, false);
    else if (payload.kind == Kind::bar)
        chartedit::moveBarToSection(chart, payload.index, block);
}

bool structureRowAccepts(const std::optional<SidebarPayload>& payload, std::int64_t passage)
{
    if (!payload)
        return false;
    // A form entry changes its place, while a section adds another entry and so may be dropped on
    // any passage.
    return payload->kind == Kind::section || (payload->kind == Kind::form && payload->index != passage);
}

void structureRowDrop(ChordChart& chart, const SidebarPayload& payload, std::int64_t passage)
{
    if (payload.kind == Kind::form)
        chartedit::moveFormEntry(chart, payload.index, passage);
    else if (payload.kind == Kind::section)
        chartedit::insertSectionIntoForm(chart, payload.index, passage);
}

bool addButtonAccepts(const std::optional<SidebarPayload>& payload)
{
    return payload && payload->kind != Kind::bar;
}

void addButtonDrop(ChordChart& chart, const SidebarPayload& payload)
{
    // The passage count is the position just past the last passage, so the drop acts as an append.
    const auto count = static_cast<std::int64_t>(BackingPassage::makePassages(chart).size());
    structureRowDrop(chart, payload, count);
}

} // namespace sidebardrop

} // namespace qv
