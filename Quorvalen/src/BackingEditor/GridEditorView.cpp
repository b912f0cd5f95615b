/*
 * Shows the bars of the selected section as a grid and turns mouse, keyboard, menu and drag input
 * into selections and chart edits. The controller holds the chart and the selection; the grid
 * keeps only passing pointer state and works out its geometry anew whenever it is needed. Edits go
 * to the controller, whose changed signal brings back a new layout, a repaint and a fresh spoken
 * description. A press selects a beat and then becomes either a click, which asks for the chord
 * chooser, or a bar drag. During a drop the landing place is stored first and read by the drop
 * callback.
 */
#include "BackingEditor/GridEditorView.h"

#include "BackingEditor/GridEditorAccessible.h"
#include "BackingEditor/SongEditorController.h"
#include "BackingWidgets/BarCell.h"
#include "QuorvalenBacking/Editing/ChartBarEdits.h"
#include "QuorvalenBacking/Editing/ChartFormEdits.h"
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QuorvalenBacking/Library/BackingPassage.h>
#include <QuorvalenDesign/BrandColor.h>
#include <QuorvalenDesign/BrandType.h>
#include <QuorvalenDesign/Symbols.h>

#include <algorithm>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QStringList>
#include <QToolTip>

namespace qv {

namespace {

// The geometry of the bars of the section shown; the whole chart when it has no sections.
GridGeometry blockGeometry(const SongEditorController& controller, double width)
{
    // Bars keep their chart index even when one section is shown. For a section with first 4 and
    // end 8, the pulses of bars 4 to 7 are collected and the geometry starts at 4. The loop also
    // stops at the end of the meters, so a section end beyond them reads nothing out of range.
    const ChordChart chart = controller.chart();
    const auto block = controller.selectedBlock();
    const std::int64_t first = block ? block->first : 0;
    const std::int64_t end = block ? block->end : static_cast<std::int64_t>(chart.bars.size());
    const auto meters = chart.barMeters();
    std::vector<std::int64_t> pulses;
    for (std::int64_t bar = first; bar < end && bar < static_cast<std::int64_t>(meters.size()); ++bar)
        pulses.push_back(meters[static_cast<std::size_t>(bar)].pulses);
    return GridGeometry(width, first, std::move(pulses));
}

QAction* checkedEntry(QMenu& menu, const char* key, bool checked)
{
    QAction* action = menu.addAction(localized(key));
    // The entry is checkable only while its mark is on. The handlers toggle from the chart's own
    // value and do not look at the action's check state.
    action->setCheckable(checked);
    action->setChecked(checked);
    return action;
}

// The bar a drag payload names: "bar:" then a decimal index and nothing else.
std::optional<std::int64_t> draggedBar(const QString& text)
{
    const auto payload = SidebarPayload::parse(text.toStdString());
    // Payloads of other kinds can be parsed as well, so the kind is checked before the index is
    // taken for a bar.
    if (!payload || payload->kind != SidebarPayload::Kind::bar)
        return std::nullopt;
    return payload->index;
}

} // namespace

GridEditorView::GridEditorView(SongEditorController& controller, QString windowID, QWidget* parent)
    : QWidget(parent), controller_(controller), windowID_(std::move(windowID))
{
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Without tracking, move events would arrive only while a button is held, and the beat under
    // the pointer could not be highlighted.
    setMouseTracking(true);
    GridEditorAccessible::install();
    setAccessibleName(localized("backing.editor.pane.grid"));
    drop_.window = windowID_;
    // Judges the payload alone, without regard to the pointer: it must name a bar, and the chart
    // must allow that bar to move. Where it may land is decided by landingAt and landsOnTile.
    drop_.accepts = [this](const QString& text) {
        const auto bar = draggedBar(text);
        return bar && chartedit::canMoveBar(controller_.chart(), *bar);
    };
    drop_.targeted = [this](bool on) {
        if (!on)
            dropBar_.reset();
        update();
    };
    // Reads landingOnTile_ and landingBar_, which dropEvent sets just before it calls performDrop;
    // without them a drop changes nothing. The tile is tried first and moves the bar to the
    // selected section.
    drop_.perform = [this](const QString& text) {
        const auto from = draggedBar(text);
        const auto block = controller_.selectedBlock();
        if (from && landingOnTile_ && block)
            controller_.applyChartEdit([&, index = block->index](ChordChart& chart) {
                chartedit::moveBarToSection(chart, *from, index);
            });
        else if (from && landingBar_ && *from != *landingBar_)
            controller_.applyChartEdit(
                [&](ChordChart& chart) { chartedit::moveBar(chart, *from, *landingBar_); });
    };
    // A change of chart or section can alter the number of rows, and with it the height, so the
    // layout is told to ask for the size again before the repaint. The description is renewed
    // before the focused element is announced.
    connect(&controller_, &SongEditorController::changed, this, [this] {
        updateGeometry();
        update();
        describeSelection();
        announceFocusedElement(this);
    });
    describeSelection();
}

void GridEditorView::describeSelection()
{
    // A screen reader hears the selected beat, its chord and the bar's marks.
    BarCell cell;
    cell.index = controller_.selectedBar();
    const QString value = cell.slotValue(controller_.chart(), controller_.selectedBeat());
    // A beat without a value is described by its label alone, with no trailing comma.
    setAccessibleDescription(BarCell::slotLabel(cell.index, controller_.selectedBeat())
                             + (value.isEmpty() ? QString() : QStringLiteral(", ") + value));
}

bool GridEditorView::event(QEvent* event)
{
    // The beats are painted and not widgets, so the tooltip is chosen here from the pointer's
    // place. Between the cells an old tooltip is hidden, and the event still counts as handled.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    if (const auto place = geometry().placeAt(help->pos()))
        QToolTip::showText(help->globalPos(), BarCell::slotLabel(place->bar, place->beat), this);
    else if (geometry().addTileRect().contains(help->pos()))
        QToolTip::showText(help->globalPos(), localized("backing.section.addbar"), this);
    else
        QToolTip::hideText();
    return true;
}

GridGeometry GridEditorView::geometry() const
{
    return blockGeometry(controller_, width());
}

QSize GridEditorView::sizeHint() const
{
    // The height follows from the width, since the width decides how the bars are laid out. The
    // hint therefore measures a grid 720 wide, not the widget as it stands.
    return {720, static_cast<int>(blockGeometry(controller_, 720).height())};
}

QSize GridEditorView::minimumSizeHint() const
{
    return {400, static_cast<int>(geometry().height())};
}

void GridEditorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), BrandColor::editor().color(this));
    const ChordChart chart = controller_.chart();
    // One chart and one geometry serve the whole repaint, so the cells, the tile and the drop
    // marker agree with each other.
    const GridGeometry geometry = this->geometry();
    for (std::int64_t bar = geometry.first(); bar < geometry.end(); ++bar) {
        BarCell cell;
        cell.index = bar;
        cell.selectedBar = controller_.selectedBar();
        cell.selectedBeat = controller_.selectedBeat();
        cell.height = GridGeometry::cellHeight;
        if (hovered_ && hovered_->bar == bar)
            cell.hovered = hovered_->beat;
        cell.paint(painter, this, chart, geometry.barRect(bar));
    }
    paintAddTile(painter, geometry.addTileRect());
    // The range check keeps the marker off bars that the section shown does not contain.
    if (dropBar_ && *dropBar_ >= geometry.first() && *dropBar_ < geometry.end()) {
        // Where the dropped bar lands: in front of this one.
        const QRectF target = geometry.barRect(*dropBar_);
        const QPainterPath marker =
            continuousRoundedRect(QRectF(target.left(), target.top() + 2, 3, target.height() - 4), 1);
        painter.fillPath(marker, BrandColor::accent().color(this));
    }
}

