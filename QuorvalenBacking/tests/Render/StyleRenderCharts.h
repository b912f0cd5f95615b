#pragma once

#include <string_view>

namespace qv::test {

// Two sections of four bars: enough for fills, comping changes and a section level.
constexpr std::string_view styleRenderChart = "| [A] C | Am | Dm7 G7 | C | [B] F | Fm6 | C/E A7 | Dm7 G7 |";
// The song rendered again on instruments that rendered others first.
constexpr std::string_view renderedAgainChart = "| [A] C | Am | Dm7 G7 | C |";

} // namespace qv::test
