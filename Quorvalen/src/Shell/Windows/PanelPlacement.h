#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

namespace qv {

// Where a floating tool panel goes the first time it shows, and how a remembered frame is
// fitted again; screen coordinates as Qt has them (y grows downwards). [any thread]
namespace PanelPlacement {

enum class Placement { leading, bottom };
enum class Sizing { free, proportional, content };

// The panel's top-left corner for an owner window frame, inside the visible area of the
// owner's screen (or the main screen when the owner is on none): `leading` 12 points in
// from the owner's left edge with its top 60 below the owner's top; `bottom` centred on
// the owner with its bottom 12 above the higher of the owner's and the area's bottoms.
// The area clamps last, right over left and bottom over top when the panel is larger.
// Nothing when no screen is known.
std::optional<QPointF> origin(Placement placement, const QRectF& owner, const QSizeF& panel,
                              const std::optional<QRectF>& visibleArea);

// A remembered content size fitted to the panel's rules now; nothing when it stays.
std::optional<QSizeF> fittedSize(Sizing sizing, const QSizeF& remembered, const QSizeF& minimum,
                                 const QSizeF& defaultSize, const QSizeF& contentSize);

// The palette column's height: its measured content (with margins) up to the main
// screen's visible height less 80, or 820 without a screen; it scrolls only beyond that.
struct ColumnHeight {
    double height;
    bool scrolls;
};
ColumnHeight paletteColumn(std::optional<double> measured, std::optional<double> screenVisibleHeight);

} // namespace PanelPlacement

} // namespace qv
