#pragma once

#include "ScorePlayer/TimelineScale.h"

#include "QuorvalenModels/Score/PlaybackRegion.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace qv {

class ScorePlayheadClock;

// The transport strip under a score's notation: a region lane on top, where a drag
// chooses the passage to play or loop and a click clears it, and a ruler below with a
// tick per measure, the region, the write cursor and the playhead, where a click or a
// drag moves the playhead. While the score plays the playhead follows the clock. The
// strip keeps no state of its own but the drag in progress: changes leave it through
// its signals. To assistive technology it holds two elements: the region lane with the
// region's actions, and the ruler, adjustable by measures (`TimelineAccessible`). [main thread]
class ScoreTimeline : public QWidget {
    Q_OBJECT

public:
    static constexpr int stripHeight = 34;
    static constexpr int laneHeight = 10;
    static constexpr int gap = 2;

    ScoreTimeline(const ScorePlayheadClock& clock, QWidget* parent = nullptr);

    void setScale(TimelineScale scale);
    void setPlayhead(double playhead);
    void setRegion(std::optional<PlaybackRegion> region);
    void setWriteCursor(std::optional<double> cursor);
    // Whether the clock plays this strip's score; without it, any playing counts.
    void setPlaysHere(std::function<bool()> playsHere) { playsHere_ = std::move(playsHere); }

    const TimelineScale& scale() const { return scale_; }
    double playhead() const { return playhead_; }
    const std::optional<PlaybackRegion>& region() const { return region_; }
    // The region being dragged, before it is committed.
    const std::optional<std::pair<double, double>>& sketch() const { return sketch_; }
    QRect laneRect() const;
    QRect rulerRect() const;

    // Accessibility actions of the region lane and steps of the ruler.
    void regionOnCurrentMeasure();
    void extendRegion();
    void clearRegion();
    void stepPlayhead(bool up);

    // What the lane and the ruler speak as their values.
    QString spokenRegion() const;
    QString spokenPlayhead() const;

signals:
    void playheadMoved(double playhead);
    void regionChanged(std::optional<PlaybackRegion> region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void paintLane(QPainter& painter) const;
    void paintRuler(QPainter& painter) const;
    bool followsClock() const;
    void seek(double x);
    void commitRegion(std::optional<PlaybackRegion> region);

    const ScorePlayheadClock& clock_;
    TimelineScale scale_{0, Tempo()};
    double playhead_ = 0;
    std::optional<PlaybackRegion> region_;
    std::optional<double> writeCursor_;
    std::optional<std::pair<double, double>> sketch_;
    enum class Drag { none, lane, ruler } drag_ = Drag::none;
    QPoint pressPoint_;
    QString hoveredTopic_;
    std::function<bool()> playsHere_;
};

} // namespace qv
