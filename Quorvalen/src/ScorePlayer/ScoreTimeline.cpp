/*
 * Paints the strip and turns mouse, keyboard and accessibility input into playhead times and
 * regions, leaving the conversions between pixels, seconds and measures to the scale. The setters
 * store a value and repaint without emitting, while user input goes through seek, stepPlayhead or
 * commitRegion, which call those setters and then emit. A lane drag runs from press through move,
 * which fills the sketch, to release, which drops the sketch and commits a region or none.
 * Painting takes the position from the clock while it plays this score, and from the stored
 * playhead otherwise.
 */
#include "ScorePlayer/ScoreTimeline.h"

#include "Accessibility/PaintedElement.h"
#include "ScorePlayer/TimelineAccessible.h"

#include "Notation/ScorePlayheadClock.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace qv {

namespace {

// Pixels of straight-line travel from the press that turn a click into a drag: 2 across and 2 down
// is about 2.83, still a click.
constexpr double dragThreshold = 3;

} // namespace

ScoreTimeline::ScoreTimeline(const ScorePlayheadClock& clock, QWidget* parent)
    : QWidget(parent), clock_(clock)
{
    setFixedHeight(stripHeight);
    // Without tracking, Qt sends move events only while a button is down, and the hover topics
    // would not change.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    TimelineAccessible::install();
    // update has several overloads; the empty qOverload picks the one without arguments, which
    // repaints the whole strip.
    connect(&clock_, &ScorePlayheadClock::positionChanged, this, qOverload<>(&QWidget::update));
    connect(&clock_, &ScorePlayheadClock::playingChanged, this, qOverload<>(&QWidget::update));
}

void ScoreTimeline::setScale(TimelineScale scale)
{
    scale_ = std::move(scale);
    update();
}

// Emits nothing, so an owner can answer playheadMoved by calling this without starting a signal
// loop.
void ScoreTimeline::setPlayhead(double playhead)
{
    playhead_ = playhead;
    update();
}

void ScoreTimeline::setRegion(std::optional<PlaybackRegion> region)
{
    region_ = region;
    update();
}

void ScoreTimeline::setWriteCursor(std::optional<double> cursor)
{
    writeCursor_ = cursor;
    update();
}

QRect ScoreTimeline::laneRect() const
{
    return {0, 0, width(), laneHeight};
}

QRect ScoreTimeline::rulerRect() const
{
    return {0, laneHeight + gap, width(), stripHeight - laneHeight - gap};
}

void ScoreTimeline::regionOnCurrentMeasure()
{
    // The region starts from the stored playhead, not from the clock's position.
    commitRegion(scale_.regionOnMeasureAt(playhead_));
}

void ScoreTimeline::extendRegion()
{
    if (region_)
        commitRegion(scale_.regionExtended(*region_));
}

void ScoreTimeline::clearRegion()
{
    commitRegion(std::nullopt);
}

void ScoreTimeline::stepPlayhead(bool up)
{
    const double next = up ? scale_.playheadStepUp(playhead_) : scale_.playheadStepDown(playhead_);
    // The scale returns the playhead itself when there is no further step, so this exact
    // comparison keeps a step at either end from emitting.
    if (next != playhead_) {
        setPlayhead(next);
        emit playheadMoved(next);
    }
}

void ScoreTimeline::commitRegion(std::optional<PlaybackRegion> region)
{
    // Stored before the signal, so a slot that reads region() already sees the new value.
    setRegion(region);
    emit regionChanged(region);
}

void ScoreTimeline::seek(double x)
{
    // The fraction is clamped because a drag may leave the strip: at width 400 and a total of 20
    // s, x = 100 gives 5 s and x = -30 gives 0. The width is kept at 1 or more to avoid dividing
    // by zero.
    const double time = std::clamp(x / std::max(width(), 1), 0.0, 1.0) * scale_.total();
    setPlayhead(time);
    emit playheadMoved(time);
}