void GridEditorView::paintAddTile(QPainter& painter, const QRectF& tile) const
{
    // A pen one unit wide is centred on its path, so the inset of half a unit keeps the whole
    // stroke inside the tile.
    const QPainterPath shape = continuousRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 3);
    QPen dashed(BrandColor::textTertiary().color(this, 0.35), 1, Qt::CustomDashLine, Qt::FlatCap,
                Qt::MiterJoin);
    // Dash lengths are counted in pen widths; at a width of 1 this gives 3 units of line and 3 of
    // gap.
    dashed.setDashPattern({3, 3});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    Symbols::paint(painter, "plus", tile.center(), 13, BrandColor::textSecondary().color(this), QFont::Bold);
}

// Builds the menu for one bar without showing it. The grid is its parent, and both callers set it
// to delete itself on closing, as menus would otherwise pile up until the grid goes. Check marks
// and enabled states are those of the moment it is built, while the edits work on the chart as it
// is when an entry is chosen.
QMenu* GridEditorView::barMenu(std::int64_t bar)
{
    const ChordChart chart = controller_.chart();
    const bool exists = bar >= 0 && bar < static_cast<std::int64_t>(chart.bars.size());
    const ChartBar shown = exists ? chart.bars[static_cast<std::size_t>(bar)] : ChartBar{};
    auto* menu = new QMenu(this);
    // Checks the index again inside the edit, because the chart may have become shorter while the
    // menu was open. The handlers hold copies of this lambda, as they run after barMenu has
    // returned.
    const auto edit = [this, bar](const std::function<void(ChartBar&)>& change) {
        controller_.applyChartEdit([&](ChordChart& edited) {
            if (bar >= 0 && bar < static_cast<std::int64_t>(edited.bars.size()))
                change(edited.bars[static_cast<std::size_t>(bar)]);
        });
    };
    const auto setHit = [edit](BarHit hit) {
        // A bar holds one hit at most. Choosing fill on a bar with a stop replaces the stop, and
        // choosing fill again removes it.
        edit([hit](ChartBar& edited) { edited.hit = edited.hit == hit ? std::nullopt : std::optional(hit); });
    };
    // The blank bar goes in after this one and is then selected at its first beat: from bar 3 of
    // 8, it becomes bar 4 and the old bar 4 becomes bar 5.
    connect(menu->addAction(localized("backing.form.insert")), &QAction::triggered, this,
            [this, bar, exists] {
                if (exists)
                    controller_.applyChartEdit([bar](ChordChart& edited) {
                        const auto at =
                            std::min<std::int64_t>(bar + 1, static_cast<std::int64_t>(edited.bars.size()));
                        edited.bars.insert(edited.bars.begin() + at, chartedit::blankBar());
                    });
                controller_.select(bar + 1, 0);
            });
    connect(menu->addAction(localized("backing.form.clear")), &QAction::triggered, this,
            [edit] { edit([](ChartBar& edited) { edited.chords.clear(); }); });
    menu->addSeparator();
    connect(checkedEntry(*menu, "backing.bar.break", shown.hit == BarHit::fill), &QAction::triggered, this,
            [setHit] { setHit(BarHit::fill); });
    connect(checkedEntry(*menu, "backing.bar.stop", shown.hit == BarHit::stop), &QAction::triggered, this,
            [setHit] { setHit(BarHit::stop); });
    QAction* crash = checkedEntry(*menu, "backing.bar.crash", shown.crash());
    // The crash cannot be switched while the bar's hit is a stop.
    crash->setEnabled(shown.hit != BarHit::stop);
    connect(crash, &QAction::triggered, this,
            [edit] { edit([](ChartBar& edited) { edited.setCrash(!edited.crash()); }); });
    menu->addSeparator();
    QAction* remove = menu->addAction(localized("backing.form.delete"));
    // A chart keeps at least one bar. The entry is disabled for the last one, and the handler
    // tests the size again when it runs.
    remove->setEnabled(chart.bars.size() >= 2);
    // The bar goes with its label, repeat and settings: nothing of it passes to a neighbour.
    connect(remove, &QAction::triggered, this, [this, bar, exists] {
        if (exists)
            controller_.applyChartEdit([bar](ChordChart& edited) {
                if (edited.bars.size() > 1)
                    edited.bars.erase(edited.bars.begin() + bar);
            });
        // The count is read after the removal, so the new selection fits the shorter chart.
        // Deleting bar 5 of 8 selects bar 4, and deleting bar 0 selects the bar that has moved
        // into its place.
        const auto count = static_cast<std::int64_t>(controller_.chart().bars.size());
        controller_.select(std::min(count - 1, std::max<std::int64_t>(0, bar - 1)), 0);
    });
    return menu;
}

