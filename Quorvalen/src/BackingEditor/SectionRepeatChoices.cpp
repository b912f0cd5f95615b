/*
 * Builds the four fixed repeat choices once, on first use, and finds a repeat among them by
 * equality. The position in that table is the index handed back, so reordering the entries changes
 * what an index means.
 */
#include "BackingEditor/SectionRepeatChoices.h"

namespace qv {

const std::array<SectionRepeatChoice, 4>& sectionRepeatChoices()
{
    static const std::array<SectionRepeatChoice, 4> choices{{
        {{SectionRepeat::None{}}, "×1", "backing.repeat.none"},
        {{SectionRepeat::Times{2}}, "×2", "backing.repeat.twice"},
        {{SectionRepeat::Times{3}}, "×3", "backing.repeat.thrice"},
        {{SectionRepeat::WithEndings{}}, "1. 2.", "backing.repeat.endings"},
    }};
    return choices;
}

std::optional<std::size_t> matchingRepeatChoice(const SectionRepeat& repeat)
{
    const auto& choices = sectionRepeatChoices();
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].value == repeat)
            return i;
    return std::nullopt;
}

} // namespace qv
