#pragma once

#include <array>

namespace qv::BrandMetrics {

// The layout constants of the design charter, in points (one point is one
// logical pixel) unless stated.
inline constexpr std::array<double, 6> spacing{4, 8, 12, 16, 24, 32};
inline constexpr double radiusControl = 6;
inline constexpr double radiusPanel = 10;
inline constexpr double radiusScorePageTrailing = 10;
// Fraction of the sheet's width.
inline constexpr double documentFold = 0.14;
inline constexpr double radiusNeck = 6;
inline constexpr double editorEdge = 3;
inline constexpr double titleRuleWidth = 28;
inline constexpr double titleRuleHeight = 2;
inline constexpr double noteDotScale = 0.85;
inline constexpr double openStringOverhang = 36;
inline constexpr double minimumContrast = 4.5;
inline constexpr double minimumMarkContrast = 1.5;

} // namespace qv::BrandMetrics
