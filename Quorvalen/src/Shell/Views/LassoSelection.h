#pragma once

#include <QLineF>
#include <QMetaType>
#include <QRectF>
#include <QVariant>

#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace qv {

// The frames that items publish for a lasso, in publishing order, each under its id held
// as a variant: a lasso reads only ids of its own type. An id published again keeps its
// place and takes the later frame. [main thread]
class LassoFrames {
public:
    void publish(const QVariant& id, const QRectF& frame)
    {
        for (auto& entry : entries_)
            if (entry.first == id) {
                entry.second = frame;
                return;
            }
        entries_.emplace_back(id, frame);
    }
    void clear() { entries_.clear(); }
    const std::vector<std::pair<QVariant, QRectF>>& entries() const { return entries_; }

private:
    std::vector<std::pair<QVariant, QRectF>> entries_;
};

// Rubber-band selection over items with frames: a drag of at least 4 points spans a
// rectangle, and every item whose frame it touches is selected, beside the items kept
// from before the drag when it began with Shift or Ctrl held. [main thread]
template <typename Id> class LassoSelection {
public:
    static constexpr double minimumDistance = 4;

    struct Outcome {
        std::set<Id> selection;
        std::optional<Id> anchor;
    };

    // One change of the drag from `start` to `current`. `adding` is read only when the
    // drag begins. Returns nothing while the pointer has not moved far enough.
    std::optional<Outcome> drag(QPointF start, QPointF current, bool adding, const LassoFrames& frames,
                                const std::set<Id>& selection, const std::optional<Id>& anchor)
    {
        if (!rect_) {
            if (QLineF(start, current).length() < minimumDistance)
                return std::nullopt;
            kept_ = adding ? selection : std::set<Id>{};
        }
        rect_ = QRectF(QPointF(std::min(start.x(), current.x()), std::min(start.y(), current.y())),
                       QPointF(std::max(start.x(), current.x()), std::max(start.y(), current.y())));
        std::optional<Id> firstHit;
        Outcome outcome{kept_, anchor};
        for (const auto& [id, frame] : frames.entries()) {
            if (id.metaType() != QMetaType::fromType<Id>() || !touches(frame))
                continue;
            const Id hit = id.template value<Id>();
            outcome.selection.insert(hit);
            if (!firstHit)
                firstHit = hit;
        }
        if (firstHit && (!anchor || !outcome.selection.contains(*anchor)))
            outcome.anchor = firstHit;
        return outcome;
    }

    void end() { rect_.reset(); }
    const std::optional<QRectF>& rect() const { return rect_; }

private:
    // Touching counts, so a frame only partly covered is hit; a drag along one axis still
    // spans a rectangle without area that can touch frames.
    bool touches(const QRectF& frame) const
    {
        return rect_->left() <= frame.right() && frame.left() <= rect_->right()
               && rect_->top() <= frame.bottom() && frame.top() <= rect_->bottom();
    }

    std::optional<QRectF> rect_;
    std::set<Id> kept_;
};

} // namespace qv