// Lists the moves by one place that the bar can make now, with names for a screen reader. In a
// chart of 8 bars, bar 0 offers only later and bar 7 only earlier, provided they may move at all.
// The ends are those of the whole chart, not of the section shown. Each action holds the bar's
// index, so the list should be fetched anew after an edit.
std::vector<GridEditorView::SpokenAction> GridEditorView::barActions(std::int64_t bar)
{
    const ChordChart chart = controller_.chart();
    std::vector<SpokenAction> actions;
    if (!chartedit::canMoveBar(chart, bar))
        return actions;
    if (bar >= 1)
        actions.push_back(
            {localized("backing.a11y.bar.earlier"), [this, bar] { controller_.moveBarByOne(bar, -1); }});
    if (bar < static_cast<std::int64_t>(chart.bars.size()) - 1)
        actions.push_back(
            {localized("backing.a11y.bar.later"), [this, bar] { controller_.moveBarByOne(bar, 1); }});
    return actions;
}

void GridEditorView::chooseAt(std::int64_t bar, std::int64_t beat)
{
    // The selection comes first because it can change which section is shown, and the rectangle
    // must be measured in the geometry that results.
    controller_.select(bar, beat);
    emit chooseChord(geometry().slotRect(bar, beat).toAlignedRect());
}

