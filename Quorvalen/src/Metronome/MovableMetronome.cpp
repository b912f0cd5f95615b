/*
 * Computes the panel's geometry from the host's area, the stored offset, the running drag and the
 * panel's size hint. Area changes, drags, resets and layout requests all end in place(), which
 * works it out afresh.
 */
#include "Metronome/MovableMetronome.h"

#include "Metronome/MetronomePlacement.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QEvent>
#include <QWidget>

namespace qv {

namespace {

constexpr std::string_view offsetXKey = "Quorvalen.metronome.offsetX";
constexpr std::string_view offsetYKey = "Quorvalen.metronome.offsetY";

} // namespace

// Being the panel's child, this object is destroyed with it; the defaults store must outlive both.
MovableMetronome::MovableMetronome(DefaultsStore& defaults, QWidget* panel, int bottomInset)
    : QObject(panel), defaults_(defaults), panel_(panel), bottomInset_(bottomInset)
{
    // The panel grows and shrinks as it expands and collapses.
    panel_->installEventFilter(this);
}

void MovableMetronome::setArea(const QRect& area)
{
    area_ = area;
    place();
}

QPointF MovableMetronome::storedOffset() const
{
    return {defaults_.number(offsetXKey).value_or(0), defaults_.number(offsetYKey).value_or(0)};
}

MetronomeMover MovableMetronome::mover()
{
    MetronomeMover mover;
    mover.onDrag = [this](QPointF translation) {
        // The translation covers the whole drag so far, so it replaces the previous one instead of
        // adding to it.
        drag_ = translation;
        place();
    };
    mover.onEnd = [this](QPointF translation) {
        const QSizeF area = metronomePanelArea(area_, bottomInset_).size();
        store(clampedMetronomeOffset(storedOffset() + translation, area, panel_->sizeHint()));
    };
    mover.onReset = [this] { store({0, 0}); };
    return mover;
}

void MovableMetronome::store(QPointF offset)
{
    defaults_.setNumber(offsetXKey, offset.x());
    defaults_.setNumber(offsetYKey, offset.y());
    // The stored offset now includes the drag. Left in place, a drag of 30 from offset 0 would
    // count as 60.
    drag_ = {};
    place();
}

void MovableMetronome::place()
{
    if (!area_.isValid())
        return;
    const QSize size = panel_->sizeHint();
    panel_->setGeometry(metronomePanelFrame(area_, size, storedOffset() + drag_, bottomInset_));
    panel_->raise();
}

bool MovableMetronome::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        place();
    // The event is only observed; the panel still handles it.
    return false;
}

} // namespace qv
