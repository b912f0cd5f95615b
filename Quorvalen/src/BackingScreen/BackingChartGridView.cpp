/*
 * Lays a chord chart out as a read-only grid of bars under a header with passage chips and an edit
 * button. setInputs stores the inputs and rebuilds layout_; the rectangles are then worked out on
 * demand from that layout and the widget's width, so painting, pointing and keys share one
 * geometry. Presses and keys don't change the selection here: they emit signals, and the selected
 * bar and beat are read from the inputs. What the view keeps for itself is the pointed slot and
 * the item last pressed or reached by key, both held as indices into layout_.items and so checked
 * against the current layout when used.
 */
#include "BackingScreen/BackingChartGridView.h"

#include "BackingScreen/ChartGridAccessible.h"
#include "BackingWidgets/SectionLook.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// A bar outside the chart, or one with no pulses, counts as one beat, so callers always get at
// least 1.
std::int64_t beatsOf(const ChordChart& chart, std::int64_t bar)
{
    const auto meters = chart.barMeters();
    return bar >= 0 && bar < static_cast<std::int64_t>(meters.size())
               ? std::max<std::int64_t>(meters[static_cast<std::size_t>(bar)].pulses, 1)
               : 1;
}

// A chip's two texts: the passage's name and, when it plays more than once, its count.
struct ChipTexts {
    QString name;
    QString count;
};

ChipTexts chipTexts(const BackingPassage& passage)
{
    ChipTexts texts{SectionLook::name(passage.label), {}};
    if (passage.times >= 2)
        texts.count = localizedFormat("×%lld", {passage.times});
    return texts;
}

QFont chipNameFont()
{
    return BrandType::font(10, BrandWeight::bold);
}

QFont chipCountFont()
{
    return BrandType::monospacedDigits(BrandType::font(9, QFont::ExtraBold));
}

constexpr double chipInset = 7;
constexpr double chipSpacing = 4;

double chipWidth(const ChipTexts& texts)
{
    double width = QFontMetricsF(chipNameFont()).horizontalAdvance(texts.name);
    if (!texts.count.isEmpty())
        width += chipSpacing + QFontMetricsF(chipCountFont()).horizontalAdvance(texts.count);
    return std::ceil(width) + 2 * chipInset;
}

QFont editFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::bold);
}

} // namespace

