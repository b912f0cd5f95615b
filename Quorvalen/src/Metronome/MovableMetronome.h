#pragma once

#include "Metronome/MetronomeMover.h"

#include <QObject>
#include <QPointF>
#include <QRect>

class QWidget;

namespace qv {

class DefaultsStore;

// Places the floating metronome panel over its host: in the bottom-trailing corner of
// the host's area (20 points in, `bottomInset` above the bottom), moved by the offsets
// stored under "Quorvalen.metronome.offsetX" and "Quorvalen.metronome.offsetY" plus the
// drag in progress, always clamped inside the area with the panel's current size. Only
// the end of a drag (the clamped place) and a reset write the offsets; a smaller window
// pulls the panel in without changing them. [main thread]
class MovableMetronome : public QObject {
    Q_OBJECT

public:
    MovableMetronome(DefaultsStore& defaults, QWidget* panel, int bottomInset = 20);

    // The host's area, in the panel's parent's coordinates.
    void setArea(const QRect& area);
    MetronomeMover mover();
    QPointF storedOffset() const;
    QPointF drag() const { return drag_; }
    // Moves the panel to its place for the current area, offsets and size.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(QPointF offset);

    DefaultsStore& defaults_;
    QWidget* panel_;
    int bottomInset_;
    QRect area_;
    QPointF drag_;
};

} // namespace qv
