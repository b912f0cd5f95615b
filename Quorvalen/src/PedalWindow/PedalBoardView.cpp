/*
 * Mirrors the controller's pedals and chain as child widgets that it creates, updates, places and
 * deletes itself. State changes come in through sync(), which matches slots_ and order_ to the
 * controller, works out scale_, updates the slots and ends in relayout(), which records frames_
 * and fixes the height. An event filter on the slots turns mouse events into drags: the controller
 * gets points and frames_ in board coordinates and holds the order, which sync() then reads back.
 * dragged_ and dropping_ tell these passes which slot to spare and which slide to use.
 */
#include "PedalWindow/PedalBoardView.h"

#include "PedalWindow/BoardScale.h"
#include "PedalWindow/BoardStompbox.h"
#include "PedalWindow/ChainStageBlock.h"
#include "PedalWindow/HeldPedal.h"
#include "PedalWindow/PatchCables.h"
#include "PedalWindow/PedalAddTile.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/PluginStageBlock.h"
#include "PedalWindow/ReorderSlides.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Pedals/PedalStompbox.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/TokenLabel.h"
#include "Shell/Views/WrappingRow.h"

#include "QuorvalenDesign/AccessibleValueText.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

using Mode = PedalWindowController::BoardMode;

// Distance in pixels from the press at which a drag may start. From (100, 100), a move to (102,
// 103) is about 3.6 away and does nothing, while (103, 104) is 5 away and can start one.
constexpr double dragThreshold = 4;

// Moves a slot to its place, along `motion` when there is one; a slide already on its way there
// goes on.
void slideTo(QWidget* widget, QPoint target, const std::optional<Motion>& motion)
{
    // The animation is a named direct child of the widget, so it is found again on the next call
    // and dies with the slot.
    auto* slide = widget->findChild<QPropertyAnimation*>(QStringLiteral("slide"), Qt::FindDirectChildrenOnly);
    const bool moving = slide && slide->state() == QAbstractAnimation::Running;
    // Layout runs again and again during a drag, and restarting towards the same target each time
    // would keep the slide from getting on. This also lets a drop's slide finish when a later
    // layout asks for the same place without motion.
    if (moving && slide->endValue().toPoint() == target)
        return;
    // Stopping the old slide before the jump matters: a running one would go on writing "pos" and
    // pull the widget away again.
    if (!motion || !BrandMotion::animationsEnabled() || !widget->isVisible() || widget->pos() == target) {
        if (slide)
            slide->stop();
        widget->move(target);
        return;
    }
    if (!slide) {
        slide = new QPropertyAnimation(widget, "pos", widget);
        slide->setObjectName(QStringLiteral("slide"));
    }
    slide->stop();
    slide->setDuration(motion->durationMs());
    slide->setEasingCurve(motion->easing());
    // Starts from where the widget is now, so a slide that changes target halfway carries on
    // without a jump.
    slide->setStartValue(widget->pos());
    slide->setEndValue(target);
    slide->start();
}
// Least height of the board while it has no slots; a taller label and tile stack raises it.
constexpr double emptyHeight = 200;

bool isStage(const std::string& id)
{
    return id == PedalChain::ampToken || id == PedalChain::cabinetToken;
}

} // namespace

// The cables, the held pedal and the empty label must exist before sync(), because relayout() uses
// them without a null check.
PedalBoardView::PedalBoardView(PedalWindowController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), cables_(new PatchCables(this)), held_(new HeldPedal(this)),
      empty_(new TokenLabel(localized("pedalwindow.board.empty"), BrandType::font(BrandType::control()),
                            BrandColor::textTertiary(), this))
{
    empty_->setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sync();
}

QWidget* PedalBoardView::slot(const std::string& id) const
{
    const auto found = slots_.find(id);
    return found == slots_.end() ? nullptr : found->second;
}

bool PedalBoardView::showsCables() const
{
    return cables_->isVisible();
}

