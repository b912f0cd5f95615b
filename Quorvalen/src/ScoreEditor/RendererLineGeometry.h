#pragma once

#include "ScoreEditor/CanvasLineGeometry.h"

#include "QuorvalenModels/Engraving/StaffRenderer.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"

#include <optional>

namespace qv {

// The pointer geometry of one drawn staff or tablature line, from a copy of its renderer
// (an edit during a drag may lay the canvas out again); `start` is the score time of the
// line's first bar line. [main thread]
class RendererLineGeometry final : public CanvasLineGeometry {
public:
    RendererLineGeometry(const StaffRenderer& staff, double start);
    RendererLineGeometry(const TabRenderer& tab, double start);

    Kind kind() const override { return staff_ ? Kind::staff : Kind::tab; }
    std::optional<double> timeAt(double x) const override;
    std::optional<Uuid> noteAtPoint(QPointF point) const override;
    std::optional<Uuid> noteNearX(double x) const override;
    std::set<Uuid> notesInRect(QPointF a, QPointF b) const override;
    std::optional<double> cursorX() const override;
    bool cursorHandleHit(QPointF point) const override;
    std::optional<std::int64_t> stepAt(QPointF point) const override;
    std::optional<std::int64_t> stringAt(QPointF point) const override;

    // The handle sits above the top staff line or top string, in unscaled points.
    static constexpr double handleHalfWidth = 8;

private:
    double scale() const { return staff_ ? staff_->scale : tab_->scale; }

    std::optional<StaffRenderer> staff_;
    std::optional<TabRenderer> tab_;
    double start_;
};

} // namespace qv
