#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <QPointF>

#include <optional>
#include <set>

namespace qv {

// What the pointer rules ask of one staff or tablature line of the canvas, in the line's
// own coordinates (scaled points from its top left). The canvas answers from the line's
// renderer; tests answer from fake geometry. [main thread]
class CanvasLineGeometry {
public:
    enum class Kind { staff, tab };

    virtual ~CanvasLineGeometry() = default;
    virtual Kind kind() const = 0;
    // The score time at x; none when the line has no time axis.
    virtual std::optional<double> timeAt(double x) const = 0;
    virtual std::optional<Uuid> noteAtPoint(QPointF point) const = 0;
    // The placed note nearest to x.
    virtual std::optional<Uuid> noteNearX(double x) const = 0;
    virtual std::set<Uuid> notesInRect(QPointF a, QPointF b) const = 0;
    // The write cursor's x on this line, none when the cursor is elsewhere.
    virtual std::optional<double> cursorX() const = 0;
    virtual bool cursorHandleHit(QPointF point) const = 0;
    // Staff: the diatonic staff step at a point. Tablature: the string index at a point,
    // none below the last string.
    virtual std::optional<std::int64_t> stepAt(QPointF point) const = 0;
    virtual std::optional<std::int64_t> stringAt(QPointF point) const = 0;
};

} // namespace qv