void ScoreTimeline::mousePressEvent(QMouseEvent* event)
{
    pressPoint_ = event->position().toPoint();
    // The gap is shared between the two halves: with a lane of 10 and a gap of 2, y up to 10
    // starts a lane drag and y from 11 on starts a ruler drag. Hovering splits at the same height.
    if (pressPoint_.y() < laneHeight + gap / 2) {
        drag_ = Drag::lane;
        return;
    }
    drag_ = Drag::ruler;
    seek(event->position().x());
}

void ScoreTimeline::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Topics change only between drags, so a ruler drag that strays over the lane keeps its topic.
    if (drag_ == Drag::none) {
        const QString topic = point.y() < laneHeight + gap / 2
                                  ? QStringLiteral("guide.partitions.play.region")
                                  : QStringLiteral("guide.partitions.play.ruler");
        if (topic != hoveredTopic_) {
            // The old topic is left before the new one is entered, so the help gets its calls in
            // pairs.
            if (!hoveredTopic_.isEmpty())
                QuickHelp::shared().hoverChanged(false, hoveredTopic_);
            hoveredTopic_ = topic;
            QuickHelp::shared().hoverChanged(true, topic);
        }
        return;
    }
    if (drag_ == Drag::ruler) {
        seek(event->position().x());
        return;
    }
    const QPointF moved = point - pressPoint_;
    if (std::hypot(moved.x(), moved.y()) >= dragThreshold) {
        // The times stay in drag order, so the first is the larger after a drag to the left;
        // paintLane sorts them.
        sketch_ = {scale_.timeAtX(pressPoint_.x(), width()), scale_.timeAtX(point.x(), width())};
        update();
    }
}

void ScoreTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    // The drag ends here whichever kind it was. A ruler drag needs nothing more, as each move has
    // already sought.
    const Drag drag = std::exchange(drag_, Drag::none);
    if (drag != Drag::lane)
        return;
    // Dropped before the commit, because paintLane prefers a sketch to the region.
    sketch_.reset();
    const QPointF moved = event->position().toPoint() - pressPoint_;
    // Measured from press to release, so a drag that returns to within 3 pixels of its start
    // clears the region like a click. A longer drag clears it too when the scale finds no region
    // in it.
    if (std::hypot(moved.x(), moved.y()) >= dragThreshold)
        commitRegion(scale_.regionForDrag(pressPoint_.x(), event->position().x(), width()));
    else
        commitRegion(std::nullopt);
}

void ScoreTimeline::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Up) {
        stepPlayhead(true);
        return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Down) {
        stepPlayhead(false);
        return;
    }
    // The base class ignores the key, which lets it travel on to the parent widget.
    QWidget::keyPressEvent(event);
}

void ScoreTimeline::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The keys move the playhead: a screen reader is told that the ruler has the keyboard.
    announceFocusedElement(this);
}

bool ScoreTimeline::event(QEvent* event)
{
    // The hint tells how to draw a region, so it shows over the region lane only.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (laneRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), localized("scores.region.hint"), this, laneRect());
        else
            QToolTip::hideText();
        // Handled in both cases, so the base class does not show a tooltip of its own.
        return true;
    }
    // Forgetting the topic makes the next entry report it again, even over the same half.
    if (event->type() == QEvent::Leave && !hoveredTopic_.isEmpty()) {
        QuickHelp::shared().hoverChanged(false, hoveredTopic_);
        hoveredTopic_.clear();
    }
    return QWidget::event(event);
}

QString ScoreTimeline::spokenRegion() const
{
    if (!region_)
        return localized("a11y.timeline.region.none");
    // A region ending on a bar line must not name the measure that begins there: with measures of
    // 2 s, 0 to 4 s is spoken as measures 1 to 2.
    return localizedFormat("a11y.timeline.region.range",
                           {scale_.measureAt(region_->start), scale_.lastMeasureOf(*region_)});
}

