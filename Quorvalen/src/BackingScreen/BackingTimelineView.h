#pragma once

#include "BackingScreen/TimelineSegments.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QFont>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace qv {

class BackingSession;

// The whole played song on one line: a block per played bar coloured by its section, names
// where sections begin, bar numbers, the cursor marker and, while playing, the playhead.
// A click or a drag moves the cursor and seeks. A screen reader finds one adjustable element
// whose value is the cursor's bar, stepped a bar at a time. [main thread]
class BackingTimelineView : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    explicit BackingTimelineView(BackingSession& session, QWidget* parent = nullptr);

    const std::vector<TimelineSegment>& segments() const { return segments_; }
    // The strip's rectangle: right of the caption, 34 points high, below the room the
    // playhead takes above it.
    QRectF strip() const;
    std::optional<std::int64_t> dragging() const { return dragging_; }
    // Reads the session again.
    void refresh();

    // The playhead stands this far above the strip.
    static constexpr int overhang = 2;
    // The bar numbers under the strip: 8 points semibold, digits of one width.
    static QFont barNumberFont();

    QSize sizeHint() const override { return {600, 34 + overhang}; }
    QSize minimumSizeHint() const override { return {200, 34 + overhang}; }

    QAccessible::Role accessibleRole() const override { return QAccessible::Slider; }
    QString accessibleValue() const override;
    bool accessibleAdjustable() const override { return true; }
    void accessibleIncrement() override;
    void accessibleDecrement() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintSegments(QPainter& painter, const QRectF& strip) const;
    void paintCursor(QPainter& painter, const QRectF& strip) const;
    void paintPlayhead(QPainter& painter, const QRectF& strip) const;
    double captionWidth() const;
    std::int64_t barUnder(double x) const;

    BackingSession& session_;
    std::vector<TimelineSegment> segments_{};
    std::optional<std::int64_t> dragging_{};
    QTimer frames_{};
};

} // namespace qv
