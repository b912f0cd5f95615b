#pragma once

#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include <array>
#include <string_view>

namespace qv {

// The repeat choices a section offers, in display order, with their segment titles and the
// localisation keys of their tooltips. A hand-made repeat matches none of them.
struct SectionRepeatChoice {
    SectionRepeat value;
    std::string_view title;
    std::string_view helpKey;
};

const std::array<SectionRepeatChoice, 4>& sectionRepeatChoices();
// The index of the choice matching the repeat; none for custom marks or other counts.
std::optional<std::size_t> matchingRepeatChoice(const SectionRepeat& repeat);

} // namespace qv