BackingChartGridView::BackingChartGridView(QWidget* parent) : QWidget(parent)
{
    // Before anything asks a screen reader's element of this widget.
    ChartGridAccessible::install();
    setAccessibleName(localized("backing.song.title"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Without this flag layouts would not ask heightForWidth, and the rows could not follow the
    // width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Hover needs moves that come with no button held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

// Equal inputs return false with no new layout and no repaint. Otherwise the layout is made from
// the stored copy, and indices into the former items no longer have to name the same bar.
bool BackingChartGridView::setInputs(const ChartGridInputs& inputs)
{
    if (inputs == inputs_)
        return false;
    const bool reshaped = inputs.chart != inputs_.chart;
    inputs_ = inputs;
    layout_ = ChartGridLayout::make(inputs_.chart, inputs_.order, inputs_.playingBar, inputs_.playingPlayed);
    if (reshaped)
        updateGeometry();
    update();
    return true;
}

BackingChartGridView::Header BackingChartGridView::header(double width) const
{
    Header header;
    const QString title = BrandType::styledText(BrandType::label(), localized("backing.song.title"));
    const double titleWidth =
        std::ceil(QFontMetricsF(BrandType::textFont(BrandType::label())).horizontalAdvance(title));
    // The added 42 are the button's inside: 12 before the symbol, 12 for it, 6 after it and 12
    // behind the text. paintHeader relies on the same sums when it puts the symbol's centre at 18
    // and the text at 30.
    const double editWidth =
        std::ceil(QFontMetricsF(editFont()).horizontalAdvance(localized("backing.grid.edit"))) + 12 + 12 + 6
        + 12;
    // The header's line keeps 12 between its parts, and a flexible space of at least 8 before
    // the edit button: the chips end the spacing, that least space and the spacing again short of it.
    constexpr double headerSpacing = 12;
    constexpr double spaceLeast = 8;
    const double chipsLeft = titleWidth + headerSpacing;
    // With a width of 600, a title of 80 and a button of 100, the chips start at 92 and get 375.
    // They end at 467 at the latest, 32 short of the button at 499. A narrow widget gives 0 rather
    // than a negative width.
    const double chipsWidth =
        std::max(width - editWidth - 1 - headerSpacing - spaceLeast - headerSpacing - chipsLeft, 0.0);
    std::vector<QSizeF> sizes;
    for (const auto& passage : layout_.passages)
        sizes.emplace_back(chipWidth(chipTexts(passage)), chipHeight);
    const auto lines = WrappingRow::breakLines(sizes, chipsWidth, 5, 5);
    // The chips may wrap onto several lines; the header then grows with them, and the title and
    // the button stay centred in its height.
    header.height = std::max(buttonHeight, lines.size.height());
    header.chipRow =
        QRectF(chipsLeft, (header.height - lines.size.height()) / 2, chipsWidth, lines.size.height());
    header.chips = WrappingRow::place(sizes, header.chipRow, 5, 5);
    // Narrowed only after the chips are placed, which needs the full width. From here on the row
    // covers just the chips' lines, so topicAt doesn't answer for the blank space to their right.
    header.chipRow.setWidth(lines.size.width());
    header.title = QRectF(0, 0, titleWidth + 1, header.height);
    header.edit = QRectF(width - editWidth - 1, (header.height - buttonHeight) / 2, editWidth, buttonHeight);
    return header;
}

int BackingChartGridView::heightForWidth(int width) const
{
    const int columns = ChartGridLayout::columns(width);
    // Division rounded up: 10 items in 4 columns give (10 + 3) / 4 = 3 rows, and no items give 0.
    // The last row counts its gap too.
    const auto rows = static_cast<int>((layout_.items.size() + static_cast<std::size_t>(columns) - 1)
                                       / static_cast<std::size_t>(columns));
    return static_cast<int>(std::ceil(header(width).height + headerGap + rows * (cellHeight + rowGap)));
}

QRectF BackingChartGridView::cellRect(std::size_t item) const
{
    // Items fill the rows from left to right. With 4 columns in a width of 800, item 5 is in row
    // 1, column 1, with its left edge at 200. The top depends on the header's height, so chips
    // that wrap push every cell down.
    const auto columns = static_cast<std::size_t>(this->columns());
    const double cellWidth = width() / static_cast<double>(columns);
    const auto row = static_cast<double>(item / columns);
    const auto column = static_cast<double>(item % columns);
    return {column * cellWidth, header(width()).height + headerGap + row * (cellHeight + rowGap), cellWidth,
            cellHeight};
}

QRectF BackingChartGridView::barsRect() const
{
    if (layout_.items.empty())
        return {};
    const QRectF first = cellRect(0);
    // Spans the full width even when the last row is not full, and takes in the gaps between rows,
    // where itemAt finds nothing.
    return {0, first.top(), static_cast<double>(width()),
            cellRect(layout_.items.size() - 1).bottom() - first.top()};
}

QString BackingChartGridView::chipLabel(std::size_t passage) const
{
    // An index past the passages throws, as at() does. The number of passes is added from two on,
    // like the count on the chip.
    const BackingPassage& shown = layout_.passages.at(passage);
    QString label = SectionLook::name(shown.label);
    if (shown.times >= 2)
        label += QStringLiteral(", ") + localizedFormat("a11y.sections.passes", {shown.times});
    return label;
}

QString BackingChartGridView::topicAt(const QPointF& point) const
{
    const Header shown = header(width());
    if (shown.edit.contains(point))
        return QStringLiteral("guide.backing.grid.edit");
    if (shown.chipRow.contains(point))
        return QStringLiteral("guide.backing.grid.sections");
    if (barsRect().contains(point))
        return QStringLiteral("guide.backing.grid.click");
    return {};
}

void BackingChartGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintHeader(painter);
    for (std::size_t index = 0; index < layout_.items.size(); ++index) {
        // Each cell is painted first and its stripe after it, so the stripe stays on top.
        const QRectF cell = cellRect(index);
        cellFor(index).paint(painter, this, inputs_.chart, cell);
        // The section stripe along the cell's foot.
        painter.fillRect(QRectF(cell.left() + 4, cell.bottom() - 2, cell.width() - 8, 2),
                         SectionLook::color(layout_.items[index].label, this, 0.8));
    }
    // Drawn after the cells so that none covers it. The inset of 1 keeps the whole 2-wide line
    // inside the slot.
    if (const auto keyed = keyedBeat(); keyed && hasFocus()) {
        painter.setPen(QPen(BrandColor::accent().color(this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(slotRect(keyed->first, keyed->second).adjusted(1, 1, -1, -1), 3, 3);
    }
}

void BackingChartGridView::paintHeader(QPainter& painter) const
{
    const Header shown = header(width());
    painter.setPen(BrandColor::textTertiary().color(this));
    painter.setFont(BrandType::textFont(BrandType::label()));
    painter.drawText(shown.title, Qt::AlignLeft | Qt::AlignVCenter,
                     BrandType::styledText(BrandType::label(), localized("backing.song.title")));

    for (std::size_t index = 0; index < layout_.passages.size(); ++index) {
        const BackingPassage& passage = layout_.passages[index];
        // header makes one chip for each passage in the same order, so the two lists share their
        // index.
        const QRectF chip = shown.chips[index];
        const QPainterPath shape = continuousRoundedRect(chip, 4);
        painter.fillPath(shape, SectionLook::color(passage.label, this));
        // When no passage plays, the empty optional equals no id and no chip is outlined.
        if (layout_.playingPassage == passage.id) {
            painter.setPen(QPen(BrandColor::text().color(this), 2));
            painter.drawPath(shape);
        }
        const ChipTexts texts = chipTexts(passage);
        painter.setPen(BrandColor::ink().color(this));
        painter.setFont(chipNameFont());
        // The name is drawn from the left and the count from the right of the same area; chipWidth
        // has already left the spacing between them.
        const QRectF content = chip.adjusted(chipInset, 0, -chipInset, 0);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, texts.name);
        if (!texts.count.isEmpty()) {
            painter.setFont(chipCountFont());
            painter.drawText(content, Qt::AlignRight | Qt::AlignVCenter, texts.count);
        }
    }

    const QRectF edit = shown.edit;
    // The half-point inset keeps the 1-wide outline within the button's rectangle.
    const QPainterPath capsule =
        continuousRoundedRect(edit.adjusted(0.5, 0.5, -0.5, -0.5), edit.height() / 2);
    painter.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    painter.drawPath(capsule);
    Symbols::paint(painter, "square.and.pencil", QPointF(edit.left() + 18, edit.center().y()), 11,
                   BrandColor::text().color(this));
    painter.setPen(BrandColor::text().color(this));
    painter.setFont(editFont());
    painter.drawText(edit.adjusted(30, 0, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     localized("backing.grid.edit"));
}

BarCell BackingChartGridView::cellFor(std::size_t index) const
{
    // The editor's bar cell, read-only, lit by the passage that plays.
    const ChartGridLayout::Item& item = layout_.items.at(index);
    BarCell cell;
    cell.index = item.bar;
    cell.selectedBar = inputs_.selectedBar;
    cell.selectedBeat = inputs_.selectedBeat;
    // Both the passage and the bar must match, because a bar of the chart can stand in more than
    // one passage.
    cell.playing = layout_.playingPassage && inputs_.playingBar && item.passage == *layout_.playingPassage
                   && item.bar == *inputs_.playingBar;
    cell.height = cellHeight;
    cell.opensSection = item.opens;
    cell.readOnly = true;
    cell.hasCursor = item.played && *item.played == inputs_.cursor;
    if (item.label)
        cell.sectionTint = SectionLook::color(item.label, this);
    if (layout_.playingPassage)
        cell.sectionLit = item.passage == *layout_.playingPassage;
    // Compared by index only, so a slot left from a former layout matches an item or nothing and
    // is never used to read the list.
    if (pointedSlot_ && pointedSlot_->first == index)
        cell.hovered = pointedSlot_->second;
    return cell;
}

std::optional<std::size_t> BackingChartGridView::itemAt(const QPointF& point) const
{
    // QRectF counts its edges as inside, so a point on the edge shared by two cells goes to the
    // one with the lower index.
    for (std::size_t index = 0; index < layout_.items.size(); ++index)
        if (cellRect(index).contains(point))
            return index;
    return std::nullopt;
}

std::int64_t BackingChartGridView::beatAt(const ChartGridLayout::Item& item, const QRectF& rect,
                                          double x) const
{
    const std::int64_t beats = beatsOf(inputs_.chart, item.bar);
    // Kept below 1 so that the right edge still gives the last beat. In a cell from 200 to 400
    // with 4 beats, x = 330 gives 0.65 × 4 = 2.6, so beat 2, and x = 400 gives beat 3, not 4.
    const double fraction = std::clamp((x - rect.left()) / std::max(rect.width(), 1.0), 0.0, 0.999999);
    return static_cast<std::int64_t>(fraction * static_cast<double>(beats));
}

bool BackingChartGridView::event(QEvent* event)
{
    // Clears the hover when the pointer leaves, as no further move would; the event then still
    // goes on to QWidget below.
    if (event->type() == QEvent::Leave) {
        hovered_.leave();
        pointAtSlot(std::nullopt);
    }
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (editButtonRect().contains(help->pos()))
        QToolTip::showText(help->globalPos(), localized("backing.grid.edit.help"), this);
    else if (itemAt(help->pos()))
        QToolTip::showText(help->globalPos(), localized("backing.grid.readonly.help"), this);
    else
        QToolTip::hideText();
    return true;
}

void BackingChartGridView::pressBeat(std::size_t index, std::int64_t beat)
{
    // Stored before the signal, so that if the selection comes back during it, keyedBeat finds
    // this very item and not an earlier one showing the same bar.
    keyed_ = {index, beat};
    // Selecting lays the grid out again: what the press needs of the item is read before.
    const ChartGridLayout::Item& item = layout_.items.at(index);
    const std::int64_t bar = item.bar;
    const std::optional<std::int64_t> played = item.played;
    emit selected(bar, beat);
    // An item with no played position is only selected; playback stays where it is.
    if (played)
        emit seekRequested(*played);
}

void BackingChartGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (editButtonRect().contains(event->position())) {
        emit editRequested();
        return;
    }
    if (const auto index = itemAt(event->position()))
        pressBeat(*index, beatAt(layout_.items[*index], cellRect(*index), event->position().x()));
}

void BackingChartGridView::mouseMoveEvent(QMouseEvent* event)
{
    hovered_.pointAt(topicAt(event->position()));
    std::optional<std::pair<std::size_t, std::int64_t>> slot;
    if (const auto index = itemAt(event->position())) {
        // The hover asks BarCell for the beat, which may find none inside a cell; the slot is then
        // empty and the highlight goes.
        const auto beats = BarCell::slotCount(inputs_.chart, layout_.items[*index].bar);
        if (const auto beat = BarCell::beatAt(cellRect(*index), beats, event->position()))
            slot = std::pair{*index, *beat};
    }
    pointAtSlot(slot);
    QWidget::mouseMoveEvent(event);
}

void BackingChartGridView::pointAtSlot(std::optional<std::pair<std::size_t, std::int64_t>> slot)
{
    // Many moves stay within one beat; only a change of slot repaints.
    if (slot == pointedSlot_)
        return;
    pointedSlot_ = slot;
    update();
}

void BackingChartGridView::popUpMenu(std::size_t index, QPoint globalPos)
{
    // Copied, and captured by value below: popup returns at once, and the layout may be made again
    // while the menu is open.
    const auto played = layout_.items.at(index).played;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* playFrom = menu->addAction(localized("backing.grid.playFrom"));
    // Disabled without a played position, which is what lets the handler read the optional without
    // a check.
    playFrom->setEnabled(played.has_value());
    connect(playFrom, &QAction::triggered, this, [this, played] { emit seekRequested(*played); });
    connect(menu->addAction(localized("backing.grid.edit")), &QAction::triggered, this,
            &BackingChartGridView::editRequested);
    menu->popup(globalPos);
}

void BackingChartGridView::contextMenuEvent(QContextMenuEvent* event)
{
    // A menu asked for by key opens at the centre of the keyed slot, wherever the pointer is. In
    // an empty grid nothing opens.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        if (const auto keyed = keyedBeat())
            popUpMenu(keyed->first, mapToGlobal(slotRect(keyed->first, keyed->second).center().toPoint()));
        return;
    }
    if (const auto index = itemAt(event->pos()))
        popUpMenu(*index, event->globalPos());
}

QRectF BackingChartGridView::slotRect(std::size_t item, std::int64_t beat) const
{
    return BarCell::slotRect(cellRect(item), BarCell::slotCount(inputs_.chart, layout_.items.at(item).bar),
                             beat);
}

std::optional<std::pair<std::size_t, std::int64_t>> BackingChartGridView::keyedBeat() const
{
    const auto& items = layout_.items;
    // The item's index is checked first, so one kept from a longer layout is turned down before
    // the list is read.
    const auto shows = [&](std::size_t item, std::int64_t beat) {
        return item < items.size() && items[item].bar == inputs_.selectedBar && beat == inputs_.selectedBeat
               && beat < BarCell::slotCount(inputs_.chart, items[item].bar);
    };
    // The stored item wins while it still shows the selection. If bar 5 stands at items 5 and 13
    // and the user is at item 13, the search below would jump back to item 5.
    if (keyed_ && shows(keyed_->first, keyed_->second))
        return keyed_;
    for (std::size_t item = 0; item < items.size(); ++item)
        if (shows(item, inputs_.selectedBeat))
            return std::pair{item, inputs_.selectedBeat};
    if (items.empty())
        return std::nullopt;
    // The selection is not in the grid, so the keys start from the first beat. This selects
    // nothing by itself.
    return std::pair<std::size_t, std::int64_t>{0, 0};
}

void BackingChartGridView::keyTo(std::size_t item, std::int64_t beat)
{
    // Stored before the signal, as in pressBeat, but moving by key never asks for a seek.
    keyed_ = {item, beat};
    emit selected(layout_.items[item].bar, beat);
    // Needed even when the inputs stay equal: moving between two items that show the same bar and
    // beat changes only keyed_, and setInputs would not repaint.
    update();
    announceFocusedElement(this);
}

void BackingChartGridView::keyPressEvent(QKeyEvent* event)
{
    const auto keyed = keyedBeat();
    if (!keyed)
        return QWidget::keyPressEvent(event);
    const auto [item, beat] = *keyed;
    // Hides the function of the same name above: the keys move over BarCell's slots, not the
    // meter's pulses.
    const auto beatsOf = [&](std::size_t at) {
        return BarCell::slotCount(inputs_.chart, layout_.items[at].bar);
    };
    // keyedBeat has answered, so there is at least one item and this can't wrap below zero.
    const std::size_t last = layout_.items.size() - 1;
    const auto columns = static_cast<std::size_t>(this->columns());
    switch (event->key()) {
    case Qt::Key_Left:
        // Left and Right run on across bars: Left from a first beat goes to the last slot of the
        // item before, and Right from a last slot to beat 0 of the next. At either end of the grid
        // the key does nothing.
        if (beat > 0)
            return keyTo(item, beat - 1);
        if (item > 0)
            return keyTo(item - 1, std::max<std::int64_t>(beatsOf(item - 1) - 1, 0));
        return;
    case Qt::Key_Right:
        if (beat + 1 < beatsOf(item))
            return keyTo(item, beat + 1);
        if (item < last)
            return keyTo(item + 1, 0);
        return;
    case Qt::Key_Up:
        // Up and Down keep the beat where the other bar has it, or take its last: beat 3 above a
        // bar of 3 slots becomes 2.
        if (item >= columns)
            keyTo(item - columns, std::min(beat, std::max<std::int64_t>(beatsOf(item - columns) - 1, 0)));
        return;
    case Qt::Key_Down:
        // With 10 items in 4 columns, Down from item 7 would reach 11, past the last item 9, so
        // the focus stays.
        if (item + columns <= last)
            keyTo(item + columns, std::min(beat, std::max<std::int64_t>(beatsOf(item + columns) - 1, 0)));
        return;
    case Qt::Key_Home:
        return keyTo(0, 0);
    case Qt::Key_End:
        return keyTo(last, std::max<std::int64_t>(beatsOf(last) - 1, 0));
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        return pressBeat(item, beat);
    default:
        QWidget::keyPressEvent(event);
    }
}

void BackingChartGridView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The ring around the keyed beat is painted only with focus, so gaining or losing it needs a
    // repaint.
    update();
}

void BackingChartGridView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace qv