void GridEditorView::popUpBarMenu(std::int64_t bar, std::int64_t beat)
{
    QMenu* menu = barMenu(bar);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(mapToGlobal(geometry().slotRect(bar, beat).center().toPoint()));
}

void GridEditorView::addBar()
{
    // Without a selected section there is nothing to add to, and the call does nothing.
    if (const auto block = controller_.selectedBlock())
        controller_.applyChartEdit(
            [index = block->index](ChordChart& edited) { chartedit::addBarToSection(edited, index); });
}

void GridEditorView::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the menu is the selected bar's, whatever lies under the pointer.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // The selected bar has no area when it is not laid out, and then there is no place to open
        // the menu.
        if (geometry().barRect(controller_.selectedBar()).isEmpty())
            return;
        return popUpBarMenu(controller_.selectedBar(), controller_.selectedBeat());
    }
    const auto bar = geometry().barAt(event->pos());
    if (!bar)
        return;
    QMenu* menu = barMenu(*bar);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void GridEditorView::leaveEvent(QEvent*)
{
    hovered_.reset();
    update();
}

void GridEditorView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // Forgets any earlier press first, so a press with another button, on the tile or between the
    // cells cannot lead to a click or a drag.
    pressedBar_.reset();
    if (event->button() != Qt::LeftButton)
        return;
    const GridGeometry geometry = this->geometry();
    // Returns before a pressed bar is stored, so releasing the button over the tile does not open
    // the chooser.
    if (geometry.addTileRect().contains(event->position()))
        return addBar();
    if (const auto place = geometry.placeAt(event->position())) {
        controller_.select(place->bar, place->beat);
        pressedBar_ = place->bar;
        pressPoint_ = event->position().toPoint();
    }
}

void GridEditorView::mouseMoveEvent(QMouseEvent* event)
{
    // Repaints only when the pointer enters another beat or leaves the beats, not on every move.
    if (const auto place = geometry().placeAt(event->position()); place != hovered_) {
        hovered_ = place;
        update();
    }
    if (!pressedBar_ || !(event->buttons() & Qt::LeftButton))
        return;
    // Small movements of the hand still count as a click; a drag begins at the distance the
    // platform sets.
    if ((event->position().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
        return;
    const auto bar = *pressedBar_;
    // Cleared before the drag starts, so that the same press neither starts a second drag nor
    // opens the chooser on release. This holds for a bar that may not move as well.
    pressedBar_.reset();
    if (chartedit::canMoveBar(controller_.chart(), bar))
        startBarDrag(bar);
}

QString GridEditorView::dragChipText(const ChartBar& bar)
{
    QStringList symbols;
    for (const auto& chord : bar.chords)
        symbols << QString::fromStdString(NoteNaming::chordSymbol(chord.symbol));
    // A bar without chords of its own is shown by a percent sign, so the chip is never blank.
    return symbols.isEmpty() ? QStringLiteral("%") : symbols.join(QLatin1Char(' '));
}

QPixmap GridEditorView::dragChip(std::int64_t bar) const
{
    const ChordChart chart = controller_.chart();
    const QString text = bar >= 0 && bar < static_cast<std::int64_t>(chart.bars.size())
                             ? dragChipText(chart.bars[static_cast<std::size_t>(bar)])
                             : QStringLiteral("%");
    const QFont font = BrandType::font(BrandType::body().size, BrandWeight::semibold);
    const QSizeF size(QFontMetricsF(font).horizontalAdvance(text) + 20, QFontMetricsF(font).height() + 10);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels but painted in logical units. At a ratio of 2, a chip
    // of 40 by 26 gets 80 by 52 pixels and stays sharp, while the code below goes on using 40 by
    // 26.
    QPixmap chip((size * ratio).toSize());
    chip.setDevicePixelRatio(ratio);
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = continuousRoundedRect(QRectF(QPointF(), size), 4);
    painter.fillPath(shape, BrandColor::music().color(this));
    painter.setPen(BrandColor::ink().color(this));
    painter.setFont(font);
    painter.drawText(QRectF(QPointF(), size), Qt::AlignCenter, text);
    return chip;
}

void GridEditorView::startBarDrag(std::int64_t bar)
{
    auto* drag = new QDrag(this);
    drag->setMimeData(
        ScoreDropDelegate::itemProvider(
            QString::fromStdString(SidebarPayload{SidebarPayload::Kind::bar, bar}.text()), windowID_)
            .release());
    drag->setPixmap(dragChip(bar));
    drag->exec(Qt::MoveAction);
}

void GridEditorView::mouseReleaseEvent(QMouseEvent* event)
{
    // A click that did not become a drag opens the chooser on the beat it selected.
    const auto pressed = pressedBar_;
    pressedBar_.reset();
    if (event->button() != Qt::LeftButton || !pressed)
        return;
    // The button must come up over the bar it went down on: pressing on bar 2 and releasing on bar
    // 3 opens nothing.
    if (const auto place = geometry().placeAt(event->position()); place && place->bar == *pressed)
        emit chooseChord(geometry().slotRect(place->bar, place->beat).toAlignedRect());
}

void GridEditorView::keyPressEvent(QKeyEvent* event)
{
    using Move = SongEditorController::Move;
    // Commands are tried first, since Alt with Left or Right would otherwise match the plain arrow
    // keys below and move the selection instead of nudging.
    if (handleCommandKey(event))
        return;
    switch (event->key()) {
    case Qt::Key_Up:
        controller_.moveSelection(Move::up);
        break;
    case Qt::Key_Down:
        controller_.moveSelection(Move::down);
        break;
    case Qt::Key_Left:
        controller_.moveSelection(Move::left);
        break;
    case Qt::Key_Right:
        controller_.moveSelection(Move::right);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        controller_.deleteChord();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit chooseChord(
            geometry().slotRect(controller_.selectedBar(), controller_.selectedBeat()).toAlignedRect());
        break;
    default:
        // Keys without a meaning here go to the base class, which lets the parent widget have
        // them.
        QWidget::keyPressEvent(event);
    }
}

// Answers whether the key was a command and has been carried out. The standard sequences follow
// the platform's own shortcuts.
bool GridEditorView::handleCommandKey(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        controller_.copy();
    else if (event->matches(QKeySequence::Cut))
        controller_.cut();
    else if (event->matches(QKeySequence::Paste))
        controller_.paste();
    else if (event->matches(QKeySequence::Undo))
        controller_.undo();
    else if (event->modifiers() == Qt::AltModifier
             && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right))
        controller_.nudge(event->key() == Qt::Key_Left ? -1 : 1);
    else
        return false;
    return true;
}

void GridEditorView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!drop_.validateDrop(event->mimeData()))
        return event->ignore();
    event->acceptProposedAction();
    drop_.dropEntered(event->mimeData());
}