QString ScoreTimeline::spokenPlayhead() const
{
    return localizedFormat("a11y.timeline.measure", {scale_.measureAt(playhead_)});
}

bool ScoreTimeline::followsClock() const
{
    return clock_.isPlaying() && (!playsHere_ || playsHere_());
}

void ScoreTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLane(painter);
    paintRuler(painter);
}

void ScoreTimeline::paintLane(QPainter& painter) const
{
    const QRectF lane = laneRect();
    const double w = lane.width();
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::text().color(this, 0.06));
    painter.drawPath(continuousRoundedRect(lane, 3));
    std::optional<std::pair<double, double>> span;
    double opacity = 0.55;
    if (sketch_) {
        // A sketch hides the committed region in the lane and is painted fainter; the ruler goes
        // on showing the committed one.
        span = std::minmax(sketch_->first, sketch_->second);
        opacity = 0.3;
    } else if (region_) {
        span = std::pair{region_->start, region_->end};
    }
    if (!span)
        return;
    const double x1 = scale_.xOfTime(span->first, w);
    const double x2 = scale_.xOfTime(span->second, w);
    painter.setBrush(BrandColor::accent().color(this, opacity));
    // At least 2 pixels wide, so a very short region stays visible.
    painter.drawPath(continuousRoundedRect(QRectF(x1, lane.top(), std::max(x2 - x1, 2.0), lane.height()), 3));
}

void ScoreTimeline::paintRuler(QPainter& painter) const
{
    const QRectF ruler = rulerRect();
    const double w = ruler.width();
    const double h = ruler.height();
    painter.save();
    // From here on the coordinates are relative to the ruler, until the restore at the end.
    painter.translate(ruler.topLeft());
    paintRoundedFrame(painter, QRectF(0, 0, w, h), 4.5, BrandColor::text().color(this, 0.07),
                      BrandColor::text().color(this, 0.22), 1, CornerStyle::continuous);
    if (region_) {
        const double x1 = scale_.xOfTime(region_->start, w);
        const double x2 = scale_.xOfTime(region_->end, w);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::accent().color(this, 0.14));
        painter.drawPath(continuousRoundedRect(QRectF(x1, 0, std::max(x2 - x1, 2.0), h), 3));
    }
    const auto ticks = scale_.ticks(w);
    painter.setFont(BrandType::monospacedDigits(BrandType::font(9, QFont::Normal)));
    for (const auto& tick : ticks) {
        painter.setPen(QPen(BrandColor::text().color(this, tick.major ? 0.28 : 0.14), 1));
        // With a ruler 22 high, major ticks run from 8 to 18 and minor ones from 12.1 to 18.
        painter.drawLine(QPointF(tick.x, tick.major ? 8 : 0.55 * h), QPointF(tick.x, h - 4));
        if (tick.label) {
            painter.setPen(BrandColor::textSecondary().color(this));
            // A box of 40 by 16 centred 9 pixels right of the tick and 10 below the ruler's top.
            painter.drawText(QRectF(tick.x + 9 - 20, 10 - 8, 40, 16), Qt::AlignCenter,
                             QString::number(*tick.label));
        }
    }
    // The write cursor gives way while the playhead follows the clock, and is left out when the
    // ruler has no ticks.
    if (!ticks.empty() && writeCursor_ && !followsClock()) {
        const double x = w * *writeCursor_ / scale_.total();
        painter.setPen(QPen(BrandColor::text().color(this, 0.7), 1.5));
        painter.drawLine(QPointF(x, 0.45 * h), QPointF(x, h - 3));
    }
    const double position = followsClock() ? clock_.position() : playhead_;
    const double x = w * position / scale_.total();
    const QColor brass = BrandColor::brass().color(this);
    painter.setPen(QPen(brass, 2));
    painter.drawLine(QPointF(x, 2), QPointF(x, h - 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(brass);
    painter.drawEllipse(QPointF(x, 5), 4.5, 4.5);
    painter.restore();
}

} // namespace qv