// isVisible() is true only when the ancestors are shown too, so this and showsCables() give false
// while the window is hidden.
bool PedalBoardView::isEmptyBoard() const
{
    return empty_->isVisible();
}

std::optional<double> PedalBoardView::slotHeight() const
{
    std::optional<double> tallest;
    for (const auto& [id, widget] : slots_)
        if (const auto* stompbox = qobject_cast<const BoardStompbox*>(widget))
            tallest = std::max(tallest.value_or(0), stompbox->naturalSize().height() * scale_);
    return tallest;
}

// Tries the amplifier and cabinet tokens first, then loaded plug-ins, then the pedal specs. An
// identifier that fits none gives null, and sync() then leaves it out of order_. The height starts
// out open for stages and plug-ins, since updateSlot() sets it once the scale is known.
QWidget* PedalBoardView::makeSlot(const std::string& id)
{
    QWidget* widget = nullptr;
    if (isStage(id)) {
        widget =
            new ChainStageBlock(id == PedalChain::ampToken ? QStringLiteral("AMP") : QStringLiteral("CAB"),
                                scale_, std::nullopt, this);
        reportQuickHelpHover(widget, "guide.amp.pedals.order");
    } else if (const LoadedPlugin* plugin = controller_.plugin(id)) {
        auto* block = new PluginStageBlock(QString::fromStdString(plugin->name), plugin->bypass, scale_,
                                           std::nullopt, this);
        block->setOnToggle([this, id] { controller_.togglePluginBypass(id); });
        block->setOnOpen([this, id] { controller_.showPluginEditor(id); });
        block->setMoves(movesOf(id));
        reportQuickHelpHover(block, "guide.amp.pedals.plugin");
        widget = block;
    } else if (const PedalSpec* spec = PedalSpec::find(QString::fromStdString(id))) {
        auto* stompbox = new BoardStompbox(*spec, scale_, this);
        const QString pedal = spec->id();
        stompbox->stompbox().setOnToggle([this, pedal] { controller_.togglePedal(pedal); });
        stompbox->stompbox().setOnSelect([this, pedal] { controller_.select(pedal); });
        stompbox->setMoves(movesOf(id));
        brandHardware(*stompbox);
        reportQuickHelpHover(stompbox, "guide.amp.pedals.pedal");
        widget = stompbox;
    } else {
        return nullptr;
    }
    // The filter brings the slot's mouse and context menu events to eventFilter(). The explicit
    // show() is needed because a child added to a parent that is already visible stays hidden.
    widget->installEventFilter(this);
    widget->show();
    return widget;
}

void PedalBoardView::updateSlot(const std::string& id, QWidget* widget)
{
    if (auto* stompbox = qobject_cast<BoardStompbox*>(widget)) {
        PedalStompbox& box = stompbox->stompbox();
        // Value and selection are read before the setters run, so that the announcements below can
        // compare old with new.
        const QString wasValue = stompbox->accessibleValue();
        const bool wasSelected = box.isSelected();
        box.setValues(currentValues(box.spec().knobs));
        box.setOn(controller_.isOn(box.spec().id()));
        box.setSelected(box.spec().id() == controller_.selectedSpec().id());
        // The slot speaks for its stompbox: a screen reader hears it switch and get picked.
        AccessibleValueText::announceChange(stompbox, wasValue, stompbox->accessibleValue());
        if (box.isSelected() != wasSelected)
            announceSelectedChange(*stompbox);
        stompbox->setAccessibleDescription(localized("a11y.pedalwindow.pedal.hint"));
        stompbox->setScale(scale_);
    } else if (auto* block = qobject_cast<PluginStageBlock*>(widget)) {
        if (const LoadedPlugin* plugin = controller_.plugin(id))
            block->setState(QString::fromStdString(plugin->name), plugin->bypass, scale_, slotHeight());
    } else if (auto* stage = qobject_cast<ChainStageBlock*>(widget)) {
        stage->setScale(scale_, slotHeight());
    }
}

