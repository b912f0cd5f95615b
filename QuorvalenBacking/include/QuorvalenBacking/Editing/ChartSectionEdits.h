#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>
#include <QuorvalenBacking/Library/BackingPassage.h>
#include <QuorvalenBacking/Library/SectionRepeat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

// Edits of a chart's sections (runs of bars that open at bar 0 or at a labelled bar), in
// place on a chart the caller owns. Block arguments are indices of `sectionBlocks` at the
// time of the call; one that names no block makes an edit do nothing. Only renaming a
// section away and deleting one prune the form themselves. [any thread]
namespace chartedit {

// The distinct labels, in order of first appearance.
std::vector<std::string> sectionNames(const ChordChart& chart);
// The name, or the name with " 2", " 3"… when another block (other than `excluding`) has it.
std::string uniqueSectionName(const ChordChart& chart, const std::string& name,
                              std::optional<std::int64_t> excluding = std::nullopt);
// An empty name merges the block into the one before it.
void renameSection(ChordChart& chart, const std::string& name, std::int64_t block);
void deleteSection(ChordChart& chart, std::int64_t block);
// Inserts a copy right after the block, named by the first free number of its base name.
void duplicateSection(ChordChart& chart, std::int64_t block);
// Adds a blank bar at the end of the block, in front of its endings.
void addBarToSection(ChordChart& chart, std::int64_t block);
void moveSection(ChordChart& chart, std::int64_t block, std::int64_t before, bool toEnd);
// Moves a bar to the end of another block (in front of its endings); a repeated block
// stays repeated with the bar as its last.
void moveBarToSection(ChordChart& chart, std::int64_t bar, std::int64_t block);
// Moves a bar one place, the way a screen reader's move commands do: `by` -1 puts it in
// front of the bar before it; +1 behind the bar after it, or, when the bar after that is
// missing or opens a section, at the end of the block holding the bar after it.
void moveBarByOne(ChordChart& chart, std::int64_t bar, std::int64_t by);
// An absent or empty form becomes every section once, in chart order.
void makeFormExplicit(ChordChart& chart);
// Drops the form entries that name no section; an emptied form becomes absent.
void pruneForm(ChordChart& chart);

SectionRepeat sectionRepeat(const ChordChart& chart, std::int64_t block);
void setSectionRepeat(ChordChart& chart, const SectionRepeat& repeat, std::int64_t block);
// The block's settings; the default ones when it has none.
SectionDrums sectionDrums(const ChordChart& chart, std::int64_t block);
// Default settings are stored as absent.
void setSectionDrums(ChordChart& chart, const SectionDrums& drums, std::int64_t block);

} // namespace chartedit
} // namespace qv
