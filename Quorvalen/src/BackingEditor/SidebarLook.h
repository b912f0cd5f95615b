#pragma once

#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include <QuorvalenBacking/Library/BackingPassage.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace qv {

// What the section sidebar shows of a chart, worked out anew from the chart on every use.
// [main thread]
namespace sidebarlook {

// The block the section pane shows: the first block of the chosen label while that label
// exists, else the block holding the cursor, else the first block.
std::optional<SectionBlock> selectedBlock(const ChordChart& chart, const std::optional<std::string>& chosen,
                                          std::int64_t selectedBar);
// The blocks some passage of the song plays.
std::set<std::int64_t> usedBlocks(const ChordChart& chart);
// A collapsed chip's text: the displayed name's initial, upper-cased, and its closing number.
QString chipText(const QString& displayedName);

struct RepeatLabel {
    QString shown;
    QString spoken;
};
RepeatLabel repeatLabel(const SectionRepeat& repeat);

// The drum feel's mark ("½", "×2", "∅") and its text key; empty for the normal feel.
struct Badge {
    QString shown;
    std::string key;
};
Badge feelBadge(const SectionDrums& drums);
// The crash mark shows unless the drums are off.
bool showsCrash(const SectionDrums& drums);
// "p" or "f" for a soft or full section, its own energy or its name's; empty for normal.
Badge energyBadge(const SectionDrums& drums, const std::optional<std::string>& label);

} // namespace sidebarlook

} // namespace qv
