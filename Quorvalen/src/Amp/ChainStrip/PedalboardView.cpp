/*
 * Keeps a row of tiles in step with the engine's chain and lets a drag reorder it. Engine signals
 * schedule one rebuild, which keeps, deletes or makes tiles and then has layoutTiles place them.
 * The event filter on the tiles turns press, move and release into beginDrag, moveDrag and
 * endDrag. During a drag liveOrder_ stands in for the engine's order, and the engine is written
 * once, at the end. slots_ holds where each tile belongs, and slides_ the animations still on
 * their way there.
 */
#include "Amp/ChainStrip/PedalboardView.h"

#include "Amp/ChainStrip/ChainStripOrder.h"
#include "Amp/ChainStrip/PedalTile.h"
#include "PedalWindow/HeldPedal.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Plugins/LoadedPluginChip.h"
#include "Plugins/PluginCatalogueSections.h"
#include "Plugins/PluginWindowController.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/ReadingOrder.h"
#include "Shell/Views/SettingsForm.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

namespace {

// The tiles slide aside while a drag reorders them, and settle when it ends.
constexpr Motion liveSlide{Motion::Kind::spring, 0.18, 0.86};
constexpr Motion dropSlide{Motion::Kind::spring, 0.18, 0.9};

constexpr int tileSpacing = 6;
constexpr int chevronWidth = 8;
// Tiles are placed 2 from the top and are 4 lower than this, which gives the 40 that PedalTile
// asks for.
constexpr int stripHeight = 44;

// The strip's row: tiles placed by the view, chevrons painted between the shown ones.
class StripContent : public QWidget {
public:
    using QWidget::QWidget;
    // Filled by layoutTiles, in this widget's coordinates; a change shows only after update().
    std::vector<QRect> chevrons;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QRect& box : chevrons)
            Symbols::paint(painter, "chevron.right", QRectF(box).center(), 9,
                           BrandColor::textTertiary().color(this), QFont::Bold);
    }
};

} // namespace

