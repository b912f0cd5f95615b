/*
 * Shows the played song as a row of chips, marks the one being played and emits a playback region
 * when one is chosen. setPlayed merges the played segments into passages, and setPosition moves
 * the highlight among them. Painting, tooltips, clicks and the size hint all take chip positions
 * from chipRect, so what is drawn and what reacts stay aligned.
 */
#include "ScoreSections/SongStrip.h"

#include "Notation/SectionChip.h"
#include "ScoreSections/SongStripAccessible.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>

namespace qv {

namespace {

constexpr double stripChipSize = 10;
constexpr double stripSpacing = 6;
constexpr double stripHeight = 24;

// Shared by measuring and painting, so the caption's width matches the text drawn.
QFont stripCaptionFont()
{
    QFont font;
    font.setPixelSize(9);
    font.setBold(true);
    return font;
}

QString stripCaption()
{
    return localized("scores.sections.song").toUpper();
}

} // namespace

// Joins neighbouring segments with the same label. A pass 1 from 0 to 4, A pass 2 from 4 to 8 and
// B from 8 to 12 become A with 2 passes from 0 to 8, then B from 8 to 12. No segments give no
// passages.
std::vector<SongStrip::Passage> SongStrip::passages(const std::vector<PlayedSegment>& segments)
{
    std::vector<Passage> result;
    std::int64_t previousPass = 0;
    for (const PlayedSegment& segment : segments) {
        // A named segment may always join its predecessor. An unnamed one joins only within the
        // same pass or from pass 2 on, so an unnamed first pass after an unnamed second pass
        // starts a new passage.
        const bool mayExtend = segment.pass == previousPass || segment.pass >= 2 || segment.label.has_value();
        if (mayExtend && !result.empty() && result.back().label == segment.label) {
            Passage& last = result.back();
            // The highest pass seen counts, so a named section whose passes run 1, 2, 1 stays at
            // 2.
            last.passes = std::max(last.passes, segment.pass);
            last.end = segment.playedStart + segment.duration;
        } else {
            result.push_back({static_cast<int>(result.size()), segment.label, 1, segment.playedStart,
                              segment.playedStart + segment.duration});
        }
        previousPass = segment.pass;
    }
    return result;
}

// Each passage includes its start but not its end, so a shared boundary belongs to the later one:
// with passages 0 to 8 and 8 to 12, position 8 gives the second. Shifting both limits by 1e-9
// absorbs rounding, so a position a hair below 8 also counts as the second. None is returned in a
// gap or past the end.
std::optional<std::size_t> SongStrip::currentPassage(const std::vector<Passage>& passages,
                                                     std::optional<double> position)
{
    if (!position)
        return std::nullopt;
    for (std::size_t i = 0; i < passages.size(); ++i)
        if (passages[i].start - 1e-9 <= *position && *position < passages[i].end - 1e-9)
            return i;
    return std::nullopt;
}

SongStrip::SongStrip(QWidget* parent) : QWidget(parent)
{
    SongStripAccessible::install();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString SongStrip::passageHelp()
{
    return localized("scores.sections.loop.help");
}

bool SongStrip::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // Only a passage's chip tells what a click does; the caption and the room after the
    // chips say nothing.
    const auto* help = static_cast<QHelpEvent*>(event);
    for (std::size_t i = 0; i < passages_.size(); ++i) {
        // Rounded outwards to whole pixels, so the chip's fractional edges count too. The same
        // rectangle tells the tooltip where it stays valid.
        const QRect chip = chipRect(i).toAlignedRect();
        if (chip.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), passageHelp(), this, chip);
            return true;
        }
    }
    // Handled here without the base class, so a tip left from a chip disappears and no other takes
    // its place.
    QToolTip::hideText();
    event->ignore();
    return true;
}

void SongStrip::setPlayed(const std::vector<PlayedSegment>& segments)
{
    passages_ = passages(segments);
    // The size hint depends on the passages, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void SongStrip::setPosition(std::optional<double> position)
{
    // Skips the repaint when nothing changed, including none after none.
    if (position == position_)
        return;
    position_ = position;
    update();
}

double SongStrip::captionWidth() const
{
    return QFontMetricsF(stripCaptionFont()).horizontalAdvance(stripCaption());
}

// Adds up the widths of the chips before it. With a caption 30 wide, the first chip starts at 36;
// if that is 40 wide, the second starts at 82. An index past the end gives an empty rectangle.
QRectF SongStrip::chipRect(std::size_t index) const
{
    double x = captionWidth() + stripSpacing;
    for (std::size_t i = 0; i < passages_.size(); ++i) {
        const QSizeF size = SectionChip::size(passages_[i].label, passages_[i].passes, stripChipSize);
        const QRectF rect(QPointF(x, (stripHeight - size.height()) / 2), size);
        if (i == index)
            return rect;
        x += size.width() + stripSpacing;
    }
    return {};
}

QSize SongStrip::sizeHint() const
{
    const QRectF last = passages_.empty() ? QRectF() : chipRect(passages_.size() - 1);
    // Without passages the caption alone sets the width. The extra 2 leaves room for the current
    // chip's outline, which reaches 0.75 past its edge.
    return {static_cast<int>(std::ceil(std::max(last.right(), captionWidth()))) + 2,
            static_cast<int>(stripHeight)};
}

void SongStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(stripCaptionFont());
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.drawText(QRectF(0, 0, captionWidth() + 1, stripHeight), Qt::AlignVCenter | Qt::AlignLeft,
                     stripCaption());
    const auto current = currentPassage(passages_, position_);
    for (std::size_t i = 0; i < passages_.size(); ++i) {
        const QRectF rect = chipRect(i);
        // Without a position every chip is at full strength. With one, all but the current chip
        // fade, and all of them do when the position lies in no passage.
        painter.setOpacity(position_ && current != i ? 0.55 : 1.0);
        SectionChip::paint(painter, rect.topLeft(), passages_[i].label, passages_[i].passes, stripChipSize,
                           this);
        painter.setOpacity(1);
        if (current == i) {
            QPainterPath outline;
            outline.addRoundedRect(rect, 3, 3);
            painter.strokePath(outline, QPen(BrandColor::accent().color(this), 1.5));
        }
    }
}

// The region spans the whole merged passage with all its passes. An index out of range is ignored,
// so a stale one emits nothing.
void SongStrip::choose(std::size_t index)
{
    if (index >= passages_.size())
        return;
    const Passage& passage = passages_[index];
    emit selected(PlaybackRegion::between(passage.start, passage.end));
}

void SongStrip::mouseReleaseEvent(QMouseEvent* event)
{
    for (std::size_t i = 0; i < passages_.size(); ++i) {
        // Only the release point decides which chip is chosen. Gaps of 6 keep chips apart, so at
        // most one can match; elsewhere the base class gets the event.
        if (chipRect(i).contains(event->position())) {
            choose(i);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace qv
