#pragma once

#include <QPointF>

#include <functional>

namespace qv {

// How the placement lets the panel it hosts move: translations are in points from
// where the drag began.
struct MetronomeMover {
    std::function<void(QPointF translation)> onDrag;
    std::function<void(QPointF translation)> onEnd;
    std::function<void()> onReset;
};

} // namespace qv