// The order matters: slots must exist before their natural widths can give the scale, and the
// scale must be set before updateSlot() and the tile height use it.
void PedalBoardView::sync()
{
    const bool board = controller_.mode() == Mode::pedalboard;
    const std::vector<const PedalSpec*> specs = controller_.shownSpecs();
    // With no pedals to show, the amplifier, cabinet and plug-in slots go as well, which leaves
    // order_ empty and brings up the empty label.
    std::vector<std::string> wanted = specs.empty() ? std::vector<std::string>() : controller_.boardSlots();

    for (auto it = slots_.begin(); it != slots_.end();) {
        // The slot being dragged stays even when it is no longer wanted, because dragged_ still
        // points to it and it is receiving the mouse events. It is then in slots_ but not in
        // order_.
        if (std::find(wanted.begin(), wanted.end(), it->first) == wanted.end() && it->second != dragged_) {
            // Deletion is deferred because sync() can be running inside a callback of this very
            // slot. Hiding it takes it off the screen at once.
            it->second->deleteLater();
            it->second->hide();
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }
    order_.clear();
    for (const std::string& id : wanted) {
        if (!slots_.count(id))
            if (QWidget* widget = makeSlot(id))
                slots_[id] = widget;
        if (slots_.count(id))
            order_.push_back(id);
    }

    // A width of 0, before any layout, counts as 1000.
    BoardScaleInput input{{}, board, controller_.isCompact(), double(width() > 0 ? width() : 1000)};
    for (const PedalSpec* spec : specs) {
        const auto* stompbox = qobject_cast<const BoardStompbox*>(slot(spec->id().toStdString()));
        // A pedal without a stompbox still adds an entry, so the list keeps one per shown spec, in
        // the same order.
        input.pedalWidths.push_back(stompbox ? std::optional<double>(stompbox->naturalSize().width())
                                             : std::nullopt);
    }
    scale_ = boardScale(input);
    for (const std::string& id : order_)
        updateSlot(id, slots_[id]);

    if (board) {
        // The tile is as tall as the pedals, or 150 when the board is empty or holds no stompbox.
        const double tileHeight = order_.empty() ? 150 : slotHeight().value_or(150);
        if (!addTile_) {
            addTile_ = new PedalAddTile(
                tileHeight, controller_.shownIds(), [this](const QString& id) { controller_.addPedal(id); },
                this);
            reportQuickHelpHover(addTile_, "guide.amp.pedals.view");
        }
        addTile_->setBoard(tileHeight, order_.empty() ? std::set<std::string>() : controller_.shownIds());
        addTile_->show();
    } else if (addTile_) {
        addTile_->deleteLater();
        addTile_->hide();
        addTile_ = nullptr;
    }
    relayout();
}

void PedalBoardView::relayout()
{
    const bool board = controller_.mode() == Mode::pedalboard;
    empty_->setVisible(order_.empty());
    if (order_.empty()) {
        const int labelHeight = empty_->sizeHint().height();
        const int stack = labelHeight + (addTile_ ? 16 + addTile_->height() : 0);
        // Centres the label and tile as one stack. A label of 20 and a tile of 150 make 20 + 16 +
        // 150 = 186, so in a height of 200 the stack starts at 7.
        const int top = int((std::max(emptyHeight, double(stack)) - stack) / 2);
        empty_->setGeometry(0, top, width(), labelHeight);
        if (addTile_)
            addTile_->move((width() - addTile_->width()) / 2, top + labelHeight + 16);
        frames_.clear();
        cables_->hide();
        contentHeight_ = int(std::max(emptyHeight, double(stack)));
        setFixedHeight(contentHeight_);
        return;
    }
    const double s = scale_;
    const std::optional<double> height = slotHeight();
    std::vector<QSizeF> sizes;
    for (const std::string& id : order_) {
        const QSize hint = slots_[id]->sizeHint();
        // All slots share the tallest pedal's height; their own hint counts only when there is no
        // pedal.
        sizes.emplace_back(hint.width(), height.value_or(hint.height()));
    }
    // The tile goes in last, so it wraps with the slots and placement.back() below is its frame.
    if (addTile_)
        sizes.emplace_back(addTile_->sizeHint());
    const double spacing = board ? 46 * s : 0;
    const double lineSpacing = board ? 54 * s : 0;
    const double available = std::max(width() - 80.0, 1.0);
    const QSizeF placed = WrappingRow::breakLines(sizes, available, spacing, lineSpacing).size;
    const std::vector<QRectF> placement =
        WrappingRow::place(sizes, QRectF(0, 0, available, placed.height()), spacing, lineSpacing);
    // Keeps 40 on each side and centres what is left. At width 1000, 920 is available, and a
    // placed width of 700 starts at 40 + 110 = 150. The factor 0.6 stops the top margin from
    // shrinking further on small scales.
    const QPointF origin(40 + std::max(0.0, (available - placed.width()) / 2), 34 * std::max(0.6, s));
    frames_.clear();
    std::vector<QRectF> stages;
    // Slots slide live during a drag and settle with the drop slide after it; otherwise, as on a
    // resize, they jump to their places.
    const std::optional<Motion> motion = controller_.boardDrag().dragging() ? std::optional(reorderLiveSlide)
                                         : dropping_                        ? std::optional(reorderDropSlide)
                                                                            : std::nullopt;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const QRectF frame = placement[i].translated(origin);
        // Records where the slot will end up, not where a running slide has it now, so drags are
        // measured against settled frames.
        frames_[order_[i]] = frame;
        stages.push_back(frame);
        slideTo(slots_[order_[i]], frame.topLeft().toPoint(), motion);
    }
    if (addTile_)
        addTile_->move(placement.back().translated(origin).topLeft().toPoint());
    // At scale 1 a placed height of 200 gives 34 + 200 + 26 = 260.
    contentHeight_ = int(std::ceil(origin.y() + placed.height() + 26 * std::max(0.6, s)));
    setFixedHeight(contentHeight_);

    cables_->setGeometry(rect());
    cables_->setStages(std::move(stages), s);
    cables_->setVisible(!controller_.boardDrag().dragging());
    // New slots are stacked above older siblings, so each layout lifts the cables over the slots
    // and then the held pedal over the cables.
    cables_->raise();
    held_->raise();
}

