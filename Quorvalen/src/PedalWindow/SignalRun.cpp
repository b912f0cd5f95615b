/*
 * Owns the laid-out items and turns presses, drags, steps and menu choices into calls on the
 * controller. A left press is only remembered; movement past a small threshold starts a drag, and
 * a release without one counts as a click. During a drag the order shown is the drag's live order,
 * and the controller gets a new order only on release. Whatever changes the shown order or its
 * widths must be followed by sync, which rebuilds the items and has the strip slide from the old
 * ones. Drag positions are in viewport coordinates, item frames in the strip's, and contentOrigin
 * links the two.
 */
#include "PedalWindow/SignalRun.h"

#include "PedalWindow/HeldPedal.h"
#include "PedalWindow/PedalWindowController.h"
#include "PedalWindow/ReorderSlides.h"
#include "PedalWindow/RunStrip.h"
#include "Pedalboard/LoadedPlugin.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr double runDragThreshold = 3;
constexpr double edgeZone = 36;
// Each step of the edge scroll.
constexpr Motion edgeScroll{Motion::Kind::linear, 0.12};

std::set<std::string> catalogueIds()
{
    std::set<std::string> ids;
    for (const PedalSpec& spec : PedalSpec::catalogue())
        ids.insert(spec.id().toStdString());
    return ids;
}

// A picture of one chip, carried while it is dragged.
class ChipPicture : public QWidget {
public:
    // Takes its size from the chip and keeps a copy of the item, since the run's own items are
    // replaced during the drag. The strip is only referenced and has to outlive the picture.
    ChipPicture(const RunStrip& strip, const RunItem& item) : strip_(strip), item_(item)
    {
        resize(item.frame.size().toSize());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        RunItem placed = item_;
        placed.frame.moveTopLeft(QPointF(0, 0));
        strip_.paintItem(painter, placed);
    }

private:
    const RunStrip& strip_;
    RunItem item_;
};

} // namespace

SignalRun::SignalRun(PedalWindowController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller), scroll_(new QScrollArea(this)), strip_(nullptr),
      held_(nullptr), classic_(new QPushButton(localized("pedalwindow.chain.classic"), this)),
      scrollTimer_(new QTimer(this)), edgeScroll_(nullptr)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    auto* title = new TokenLabel(BrandType::styledText(BrandType::label(), localized("pedalwindow.chain")),
                                 BrandType::textFont(BrandType::label()), BrandColor::textTertiary(), this);
    title->setAccessibleName(localized("pedalwindow.chain"));
    header->addWidget(title);
    header->addStretch();
    classic_->setFlat(true);
    classic_->setCursor(Qt::PointingHandCursor);
    classic_->setFont(BrandType::font(BrandType::caption().size, BrandWeight::semibold));
    classic_->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; }")
                                .arg(BrandColor::accent().color(this).name()));
    reportQuickHelpHover(classic_, "guide.amp.pedals.classic");
    connect(classic_, &QAbstractButton::clicked, this, [this] { controller_.restoreClassicOrder(); });
    header->addWidget(classic_);
    column->addLayout(header);

    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(40);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The strip stores a reference to this half-built object, which is fine as long as its
    // constructor doesn't use it. The items are filled in by sync at the end, once all the widgets
    // exist.
    strip_ = new RunStrip(*this, controller_, scroll_);
    scroll_->setWidget(strip_);
    strip_->setAutoFillBackground(false);
    // Placed on the viewport rather than the strip, so the held chip doesn't scroll away with the
    // content.
    held_ = new HeldPedal(scroll_->viewport());
    column->addWidget(scroll_);
    followLayoutOrder(*this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    reportQuickHelpHover(this, "guide.amp.pedals.order");

    scrollTimer_->setInterval(125);
    connect(scrollTimer_, &QTimer::timeout, this, &SignalRun::scrollStep);
    edgeScroll_ = new QPropertyAnimation(scroll_->horizontalScrollBar(), "value", this);
    edgeScroll_->setDuration(edgeScroll.durationMs());
    edgeScroll_->setEasingCurve(edgeScroll.easing());
    // Qt emits finished only when the animation reaches its end, not when stop cuts it short.
    connect(edgeScroll_, &QAbstractAnimation::finished, this, &SignalRun::followScrolledContent);
    sync();
}

PedalChain::Order SignalRun::shownOrder() const
{
    return drag_.liveOrder().value_or(controller_.currentOrder());
}