PedalboardView::PedalboardView(PedalboardEngine& engine, QWidget* parent) : QWidget(parent), engine_(engine)
{
    setAccessibleName(localized("a11y.pedalboard.section"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new SurfacePanel(10, CornerStyle::continuous);
    outer->addWidget(panel);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);

    titleRow_ = new QHBoxLayout;
    titleRow_->setSpacing(16);
    auto* title = new TokenLabel(localized("pedalboard.chain.title"),
                                 BrandType::textFont(BrandType::sectionTitle()), BrandColor::text());
    markAsHeader(*title);
    titleRow_->addWidget(title);
    titleRow_->addStretch(1);
    column->addLayout(titleRow_);

    column->addWidget(new BrandLineRule);

    empty_ = new TokenLabel(localized("pedalboard.chain.empty"),
                            BrandType::font(BrandType::caption().size, BrandWeight::medium),
                            BrandColor::textTertiary());
    column->addWidget(empty_);

    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(stripHeight);
    scroll_->setStyleSheet(QStringLiteral("background: transparent"));
    content_ = new StripContent;
    scroll_->setWidget(content_);
    // The viewport is watched for the pointer entering and leaving, which drives the quick help.
    scroll_->viewport()->installEventFilter(this);
    column->addWidget(scroll_);
    held_ = new HeldPedal(this);

    // Each of these changes can add, remove or reorder tiles. They go through scheduleRebuild,
    // while the constructor calls rebuild directly so that the strip is filled from the start.
    for (auto signal : {&PedalboardEngine::chainOrderChanged, &PedalboardEngine::loadedPluginsChanged,
                        &PedalboardEngine::effectsChanged})
        connect(&engine_, signal, this, &PedalboardView::scheduleRebuild);
    rebuild();
}

// The view deletes the previous accessory when a new one is set; null just removes it.
void PedalboardView::setHeaderAccessory(QWidget* accessory)
{
    delete accessory_.data();
    accessory_ = accessory;
    if (accessory) {
        titleRow_->addWidget(accessory);
        followLayoutOrder(*titleRow_->parentWidget());
    }
}

std::set<std::string> PedalboardView::switchedOn() const
{
    std::set<std::string> ids;
    for (const auto& pedal : PedalSpec::catalogue()) {
        const auto id = pedal.id().toStdString();
        if (engine_.isEffectEnabled(id))
            ids.insert(id);
    }
    return ids;
}

std::set<std::string> PedalboardView::loadedTokens() const
{
    std::set<std::string> tokens;
    for (const auto& plugin : engine_.loadedPlugins())
        tokens.insert(plugin.token());
    return tokens;
}

// While a drag runs, this is the order under the pointer; otherwise the engine's. Everything that
// lays out tiles reads it through here.
const PedalChain::Order& PedalboardView::order() const
{
    return liveOrder_ ? *liveOrder_ : engine_.chainOrder();
}

std::vector<std::string> PedalboardView::shownEntries() const
{
    return ChainStripOrder::shownEntries(order(), switchedOn(), loadedTokens());
}

QWidget* PedalboardView::tile(const std::string& entry) const
{
    const auto found = tiles_.find(entry);
    return found == tiles_.end() ? nullptr : found->second;
}

// Several signals in one turn of the event loop lead to a single rebuild. The delay also protects
// the tiles: a tile's own click can change the engine, and a rebuild run at once could delete that
// tile while its mouse handler is still on the stack. With this view as context, the timer does
// nothing once the view is gone.
void PedalboardView::scheduleRebuild()
{
    if (rebuildScheduled_)
        return;
    rebuildScheduled_ = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void PedalboardView::rebuild()
{
    rebuildScheduled_ = false;
    // This comes before shownEntries is read, so that order() gives the engine's chain again and
    // not the dragged one.
    if (dragging_)
        endDrag(false); // the chain changed under the drag: what was held is stale
    std::map<std::string, const LoadedPlugin*> plugins;
    for (const auto& plugin : engine_.loadedPlugins())
        plugins[plugin.token()] = &plugin;
    // Only tiles whose entry left the strip or whose face changed are made anew.
    const auto shown = shownEntries();
    std::map<std::string, std::string> faces;
    for (const auto& entry : shown) {
        const auto plugin = plugins.find(entry);
        // A face is the text that decides whether a tile can stay. For a plug-in it is name, maker
        // and bypass on three lines, so toggling bypass turns the final 0 into 1 and the chip is
        // made anew. A pedal's face is empty, so its tile stays as long as its entry is shown.
        faces[entry] = plugin == plugins.end()
                           ? std::string()
                           : plugin->second->name + '\n'
                                 + makerOf(*plugin->second, engine_.availablePlugins()).toStdString()
                                 + (plugin->second->bypass ? "\n1" : "\n0");
    }
    for (auto tile = tiles_.begin(); tile != tiles_.end();) {
        const auto face = faces.find(tile->first);
        if (face != faces.end() && face->second == faces_[tile->first]) {
            ++tile;
            continue;
        }
        // Any slide of this tile is the tile's child and goes with it; layoutTiles later clears
        // the empty pointer left in slides_.
        delete tile->second;
        faces_.erase(tile->first);
        tile = tiles_.erase(tile);
    }
    for (const auto& entry : shown) {
        if (!tiles_.count(entry)) {
            QWidget* made = makeTile(entry, plugins);
            made->installEventFilter(this);
            made->show();
            tiles_[entry] = made;
            faces_[entry] = faces[entry];
        }
        // Tiles that were kept get new actions too, since a change elsewhere in the chain can open
        // or close a step for them. The cast result is used unchecked, so every class made in
        // makeTile must derive from TileAccessibility.
        setMoveActions(*dynamic_cast<TileAccessibility*>(tiles_[entry]), entry);
    }
    // Assistive technology reads the strip in the order of its widgets: the chain's, not the
    // order in which the tiles were made.
    for (const auto& entry : shown)
        tiles_[entry]->raise();
    empty_->setVisible(tiles_.empty());
    scroll_->setVisible(!tiles_.empty());
    layoutTiles();
}

// An entry that is not a loaded plug-in must be a pedal of the catalogue. That holds for the
// entries rebuild passes, because switchedOn collects its ids from the catalogue, and so the
// result of find is used without a check.
QWidget* PedalboardView::makeTile(const std::string& entry,
                                  const std::map<std::string, const LoadedPlugin*>& plugins)
{
    if (const auto found = plugins.find(entry); found != plugins.end()) {
        const LoadedPlugin& plugin = *found->second;
        auto* chip =
            new LoadedPluginChip(QString::fromStdString(plugin.name),
                                 makerOf(plugin, engine_.availablePlugins()), plugin.bypass, content_);
        // The handlers outlive this rebuild, so they keep copies and not the plug-in pointer. The
        // copied bypass stays right because a change of bypass makes a new chip.
        const QUuid id = plugin.id;
        const bool bypass = plugin.bypass;
        connect(chip, &LoadedPluginChip::bypassToggled, this,
                [this, id, bypass] { engine_.setPluginBypass(id, !bypass); });
        connect(chip, &LoadedPluginChip::editorRequested, this, [id] {
            // Without a shared window controller the click does nothing.
            if (auto* windows = PluginWindowController::shared())
                windows->show(id);
        });
        return chip;
    }
    const auto* pedal = PedalSpec::find(QString::fromStdString(entry));
    auto* pedalTile = new PedalTile(*pedal, content_);
    connect(pedalTile, &PedalTile::switchOffRequested, this,
            [this, entry] { engine_.setEffectEnabled(entry, false); });
    connect(pedalTile, &PedalTile::pedalWindowRequested, this,
            [this, entry] { emit pedalWindowRequested(QString::fromStdString(entry)); });
    return pedalTile;
}

void PedalboardView::setMoveActions(TileAccessibility& tileAccess, const std::string& entry)
{
    // One place among the active entries of the chain, "@amp" and "@cab" included: a move across
    // the amplifier changes the sound though the strip looks the same.
    std::vector<TileAccessibility::Action> actions;
    for (const auto& [step, key] :
         {std::pair{-1, "pedalwindow.chain.earlier"}, std::pair{1, "pedalwindow.chain.later"}}) {
        // No action is offered in a direction in which the entry cannot move.
        if (!PedalChain::stepOrder(entry, step, switchedOn(), engine_.chainOrder()))
            continue;
        // The move is worked out again when it runs, from the chain as it is then.
        actions.push_back({localized(key), [this, entry, step] {
                               if (auto moved =
                                       PedalChain::stepOrder(entry, step, switchedOn(), engine_.chainOrder()))
                                   engine_.setChainOrder(*moved);
                           }});
    }
    tileAccess.setAccessibleActions(std::move(actions));
}

// Places the tiles from left to right and records each slot. With tiles 100 and 80 wide, the first
// covers 0 to 100, the chevron 106 to 114, and the second starts at 120; the row ends at 200.
// Without a slide the tiles jump to their places, except those already sliding there.
void PedalboardView::layoutTiles(std::optional<Motion> slide)
{
    auto* content = static_cast<StripContent*>(content_);
    content->chevrons.clear();
    slots_.clear();
    int x = 0;
    bool first = true;
    for (const auto& entry : shownEntries()) {
        QWidget* widget = tile(entry);
        // The entries come from the engine as it is now, while tiles are made in a delayed
        // rebuild, so an entry can be here before its tile is.
        if (!widget)
            continue;
        if (!first) {
            x += tileSpacing;
            content->chevrons.emplace_back(x, 2, chevronWidth, stripHeight - 4);
            x += chevronWidth + tileSpacing;
        }
        first = false;
        const QSize size = widget->sizeHint();
        const QRect slot(x, 2, size.width(), stripHeight - 4);
        slots_[entry] = slot;
        placeTile(entry, *widget, slot, slide);
        x += size.width();
    }
    // Animations delete themselves when they stop, which leaves null pointers; placeTile also adds
    // one for each tile it moves without a slide.
    for (auto moving = slides_.begin(); moving != slides_.end();)
        moving = moving->second ? std::next(moving) : slides_.erase(moving);
    content->resize(std::max(x, 1), stripHeight);
    // Resizing to the same size repaints nothing, though the chevrons may have moved.
    content->update();
}

// Moves one tile to its slot, sliding only if a motion is given, animations are enabled and the
// tile is visible and somewhere else.
void PedalboardView::placeTile(const std::string& entry, QWidget& widget, const QRect& slot,
                               const std::optional<Motion>& slide)
{
    QPointer<QPropertyAnimation>& moving = slides_[entry];
    // This keeps the slide after a drop alive: the rebuild that follows the new order lays out
    // without a motion, and without this test it would stop the slide and make the tile jump.
    if (moving && moving->endValue().toPoint() == slot.topLeft() && moving->targetObject() == &widget) {
        widget.resize(slot.size());
        return; // already sliding there
    }
    // Stopping leaves the tile where it is, and a new slide starts from that spot.
    if (moving)
        moving->stop();
    const bool slides =
        slide && BrandMotion::animationsEnabled() && widget.isVisible() && widget.pos() != slot.topLeft();
    if (!slides) {
        widget.setGeometry(slot);
        return;
    }
    widget.resize(slot.size());
    // The tile is the animation's parent, so deleting a tile in mid-slide ends the animation too.
    auto* animation = new QPropertyAnimation(&widget, "pos", &widget);
    animation->setDuration(slide->durationMs());
    animation->setEasingCurve(slide->easing());
    animation->setStartValue(widget.pos());
    animation->setEndValue(slot.topLeft());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    moving = animation;
}

// Watches the tiles without taking their clicks: events pass through to the tile until a drag has
// begun, and from then on moves and the release stop here.
bool PedalboardView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport()) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            QuickHelp::shared().hoverChanged(event->type() == QEvent::Enter,
                                             QStringLiteral("guide.amp.pedals.strip"));
        return false;
    }
    const auto entry =
        std::find_if(tiles_.begin(), tiles_.end(), [&](const auto& pair) { return pair.second == watched; });
    if (entry == tiles_.end())
        return false;
    auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            // Only notes where the press began; the tile still gets it, since it may turn out to
            // be a plain click.
            pressed_ = entry->first;
            pressGlobal_ = mouse->globalPosition().toPoint();
        }
        return false;
    case QEvent::MouseMove:
        if (!(mouse->buttons() & Qt::LeftButton) || pressed_ != entry->first)
            return false;
        if (!dragging_) {
            const QPointF moved = mouse->globalPosition() - QPointF(pressGlobal_);
            // The distance is measured in a straight line from the press, so small jitters in any
            // direction still count as a click.
            if (std::hypot(moved.x(), moved.y()) < dragThreshold)
                return false;
            beginDrag(entry->first, *entry->second);
        }
        moveDrag(mouse->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        pressed_.reset();
        if (!dragging_)
            return false; // a press that did not move presses the tile's own buttons
        // Returning true keeps the release from the tile; otherwise dropping it would also switch
        // the pedal off or open its window.
        endDrag(true);
        return true;
    default:
        return false;
    }
}