QSize PedalBoardView::sizeHint() const
{
    return QSize(width() > 0 ? width() : 1000, contentHeight_);
}

QSize PedalBoardView::minimumSizeHint() const
{
    return QSize(280, contentHeight_);
}

void PedalBoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width decides both scale and line breaks, so placing the slots again would not be
    // enough.
    sync();
}

// Gives an empty identifier for a widget not in slots_, such as a removed slot still waiting for
// deletion; presses and context menus on it are then ignored.
std::string PedalBoardView::slotId(const QObject* widget) const
{
    for (const auto& [id, candidate] : slots_)
        if (candidate == widget)
            return id;
    return {};
}

// Plug-ins can be dragged in either mode, pedals only on the board; the amplifier and cabinet
// stages stay put.
bool PedalBoardView::canDrag(const std::string& id) const
{
    if (controller_.plugin(id))
        return true;
    return controller_.mode() == Mode::pedalboard && !isStage(id)
           && PedalSpec::find(QString::fromStdString(id));
}

bool PedalBoardView::handleMouse(QWidget* widget, QMouseEvent* event)
{
    // Turns the slot's own coordinates into the board's, which frames_ uses: (10, 20) in a slot at
    // (150, 34) becomes (160, 54).
    const QPointF point = event->position() + widget->pos();
    const std::string id = slotId(widget);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (event->button() == Qt::LeftButton && !id.empty()) {
            const auto* stompbox = qobject_cast<const BoardStompbox*>(widget);
            press_ = Press{id, point, stompbox && stompbox->isControlAt(event->position())};
        }
        // The press is only remembered. Returning false lets the slot handle it too, so clicks and
        // controls keep working.
        return false;
    case QEvent::MouseMove:
        if (dragged_) {
            controller_.moveBoardDrag(point, frames_);
            held_->follow(controller_.boardDrag().hand());
            return true;
        }
        // A press on a control never becomes a board drag. The controller can also refuse to
        // begin; press_ then stays, and the next move tries again.
        if (press_ && !press_->onControl && canDrag(press_->id)
            && QLineF(press_->point, point).length() >= dragThreshold
            && controller_.beginBoardDrag(press_->id, press_->point, frames_)) {
            dragged_ = slot(press_->id);
            held_->carry(dragged_);
            auto* hidden = new QGraphicsOpacityEffect(dragged_);
            // Zero opacity instead of hide() keeps the slot a visible widget that goes on getting
            // the moves of this drag.
            hidden->setOpacity(0);
            dragged_->setGraphicsEffect(hidden);
            controller_.moveBoardDrag(point, frames_);
            held_->follow(controller_.boardDrag().hand());
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        press_.reset();
        if (!dragged_)
            return false;
        dragged_->setGraphicsEffect(nullptr);
        // Cleared before the drag ends, so that a sync() run by endBoardDrag() treats this slot
        // like the others.
        dragged_ = nullptr;
        held_->drop();
        // The flag reaches only a layout that runs inside endBoardDrag(), and counts there only
        // once the controller no longer reports a drag.
        dropping_ = true;
        controller_.endBoardDrag();
        dropping_ = false;
        return true;
    default:
        return false;
    }
}

