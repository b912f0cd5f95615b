/*
 * Draws the played song as a strip of bars and turns pointer and screen reader input into seeks.
 * refresh() caches the segments built from the session's chart and render; painting and hit
 * testing both combine that cache with strip(), so a bar is picked where it was drawn. Song,
 * render and status signals lead back to refresh(), while a cursor change needs just a repaint.
 * The playhead's place is read from the session at paint time, so a timer repaints during
 * playback. Dragging moves the marker alone; the seek comes on release.
 */
#include "BackingScreen/BackingTimelineView.h"

#include "Backing/BackingSession.h"
#include "BackingWidgets/SectionLook.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"

#include "QuorvalenBacking/Session/BackingRender.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>

namespace qv {

BackingTimelineView::BackingTimelineView(BackingSession& session, QWidget* parent)
    : QWidget(parent), session_(session)
{
    setToolTip(localized("backing.timeline.help"));
    setAccessibleName(localized("backing.timeline"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(34 + overhang);
    reportQuickHelpHover(this, "guide.backing.neck.timeline");
    // Integer division gives 33 ms, about 30 repaints a second. The timer stays idle until
    // refresh() finds the session playing.
    frames_.setInterval(1000 / 30);
    connect(&frames_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    for (const auto signal :
         {&BackingSession::songChanged, &BackingSession::renderInstalled, &BackingSession::statusChanged})
        connect(&session_, signal, this, &BackingTimelineView::refresh);
    // The segments do not depend on the cursor, so they are not rebuilt here. The accessibility
    // event tells a screen reader that the slider's value is now another bar.
    connect(&session_, &BackingSession::cursorChanged, this, [this] {
        QAccessibleValueChangeEvent event(this, accessibleValue());
        QAccessible::updateAccessibility(&event);
        update();
    });
    refresh();
}

void BackingTimelineView::refresh()
{
    segments_ = TimelineLayout::segments(session_.chart(), session_.render());
    // Starting a timer that already runs just restarts its interval, so refresh() may be called
    // again during playback.
    if (session_.status() == BackingSession::Status::playing)
        frames_.start();
    else
        frames_.stop();
    update();
}

QString BackingTimelineView::accessibleValue() const
{
    // The cursor counts from 0 and the reader hears bars from 1: cursor 0 is spoken as bar 1.
    return localizedFormat("backing.timeline.bar", {FormatArgument{session_.cursor() + 1}});
}

void BackingTimelineView::accessibleIncrement()
{
    session_.seekToBar(session_.cursor() + 1);
}

void BackingTimelineView::accessibleDecrement()
{
    session_.seekToBar(session_.cursor() - 1);
}

double BackingTimelineView::captionWidth() const
{
    // Measured with the same styled text and font that paintEvent() draws, so the strip begins
    // clear of the caption in any language.
    const QString caption = BrandType::styledText(BrandType::label(), localized("backing.timeline"));
    return QFontMetricsF(BrandType::textFont(BrandType::label())).horizontalAdvance(caption) + 1;
}

QRectF BackingTimelineView::strip() const
{
    const double left = captionWidth() + 12;
    // In widget coordinates. With a caption 80 wide, a widget of 600 gives left 92 and width 508.
    // The floor of 1 keeps the width positive when the widget is narrower than its caption.
    return {left, overhang, std::max(width() - left, 1.0), 34};
}

QFont BackingTimelineView::barNumberFont()
{
    return BrandType::monospacedDigits(BrandType::font(8, BrandWeight::semibold));
}

void BackingTimelineView::paintEvent(QPaintEvent*)
{
    // After the shift below, y = 0 is the strip's top: blocks fill 0 to 22, bar numbers 22 to 34,
    // and the playhead starts at -2. The painting helpers therefore take just the left edge and
    // width from the strip's rectangle.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Caption and strip share the row's top; the playhead alone reaches above it.
    painter.translate(0, overhang);
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.setFont(BrandType::textFont(BrandType::label()));
    painter.drawText(QRectF(0, 0, captionWidth(), 22), Qt::AlignLeft | Qt::AlignVCenter,
                     BrandType::styledText(BrandType::label(), localized("backing.timeline")));
    const QRectF bounds = strip();
    // Later calls paint over earlier ones, so the marker covers the blocks and the playhead covers
    // both.
    paintSegments(painter, bounds);
    paintCursor(painter, bounds);
    paintPlayhead(painter, bounds);
}

void BackingTimelineView::paintSegments(QPainter& painter, const QRectF& strip) const
{
    const double width = strip.width();
    const int step = TimelineLayout::labelStep(segments_, width);
    for (const auto& segment : segments_) {
        // Starts and widths are fractions of the strip: a start of 0.25 on a strip 400 wide lies
        // 100 points from its left edge.
        const double x = strip.left() + segment.start * width;
        // Bars before the cursor are fainter. This follows the session's cursor, not the drag, so
        // the shading stays put until the seek.
        const double opacity = segment.played < session_.cursor() ? 0.18 : 0.38;
        painter.fillRect(QRectF(x, 0, std::max(segment.width * width, 1.0), 22),
                         SectionLook::color(segment.label, this, opacity));
        // The left edge marks the boundary: two points of full section colour where a section
        // opens, otherwise one point of page colour that parts neighbouring bars.
        painter.fillRect(QRectF(x, 0, segment.opens ? 2 : 1, 22),
                         segment.opens ? SectionLook::color(segment.label, this)
                                       : BrandColor::pageBottom().color(this));
        if (segment.opens) {
            painter.setPen(BrandColor::text().color(this));
            painter.setFont(BrandType::font(9, BrandWeight::bold));
            painter.drawText(QRectF(x + 4, 0, 200, 22), Qt::AlignLeft | Qt::AlignVCenter,
                             SectionLook::name(segment.label));
        }
        // With a step of 4, played indexes 0, 4 and 8 carry the numbers 1, 5 and 9.
        if (segment.played % step == 0) {
            // The secondary text unfaded: faded, it fell below the contrast rule on the page
            // in both appearances, and the score timeline's ruler numbers take it too.
            painter.setPen(BrandColor::textSecondary().color(this));
            painter.setFont(barNumberFont());
            painter.drawText(QRectF(x + 1, 22, 40, 12), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::number(segment.played + 1));
        }
    }
}

void BackingTimelineView::paintCursor(QPainter& painter, const QRectF& strip) const
{
    // During a drag the marker shows the bar under the pointer; otherwise it shows the session's
    // cursor. If no segment has that index, nothing is drawn.
    const std::int64_t shown = dragging_.value_or(session_.cursor());
    for (const auto& segment : segments_) {
        if (segment.played != shown)
            continue;
        const double x = strip.left() + segment.start * strip.width();
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::brass().color(this));
        painter.drawPolygon(QPolygonF({QPointF(x - 5, 0), QPointF(x + 5, 0), QPointF(x, 6)}));
        painter.drawRect(QRectF(x - 1, 6, 2, 20));
    }
}

void BackingTimelineView::paintPlayhead(QPainter& painter, const QRectF& strip) const
{
    // No value means no playhead to draw. The x returned counts from the strip's left edge.
    const auto x = TimelineLayout::playheadX(session_.render(), session_.chart(), segments_.size(),
                                             session_.loopPosition(), strip.width());
    if (x)
        painter.fillRect(QRectF(strip.left() + *x, -2, 2, 26), BrandColor::text().color(this));
}

std::int64_t BackingTimelineView::barUnder(double x) const
{
    const QRectF bounds = strip();
    return TimelineLayout::barAt(segments_, x - bounds.left(), bounds.width());
}

void BackingTimelineView::mousePressEvent(QMouseEvent* event)
{
    // A press is treated as the first step of a drag, so the marker jumps to the bar before the
    // pointer moves.
    mouseMoveEvent(event);
}

void BackingTimelineView::mouseMoveEvent(QMouseEvent* event)
{
    // buttons() is the set held down, which serves both callers: a move event's button() names
    // none.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    dragging_ = segments_.empty() ? std::nullopt : std::optional(barUnder(event->position().x()));
    update();
}

void BackingTimelineView::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared before the seek, so repaints from here on show the session's cursor again.
    dragging_.reset();
    if (!segments_.empty())
        session_.seekToBar(barUnder(event->position().x()));
    // Repaints even when the pointer is let go on the bar where the cursor already stood.
    refresh();
}

} // namespace qv