void PedalboardView::beginDrag(const std::string& entry, QWidget& tileWidget)
{
    // Taken from the point of the press, not from where the pointer is once the threshold is
    // passed, so the tile does not shift under the pointer.
    grab_ = tileWidget.mapFromGlobal(pressGlobal_);
    dragging_ = entry;
    liveOrder_ = engine_.chainOrder();
    // Comes before the tile is made transparent below, so carry is given the tile in its normal
    // look.
    held_->carry(&tileWidget);
    // Its place stays open in the row; the tile stays shown so that it keeps the pointer.
    auto* invisible = new QGraphicsOpacityEffect(&tileWidget);
    invisible->setOpacity(0.0);
    // The tile owns the effect, and endDrag deletes it by setting none.
    tileWidget.setGraphicsEffect(invisible);
}

void PedalboardView::moveDrag(QPoint global)
{
    held_->follow({QPointF(mapFromGlobal(global)), QSizeF(grab_.x(), grab_.y())});
    QWidget* dragged = tile(*dragging_);
    if (!dragged)
        return;
    // The tiles' places in the row, not where a sliding tile happens to be.
    std::map<std::string, PedalChain::SlotFrame> frames;
    for (const auto& [entry, frame] : slots_)
        frames[entry] = {double(frame.x()), double(frame.y()), double(frame.width()), double(frame.height())};
    // Where the carried tile would lie in the row: with the pointer at (130, 22), a grab of (10,
    // 20) and a tile of 100 by 40, the corner is (120, 2) and the centre (170, 22). The centre,
    // not the pointer, decides the new place.
    const QPointF corner = content_->mapFromGlobal(global) - grab_;
    const QPointF centre = corner + QPointF(dragged->width() / 2.0, dragged->height() / 2.0);
    // Starts from the order of the previous move, so the changes of one drag build on each other.
    // The row is laid out again only when the order differs.
    auto next = PedalChain::dragOrder(*dragging_, frames, switchedOn(), *liveOrder_, centre.x(), centre.y());
    if (next != *liveOrder_) {
        liveOrder_ = std::move(next);
        layoutTiles(liveSlide);
    }
}

// Ends the drag and, with commit, hands the new order to the engine. Without it the tiles go back
// to the engine's order.
void PedalboardView::endDrag(bool commit)
{
    // Copied first, because liveOrder_ is cleared below. The drag state has to be gone before
    // setChainOrder, so that whatever reacts to the new chain finds no drag running and order()
    // reads the engine.
    const auto committed = commit ? liveOrder_ : std::nullopt;
    if (QWidget* dragged = dragging_ ? tile(*dragging_) : nullptr)
        dragged->setGraphicsEffect(nullptr);
    dragging_.reset();
    liveOrder_.reset();
    held_->drop();
    // A tile dropped back in its old place writes nothing to the engine.
    if (committed && *committed != engine_.chainOrder())
        engine_.setChainOrder(*committed); // publishes, and the strip follows the kept order
    layoutTiles(dropSlide);
}

} // namespace qv