bool PedalBoardView::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->parentWidget() != this)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return handleMouse(widget, static_cast<QMouseEvent*>(event));
    case QEvent::ContextMenu: {
        const std::string id = slotId(widget);
        // Returning false lets the event take its normal course in category mode and on the
        // amplifier and cabinet.
        if (controller_.mode() != Mode::pedalboard || id.empty() || isStage(id))
            return false;
        showMenu(id, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// Both functions hold the identifier by value and ask the controller when called, so they follow
// the current order without being set again.
SlotMoves PedalBoardView::movesOf(const std::string& id)
{
    // Only the board moves entries; the category view shows no chain.
    return {[this, id](int step) {
                return controller_.mode() == Mode::pedalboard && controller_.movedOrder(id, step).has_value();
            },
            [this, id](int step) { controller_.moveEntry(id, step); }};
}

void PedalBoardView::showMenu(const std::string& id, QPoint globalPosition)
{
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu lives on the heap and deletes itself on closing; the
    // actions copy the identifier for the same reason.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [key, step] :
         {std::pair{"pedalwindow.chain.earlier", -1}, std::pair{"pedalwindow.chain.later", 1}}) {
        QAction* move = menu->addAction(localized(key));
        // A step that gives no new order, as reported by movedOrder(), is greyed out.
        move->setEnabled(controller_.movedOrder(id, step).has_value());
        connect(move, &QAction::triggered, this,
                [this, id, step = step] { controller_.moveEntry(id, step); });
    }
    menu->addSeparator();
    if (controller_.plugin(id)) {
        connect(menu->addAction(localized("plugins.tooltip.remove")), &QAction::triggered, this,
                [this, id] { controller_.removePlugin(id); });
    } else {
        const QString pedal = QString::fromStdString(id);
        connect(menu->addAction(localized("pedalwindow.board.remove")), &QAction::triggered, this,
                [this, pedal] { controller_.removePedal(pedal); });
    }
    menu->popup(globalPosition);
}

} // namespace qv
