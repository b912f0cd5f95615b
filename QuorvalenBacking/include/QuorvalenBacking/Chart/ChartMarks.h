#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv {

/// Where a bar sends the player back to, and where the way back ends.
enum class ChartJump { daCapo, dalSegno, daCapoAlCoda, dalSegnoAlCoda, daCapoAlFine, dalSegnoAlFine };
/// A drum hit of one bar: a fill (a break) or a stop of the band.
enum class BarHit { fill, stop };

inline constexpr std::array<ChartJump, 6> allChartJumps{ChartJump::daCapo,       ChartJump::dalSegno,
                                                        ChartJump::daCapoAlCoda, ChartJump::dalSegnoAlCoda,
                                                        ChartJump::daCapoAlFine, ChartJump::dalSegnoAlFine};
inline constexpr std::array<BarHit, 2> allBarHits{BarHit::fill, BarHit::stop};

std::string_view rawValue(ChartJump jump);
std::string_view rawValue(BarHit hit);
std::optional<ChartJump> chartJumpFromRaw(std::string_view raw);
std::optional<BarHit> barHitFromRaw(std::string_view raw);

/// The jump's written form in chart text, such as "D.S.al.Fine".
std::string_view jumpText(ChartJump jump);

/// The jump goes back to the segno rather than to the first bar.
bool jumpsToSegno(ChartJump jump);
bool jumpEndsAtFine(ChartJump jump);
bool jumpLeadsToCoda(ChartJump jump);

} // namespace qv
