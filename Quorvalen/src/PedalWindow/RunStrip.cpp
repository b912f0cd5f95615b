/*
 * Draws the run's items and turns pointer and key events into calls on the run, which owns the
 * items and decides what a press, drag or step does. The strip itself keeps only the keyed
 * identifier and the slide. After each layout the run calls slideFrom, which records how far each
 * item stands from its new place; shownFrame then shrinks that distance to nothing as the slide
 * value goes from 0 to 1. Painting and the focus ring both go through shownFrame, so they stay
 * together during a slide.
 */
#include "PedalWindow/RunStrip.h"

#include "Accessibility/PaintedElement.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/RunStripAccessible.h"
#include "PedalWindow/SignalRun.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/RoundedFrame.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>

namespace qv {

namespace {

const QColor onRed = QColor::fromRgbF(0.93f, 0.26f, 0.20f);

// Draws a plug of 4 by 7 at each end and the cord between them, all centred on the frame's middle
// height. A cable 22 wide leaves 14 for the cord.
void paintCable(QPainter& painter, const QRectF& frame)
{
    const QColor brass = BrandColor::brass().color(ColorScheme::dark);
    const double middle = frame.center().y();
    painter.setPen(Qt::NoPen);
    painter.setBrush(brass);
    painter.drawPath(continuousRoundedRect(QRectF(frame.left(), middle - 3.5, 4, 7), 1));
    painter.drawPath(continuousRoundedRect(QRectF(frame.right() - 4, middle - 3.5, 4, 7), 1));
    const QRectF cord(frame.left() + 4, middle - 2, frame.width() - 8, 4);
    painter.setBrush(Qt::black);
    painter.drawPath(continuousRoundedRect(cord, 2));
    painter.setBrush(grey(0.34));
    // The light streak is 1.2 high and ends at the middle line, so it lies in the cord's upper
    // half.
    painter.drawPath(continuousRoundedRect(QRectF(cord.left(), middle - 0.6 - 0.6, cord.width(), 1.2), 0.6));
}

// A chip of the run: a dark rounded rectangle with an optional on dot before its text.
void paintChip(QPainter& painter, const RunItem& item, const QColor& rim, double rimWidth, const QColor& fill,
               std::optional<QColor> dot, const QFont& font, const QColor& ink)
{
    paintRoundedFrame(painter, item.frame, 6 + rimWidth / 2, fill, rim, rimWidth, CornerStyle::continuous);
    // The 8 of padding on each side, and the 11 that the dot and its gap take, have to match the
    // widths layoutRun adds, or the text no longer fits its chip.
    QRectF text = item.frame.adjusted(8, 0, -8, 0);
    if (dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(*dot);
        painter.drawEllipse(QRectF(text.left(), item.frame.center().y() - 3, 6, 6));
        text.setLeft(text.left() + 11);
    }
    painter.setFont(font);
    painter.setPen(ink);
    // With a dot the text starts right after it; without one it is centred in the chip.
    painter.drawText(text, Qt::AlignVCenter | (dot ? Qt::AlignLeft : Qt::AlignHCenter), item.text);
}

// Leaves out the cables and the "IN" and "OUT" labels, which neither the keyboard nor the list of
// stages reaches.
bool isStage(const RunItem& item)
{
    return item.kind == RunItem::Kind::stage || item.kind == RunItem::Kind::plugin
           || item.kind == RunItem::Kind::pedal;
}

} // namespace

// The slide starts at 1, its resting end, where any offset counts for nothing.
RunStrip::RunStrip(SignalRun& run, PedalWindowController& controller, QWidget* parent)
    : QWidget(parent), run_(run), controller_(controller), slide_(this, 1)
{
    RunStripAccessible::install();
    setAccessibleName(localized("pedalwindow.chain"));
    setFocusPolicy(Qt::StrongFocus);
}

// Paints at the item's own frame and ignores the slide, so the caller chooses the place:
// paintEvent passes a shifted copy, and the picture of a dragged chip one moved to the origin.
void RunStrip::paintItem(QPainter& painter, const RunItem& item) const
{
    const QColor text = BrandColor::text().color(ColorScheme::dark);
    switch (item.kind) {
    case RunItem::Kind::cable:
        paintCable(painter, item.frame);
        break;
    case RunItem::Kind::end:
        painter.setFont(runEndFont());
        painter.setPen(BrandColor::textSecondary().color(this));
        painter.drawText(item.frame, Qt::AlignCenter, item.text);
        break;
    case RunItem::Kind::stage: {
        QColor rim = BrandColor::brass().color(ColorScheme::dark);
        rim.setAlphaF(0.8f);
        paintChip(painter, item, rim, 1, grey(0.12), std::nullopt, runEndFont(), text);
        break;
    }
    case RunItem::Kind::plugin: {
        // The controller may have no plug-in for this identifier; the chip is then painted as if
        // bypassed.
        const LoadedPlugin* plugin = controller_.plugin(item.id);
        const bool active = plugin && !plugin->bypass;
        QColor rim = BrandColor::brass().color(ColorScheme::dark);
        rim.setAlphaF(0.8f);
        paintChip(painter, item, rim, 1, grey(0.10), active ? onRed : grey(0.22), runChipFont(active),
                  active ? text : BrandColor::textTertiary().color(ColorScheme::dark));
        break;
    }
    case RunItem::Kind::pedal: {
        const bool on = controller_.isOn(QString::fromStdString(item.id));
        const bool selected = controller_.selection() == QString::fromStdString(item.id);
        paintChip(painter, item,
                  selected ? BrandColor::accent().color(ColorScheme::dark)
                           : BrandColor::line().color(ColorScheme::dark),
                  selected ? 1.5 : 1, grey(0.10), on ? onRed : grey(0.22), runChipFont(on),
                  on ? text : BrandColor::textTertiary().color(ColorScheme::dark));
        break;
    }
    }
}

// The pointers lead into the run's item list and last only until its next layout. Code that may
// cause one has to copy the identifier first.
std::vector<const RunItem*> RunStrip::stages() const
{
    std::vector<const RunItem*> result;
    for (const RunItem& item : run_.items())
        if (isStage(item))
            result.push_back(&item);
    return result;
}

// The keyed identifier is kept even when no stage has it, so the keyboard returns to that stage if
// it comes back. Null means there are no stages at all.
const RunItem* RunStrip::keyedStage() const
{
    const auto all = stages();
    const auto withId = [&](const std::string& id) -> const RunItem* {
        const auto found = std::ranges::find_if(all, [&](const RunItem* item) { return item->id == id; });
        return found == all.end() ? nullptr : *found;
    };
    if (keyed_)
        if (const RunItem* item = withId(*keyed_))
            return item;
    if (const RunItem* item = withId(controller_.selection().toStdString()))
        return item;
    return all.empty() ? nullptr : all.front();
}

void RunStrip::keyTo(const std::string& id)
{
    keyed_ = id;
    if (const RunItem* keyed = keyedStage()) {
        const QPoint middle = keyed->frame.center().toPoint();
        // The margin is half the chip's width plus 8, so the whole chip and its focus ring scroll
        // into view rather than just its middle.
        run_.scrollArea()->ensureVisible(middle.x(), middle.y(), int(keyed->frame.width() / 2) + 8, 0);
    }
    update();
    announceFocusedElement(this);
}

// Gives a cable the identifier of the next item that isn't a cable. In "IN", cable, amplifier,
// cable, "OUT", index 1 gives the amplifier's and index 3 gives "OUT". Looping also covers two
// cables in a row, which layoutRun leaves for an entry it can't show. The result is empty if only
// cables follow.
std::string RunStrip::slideKey(std::size_t index) const
{
    const std::vector<RunItem>& items = run_.items();
    // A cable goes with the stage (or the "OUT" label) after it.
    while (index + 1 < items.size() && items[index].kind == RunItem::Kind::cable)
        ++index;
    return items[index].kind == RunItem::Kind::cable ? std::string() : items[index].id;
}

void RunStrip::slideFrom(const std::vector<RunItem>& before, const std::optional<Motion>& motion)
{
    // Per identifier, the left edge it was laid out at and the one it was drawn at. This has to be
    // read before the offsets are cleared, since shownFrame still needs the old ones.
    std::map<std::string, std::pair<double, double>> was;
    for (const RunItem& item : before)
        if (!item.id.empty())
            was[item.id] = {item.frame.left(), shownFrame(item).left()};
    // Compares laid-out places, not drawn ones. A layout repeated halfway through a slide thus
    // counts as unmoved and returns before the offsets are touched.
    const bool moved = std::ranges::any_of(run_.items(), [&](const RunItem& item) {
        const auto found = was.find(item.id);
        return found != was.end() && found->second.first != item.frame.left();
    });
    if (!moved)
        return;
    slideOffsets_.clear();
    if (!motion)
        return update();
    // Each slide starts from where the item was last drawn, so a slide interrupted by another
    // doesn't jump. A stage drawn at 100 whose place is now 160 gets -60: it shows at 100 for
    // value 0, at 130 for 0.5 and at 160 for 1. Items that weren't there before get no offset and
    // appear in place.
    for (const RunItem& item : run_.items())
        if (const auto found = was.find(item.id); found != was.end())
            if (const double offset = found->second.second - item.frame.left(); offset != 0)
                slideOffsets_[item.id] = offset;
    slide_.setImmediately(0);
    slide_.animateTo(1, *motion);
}

// A cable is recognised by its address in the run's list, so a copy of one finds no key and is
// returned unmoved. Other items are looked up by identifier, which is why slideFrom can ask about
// items of the previous layout.
QRectF RunStrip::shownFrame(const RunItem& item) const
{
    const std::vector<RunItem>& items = run_.items();
    std::string key = item.id;
    if (item.kind == RunItem::Kind::cable)
        for (std::size_t index = 0; index < items.size(); ++index)
            if (&items[index] == &item)
                key = slideKey(index);
    const auto offset = slideOffsets_.find(key);
    if (offset == slideOffsets_.end())
        return item.frame;
    return item.frame.translated(offset->second * (1 - slide_.value()), 0);
}

void RunStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const std::optional<std::string>& dragging = run_.drag().dragging();
    // Cables first, so that a stage sliding past one passes over it.
    for (const bool cables : {true, false})
        for (const RunItem& item : run_.items())
            if ((item.kind == RunItem::Kind::cable) == cables && (!dragging || item.id != *dragging)) {
                // The frame is looked up with the original item and only then put into the copy,
                // because a copied cable would lose its slide.
                RunItem shown = item;
                shown.frame = shownFrame(item);
                paintItem(painter, shown);
            }
    // The dragged entry's place stays empty: its focus ring goes with the held copy too.
    if (const RunItem* keyed = keyedStage(); keyed && hasFocus() && (!dragging || keyed->id != *dragging)) {
        painter.setPen(QPen(BrandColor::accent().color(this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(shownFrame(*keyed).adjusted(-2, -2, 2, 2), 8, 8);
    }
}

// Positions go to the run in the strip's own coordinates, which scroll with the content. Other
// buttons are ignored here; the menu arrives through contextMenuEvent.
void RunStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        run_.pressed(event->position());
}

void RunStrip::mouseMoveEvent(QMouseEvent* event)
{
    run_.moved(event->position());
}

void RunStrip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        run_.released(event->position());
}

void RunStrip::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() != QContextMenuEvent::Keyboard)
        return run_.menuRequested(event->pos(), event->globalPos());
    // A menu asked for by key has no useful pointer position, so it opens at the middle of the
    // keyed stage.
    if (const RunItem* keyed = keyedStage())
        run_.menuRequested(keyed->frame.center(), mapToGlobal(keyed->frame.center().toPoint()));
}