QAbstractButton* SignalRun::classicButton() const
{
    return classic_;
}

bool SignalRun::showsClassicButton() const
{
    // Asks whether the button was hidden explicitly, so the answer is right even before the window
    // is on screen.
    return !classic_->isHidden();
}

void SignalRun::sync()
{
    // The old items stay alive here until the strip has compared them with the new ones. Pointers
    // taken from the list earlier dangle once this returns.
    const std::vector<RunItem> before = std::move(items_);
    items_ = layoutRun(
        shownOrder(),
        [this](const std::string& id) -> std::optional<QString> {
            if (const LoadedPlugin* plugin = controller_.plugin(id))
                return QString::fromStdString(plugin->name);
            return std::nullopt;
        },
        [this](const std::string& id) { return controller_.isOn(QString::fromStdString(id)); });
    const double width = items_.empty() ? 0 : items_.back().frame.right();
    strip_->setFixedSize(int(std::ceil(width)), 40);
    // Compares the controller's order, not the live one, so the button doesn't come and go during
    // a drag.
    classic_->setVisible(controller_.currentOrder() != PedalChain::defaultOrderList());
    strip_->slideFrom(before, slide_);
    strip_->update();
}

// The motion holds for this one layout. Resetting it makes later plain calls place the pieces at
// once.
void SignalRun::sync(const Motion& slide)
{
    slide_ = slide;
    sync();
    slide_.reset();
}

// Does nothing for the amplifier, the cabinet or an identifier that is no longer in the run.
void SignalRun::press(const std::string& id)
{
    const auto found = std::ranges::find_if(items_, [&](const RunItem& item) { return item.id == id; });
    if (found == items_.end())
        return;
    if (found->kind == RunItem::Kind::pedal)
        controller_.select(QString::fromStdString(id));
    else if (found->kind == RunItem::Kind::plugin)
        controller_.showPluginEditor(id);
}

void SignalRun::step(const std::string& id, int step)
{
    if (const std::optional<PedalChain::Order> order = steppedOrder(id, step))
        controller_.applyOrder(*order);
}

// Works the new order out without applying it. The menu and the accessible actions use it to learn
// whether a move is possible, and none means it isn't.
std::optional<PedalChain::Order> SignalRun::steppedOrder(const std::string& id, int step) const
{
    const PedalChain::Order& order = controller_.currentOrder();
    return PedalChain::stepOrder(id, step, std::set<std::string>(order.begin(), order.end()), order);
}

// Tests the laid-out frames, not the sliding ones. It can return "IN" or "OUT", so callers check
// the kind or rely on press to ignore them.
const RunItem* SignalRun::itemAt(QPointF point) const
{
    for (const RunItem& item : items_)
        if (item.kind != RunItem::Kind::cable && item.frame.contains(point))
            return &item;
    return nullptr;
}

// Cables have no identifier to be keyed by and are left out; "IN" and "OUT" are included.
ChainDrag::Frames SignalRun::frames() const
{
    ChainDrag::Frames result;
    for (const RunItem& item : items_)
        if (!item.id.empty())
            result[item.id] = item.frame;
    return result;
}

// The strip's position in the viewport, negative once scrolled: after scrolling by 50 it is -50,
// and strip point 80 lies at viewport point 30.
QPointF SignalRun::contentOrigin() const
{
    return strip_->pos();
}

QPointF SignalRun::viewportPoint(QPointF stripPoint) const
{
    return stripPoint + contentOrigin();
}

void SignalRun::pressed(QPointF point)
{
    const RunItem* item = itemAt(point);
    // Kept in viewport coordinates, so the distance to later positions measures the hand's
    // movement and not any scrolling.
    if (item)
        press_ = std::pair{item->id, viewportPoint(point)};
    else
        press_.reset();
}

