#pragma once

#include "Metronome/MetronomeMover.h"

#include <QObject>
#include <QPointF>

#include <optional>

class QWidget;

namespace qv {

// Makes a widget the drag handle of the floating metronome: a press on it, or on any
// part of it that does not take clicks itself, followed by a movement of at least 4
// points drags the panel; a double-click puts it back in its corner. Buttons inside
// keep their own clicks. Lives as long as the widget. [main thread]
class MetronomeGrip : public QObject {
    Q_OBJECT

public:
    static constexpr double minimumDistance = 4;

    static void attach(QWidget* handle, MetronomeMover mover);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MetronomeGrip(QWidget* handle, MetronomeMover mover);

    MetronomeMover mover_;
    std::optional<QPointF> pressedAt_;
    bool dragging_ = false;
};

} // namespace qv