bool GridEditorView::landsOnTile(QPointF point, const QMimeData* data) const
{
    // The tile is tested first, so dropUpdated is asked only while the pointer is over it.
    return geometry().addTileRect().contains(point) && drop_.dropUpdated(data);
}

std::optional<std::int64_t> GridEditorView::landingAt(QPointF point, const QMimeData* data) const
{
    const auto place = geometry().placeAt(point);
    if (!place || !drop_.dropUpdated(data))
        return std::nullopt;
    // A bar dropped on itself would land where it stands.
    const auto& drag = ScoreDropDelegate::currentDrag();
    // Dragging bar 4 over bar 4 gives no landing, hence no marker and no drop there. The
    // comparison needs the current drag's identifier; without one, the bar under the pointer is
    // accepted.
    if (drag && draggedBar(drag->identifier) == place->bar)
        return std::nullopt;
    return place->bar;
}

void GridEditorView::dragMoveEvent(QDragMoveEvent* event)
{
    // Recomputed on every move, so the marker vanishes as soon as the pointer leaves a bar that
    // can take the drop.
    dropBar_ = landingAt(event->position(), event->mimeData());
    // The tile takes the bar without any marker: the bar goes to the section's end.
    if (dropBar_ || landsOnTile(event->position(), event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    update();
}

void GridEditorView::dragLeaveEvent(QDragLeaveEvent*)
{
    drop_.dropExited();
}

void GridEditorView::dropEvent(QDropEvent* event)
{
    // The landing is worked out again from the release point instead of reusing dropBar_, which
    // serves the marker. Both values must be set before performDrop, whose callback reads them.
    landingBar_ = landingAt(event->position(), event->mimeData());
    landingOnTile_ = landsOnTile(event->position(), event->mimeData());
    if ((landingBar_ || landingOnTile_) && drop_.performDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
    // Cleared whether or not the drop succeeded, so that no later drop can use an old landing
    // place and no marker stays painted.
    landingBar_.reset();
    landingOnTile_ = false;
    dropBar_.reset();
    update();
}

} // namespace qv