void SignalRun::moved(QPointF point)
{
    const QPointF location = viewportPoint(point);
    if (drag_.dragging()) {
        // Lays out again only when the move reports a change, while the held chip follows the
        // pointer on each event.
        if (drag_.move(location, frames(), catalogueIds(), contentOrigin()))
            sync(reorderLiveSlide);
        held_->follow(drag_.hand());
        return;
    }
    // Moving from (10, 10) to (12, 12) is about 2.8 and still a click; reaching (13, 10) is
    // exactly 3 and starts the drag. Moves without a remembered press end here too.
    if (!press_ || QLineF(press_->second, location).length() < runDragThreshold)
        return;
    const auto found = std::find_if(items_.begin(), items_.end(), [this](const RunItem& candidate) {
        return candidate.id == press_->first;
    });
    if (found == items_.end()
        || (found->kind != RunItem::Kind::pedal && found->kind != RunItem::Kind::plugin))
        return;
    // A copy: selecting the pedal lays the run out again.
    const RunItem item = *found;
    // Begins from the point of the press, with the frames as they were before the selection lays
    // the run out again. If the drag can't begin, nothing has been changed.
    if (!drag_.begin(item.id, press_->second, frames(), controller_.currentOrder(), contentOrigin()))
        return;
    if (item.kind == RunItem::Kind::pedal)
        controller_.select(QString::fromStdString(item.id));
    // The picture is a local that goes when this method returns, so the held chip can't rely on it
    // afterwards.
    ChipPicture picture(*strip_, item);
    held_->carry(&picture);
    scrollTimer_->start();
    // The drag began at the press point, so this first move makes up the distance covered before
    // the threshold.
    drag_.move(location, frames(), catalogueIds(), contentOrigin());
    held_->follow(drag_.hand());
    sync(reorderLiveSlide);
}

void SignalRun::released(QPointF point)
{
    // Clears the press on every path, so a later move can't start a drag from an old one.
    const std::optional<std::pair<std::string, QPointF>> press = std::exchange(press_, std::nullopt);
    if (drag_.dragging()) {
        // Both stop before the drag finishes, so no further edge scroll moves the content under
        // the drop.
        scrollTimer_->stop();
        edgeScroll_->stop();
        held_->drop();
        const std::optional<PedalChain::Order> order = drag_.finish(controller_.currentOrder());
        if (order)
            controller_.applyOrder(*order);
        // Runs even if the drag gave no new order, so that pieces moved aside slide to where the
        // shown order now puts them.
        sync(reorderDropSlide);
        return;
    }
    const RunItem* item = itemAt(point);
    // A click counts only if it ends on the item it started on.
    if (press && item && item->id == press->first)
        this->press(item->id);
}

void SignalRun::menuRequested(QPointF point, QPoint globalPosition)
{
    const RunItem* found = itemAt(point);
    if (!found || (found->kind != RunItem::Kind::pedal && found->kind != RunItem::Kind::plugin))
        return;
    // The menu outlives this call and the item pointer may not, so its actions capture a copy of
    // the identifier.
    const std::string id = found->id;
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto& [key, step] :
         {std::pair{"pedalwindow.chain.earlier", -1}, std::pair{"pedalwindow.chain.later", 1}}) {
        QAction* move = menu->addAction(localized(key));
        move->setEnabled(steppedOrder(id, step).has_value());
        connect(move, &QAction::triggered, this, [this, id, step] { this->step(id, step); });
    }
    menu->popup(globalPosition);
}

void SignalRun::followScrolledContent()
{
    // The content moved under the pointer.
    if (drag_.dragging() && drag_.refresh(frames(), catalogueIds(), contentOrigin()))
        sync(reorderLiveSlide);
}

// While the hand is within 36 of a side, each timer tick scrolls by one item, bringing an item's
// left edge to the viewport's. In a viewport 400 wide that means x below 36 or above 364.
void SignalRun::scrollStep()
{
    if (!drag_.dragging())
        return;
    const double x = drag_.hand().location.x();
    const double width = scroll_->viewport()->width();
    const double originX = contentOrigin().x();
    std::optional<double> target;
    if (x > width - edgeZone) {
        for (const RunItem& item : items_)
            if (!item.id.empty() && item.frame.left() > 1 - originX) {
                target = item.frame.left();
                break;
            }
    } else if (x < edgeZone) {
        for (const RunItem& item : items_)
            if (!item.id.empty() && item.frame.left() < -1 - originX)
                target = item.frame.left();
    }
    if (!target)
        return;
    const int value = int(std::round(*target));
    edgeScroll_->stop();
    if (!BrandMotion::animationsEnabled()) {
        scroll_->horizontalScrollBar()->setValue(value);
        // Without an animation no finished signal comes, so the drag is told about the scrolled
        // content directly.
        return followScrolledContent();
    }
    edgeScroll_->setStartValue(scroll_->horizontalScrollBar()->value());
    edgeScroll_->setEndValue(value);
    edgeScroll_->start();
}

} // namespace qv