void RunStrip::keyPressEvent(QKeyEvent* event)
{
    const RunItem* keyed = keyedStage();
    if (!keyed)
        return QWidget::keyPressEvent(event);
    // A copy, because a step or a press may lay the run out again and leave the pointer dangling.
    const std::string id = keyed->id;
    const auto all = stages();
    // Both calls point into the same item list, so the keyed stage is certain to be found, and the
    // list has at least one stage for Home and End.
    const auto at = std::ranges::find(all, keyed) - all.begin();
    const bool moves = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        if (moves)
            return run_.step(id, -1);
        if (at > 0)
            keyTo(all[static_cast<std::size_t>(at - 1)]->id);
        // At the first stage the key is still consumed, so it doesn't go on to a parent widget.
        // Right does the same at the last stage.
        return;
    case Qt::Key_Right:
        if (moves)
            return run_.step(id, +1);
        if (at + 1 < static_cast<std::ptrdiff_t>(all.size()))
            keyTo(all[static_cast<std::size_t>(at + 1)]->id);
        return;
    case Qt::Key_Home:
        return keyTo(all.front()->id);
    case Qt::Key_End:
        return keyTo(all.back()->id);
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return run_.press(id);
    default:
        QWidget::keyPressEvent(event);
    }
}

void RunStrip::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void RunStrip::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace qv
