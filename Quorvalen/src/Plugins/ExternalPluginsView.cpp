#include "Plugins/ExternalPluginsView.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Plugins/CatalogueRow.h"
#include "Plugins/PluginCatalogueSections.h"
#include "Plugins/PluginHelpLink.h"
#include "Plugins/PluginSymbols.h"
#include "Plugins/PluginThumbnailStore.h"
#include "Plugins/PluginWindowController.h"
#include "Plugins/RackModule.h"
#include "Shell/Help/QuickHelp.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/SettingsForm.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

// Reports the pointer entering and leaving a widget to the quick help.
class HoverTopic : public QObject {
public:
    HoverTopic(QWidget& widget, const char* topic) : QObject(&widget), topic_(QString::fromLatin1(topic))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            QuickHelp::shared().hoverChanged(event->type() == QEvent::Enter, topic_);
        return false;
    }

private:
    QString topic_;
};

// The labels take their token's colour again whenever the appearance changes.
QLabel* label(const QString& text, const QFont& font, const BrandColor& colour)
{
    return new TokenLabel(text, font, colour);
}

// What a catalogue row shows of its plug-in, and what it loads.
std::string catalogueKey(const PluginDescription& plugin)
{
    return plugin.uri + '\n' + plugin.name + '\n' + plugin.maker;
}

void clear(QLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

ExternalPluginsView::ExternalPluginsView(PedalboardEngine& engine, QWidget* parent)
    : ExternalPluginsView(engine, PluginThumbnailStore::shared(), PluginWindowController::shared(), parent)
{
}

ExternalPluginsView::ExternalPluginsView(PedalboardEngine& engine, PluginThumbnailStore& thumbnails,
                                         PluginWindowController* windows, QWidget* parent)
    : QWidget(parent), engine_(engine), thumbnails_(thumbnails), windows_(windows),
      loads_(
          [&engine](const std::string& uri, std::function<void(bool)> completion) {
              engine.loadPlugin(uri, std::move(completion));
          },
          [&engine] { return engine.isRunning(); }, [&engine] { return engine.lastLoadRefusal(); })
{
    registerPluginSymbols();
    setMinimumHeight(400);
    setAccessibleName(localized("a11y.plugins.section"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(26, 26, 26, 26);
    column->setSpacing(18);
    column->addWidget(makeHeader());
    auto* body = new QHBoxLayout;
    body->setSpacing(22);
    auto* rackScroll = new QScrollArea;
    rackScroll->setWidgetResizable(true);
    rackScroll->setFrameShape(QFrame::NoFrame);
    rackScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rackScroll->setStyleSheet(QStringLiteral("background: transparent"));
    auto* rackArea = new RackArea;
    rack_ = new QVBoxLayout(rackArea);
    rack_->setContentsMargins(26, 14, 26, 14);
    rack_->setSpacing(6);
    rackScroll->setWidget(rackArea);
    body->addWidget(rackScroll, 1);
    body->addWidget(makeCatalogue());
    column->addLayout(body, 1);

    for (auto signal : {&PedalboardEngine::loadedPluginsChanged, &PedalboardEngine::availablePluginsChanged,
                        &PedalboardEngine::chainOrderChanged})
        connect(&engine_, signal, this, &ExternalPluginsView::scheduleRebuild);
    connect(&engine_, &PedalboardEngine::runningChanged, this, &ExternalPluginsView::scheduleRebuild);
    connect(&engine_, &PedalboardEngine::pluginListingChanged, this, &ExternalPluginsView::showListing);
    connect(&thumbnails_, &PluginThumbnailStore::imagesChanged, this, &ExternalPluginsView::scheduleRebuild);
    connect(&loads_, &PluginLoadController::changed, this, [this] {
        scheduleRebuild();
        if (loads_.failure())
            showLoadFailure(*this, loads_);
    });
    rebuild();
}

QWidget* ExternalPluginsView::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    // One heading that reads the title and the counts together.
    titles_ = new QWidget;
    markAsHeader(*titles_);
    auto* titles = new QVBoxLayout(titles_);
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(2);
    QLabel* title =
        label(localized("plugins.rack.title"), BrandType::font(22, BrandWeight::bold), BrandColor::text());
    markAsDecorative(*title);
    titles->addWidget(title);
    counts_ = label({}, BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                    BrandColor::textSecondary());
    markAsDecorative(*counts_);
    titles->addWidget(counts_);
    row->addWidget(titles_);
    row->addStretch(1);
    // Secondary, not tertiary: the header sits on the raised page of the window.
    auto* hint = label(localized("plugins.rack.placeHint"), BrandType::textFont(BrandType::caption()),
                       BrandColor::textSecondary());
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    hint->setWordWrap(true);
    new HoverTopic(*hint, "guide.amp.plugins.chain");
    row->addWidget(hint, 0, Qt::AlignBottom);
    return header;
}

QWidget* ExternalPluginsView::makeCatalogue()
{
    auto* panel = new SurfacePanel(10, CornerStyle::continuous);
    panel->setFixedWidth(300);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* titleRow = new QWidget;
    auto* title = new QHBoxLayout(titleRow);
    title->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = label(BrandType::styledText(BrandType::label(), localized("plugins.catalogue")),
                            BrandType::textFont(BrandType::label()), BrandColor::textTertiary());
    markAsHeader(*heading);
    heading->setAccessibleName(localized("plugins.catalogue"));
    title->addWidget(heading);
    title->addStretch(1);
    auto* rescan = new BrandIconButton("arrow.clockwise", localized("plugins.tooltip.rescan"));
    rescan->setToolTip(localized("plugins.tooltip.rescan"));
    rescan->setAccessibleDescription(localized("a11y.plugins.rescan.hint"));
    connect(rescan, &QAbstractButton::clicked, &engine_, &PedalboardEngine::refreshAvailablePlugins);
    title->addWidget(rescan);
    new HoverTopic(*titleRow, "guide.amp.plugins.catalog");
    column->addWidget(titleRow);

    search_ =
        new BrandSearchField(localized("plugins.search.placeholder"), localized("a11y.plugins.search.clear"));
    search_->setAccessibleName(localized("a11y.plugins.search.label"));
    connect(search_, &BrandSearchField::textChanged, this, &ExternalPluginsView::scheduleRebuild);
    new HoverTopic(*search_, "guide.amp.plugins.catalog");
    column->addWidget(search_);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(200);
    scroll->setStyleSheet(QStringLiteral("background: transparent"));
    auto* list = new QWidget;
    list_ = new QVBoxLayout(list);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(12);
    scroll->setWidget(list);
    new HoverTopic(*scroll, "guide.amp.plugins.catalog");
    column->addWidget(scroll, 1);

    detected_ = label({}, BrandType::font(BrandType::caption()), BrandColor::textTertiary());
    column->addWidget(detected_);
    auto* help = new PluginHelpLink;
    new HoverTopic(*help, "guide.amp.plugins.license");
    column->addWidget(help);
    return panel;
}

void ExternalPluginsView::showListing()
{
    if (const auto& listing = engine_.pluginListing())
        detected_->setText(localizedFormat("plugins.listing.progress",
                                           {std::int64_t{listing->first}, std::int64_t{listing->second}}));
    else if (!engine_.arePluginsListed())
        detected_->setText(localized("plugins.listing.started"));
    else
        detected_->setText(QString::fromStdString(localizedCount(
            "plugins.detected", static_cast<std::int64_t>(engine_.availablePlugins().size()))));
}

void ExternalPluginsView::scheduleRebuild()
{
    // Several publications in a row (a load changes the list and the order) give one rebuild.
    if (rebuildScheduled_)
        return;
    rebuildScheduled_ = true;
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void ExternalPluginsView::rebuild()
{
    rebuildScheduled_ = false;
    const auto [active, total] = rackCounts(engine_.loadedPlugins());
    // The active count decides the form: "1 actif sur 3".
    counts_->setText(QString::fromStdString(
        localizedCount("plugins.rack.count", std::int64_t{active}, {std::int64_t{total}})));
    titles_->setAccessibleName(localized("plugins.rack.title") + QStringLiteral(", ") + counts_->text());
    showListing();
    rebuildRack();
    rebuildList();
}

std::vector<RackModule*> ExternalPluginsView::rackModules() const
{
    std::vector<RackModule*> shown;
    for (const auto& plugin : engine_.loadedPlugins())
        if (const auto found = modules_.find(plugin.id); found != modules_.end())
            shown.push_back(found->second);
    return shown;
}

void ExternalPluginsView::rebuildRack()
{
    const auto& loaded = engine_.loadedPlugins();
    const int count = static_cast<int>(loaded.size());
    // Modules of plug-ins still loaded are kept and told their new state; the layout takes them
    // out and back in chain order.
    std::map<QUuid, RackModule*> kept;
    for (int position = 0; position < count; ++position) {
        const LoadedPlugin& plugin = loaded[static_cast<std::size_t>(position)];
        const auto moves = rackMoves(position, count);
        RackModuleState state{position + 1,
                              QString::fromStdString(plugin.name),
                              makerOf(plugin, engine_.availablePlugins()),
                              plugin.bypass,
                              thumbnails_.image(componentCodes(plugin, engine_.availablePlugins())),
                              moves.up.has_value(),
                              moves.down.has_value()};
        RackModule* module = nullptr;
        if (const auto found = modules_.find(plugin.id); found != modules_.end()) {
            module = found->second;
            module->setState(std::move(state));
            rack_->removeWidget(module);
            modules_.erase(found);
        } else {
            module = makeModule(plugin.id, std::move(state));
        }
        rack_->insertWidget(position, module);
        kept[plugin.id] = module;
    }
    for (const auto& [id, module] : modules_)
        delete module;
    modules_ = std::move(kept);
    if (!blank_) {
        blank_ = new RackBlank(loaded.empty());
        rack_->addWidget(blank_);
        rack_->addStretch(1);
    }
    blank_->setEmpty(loaded.empty());
    // Assistive technology reads the rack in the order of its widgets: the chain's, then the
    // panel under the last module.
    for (const LoadedPlugin& plugin : loaded)
        modules_.at(plugin.id)->raise();
    blank_->raise();
}

RackModule* ExternalPluginsView::makeModule(const QUuid& id, RackModuleState state)
{
    auto* module = new RackModule(std::move(state));
    // The actions look the plug-in up when they run: the module outlives changes of its state.
    connect(module, &RackModule::bypassToggled, this, [this, id] {
        for (const auto& plugin : engine_.loadedPlugins())
            if (plugin.id == id)
                engine_.setPluginBypass(id, !plugin.bypass);
    });
    connect(module, &RackModule::editorRequested, this, [this, id] {
        if (windows_)
            windows_->show(id);
    });
    connect(module, &RackModule::moveUpRequested, this, [this, id] { moveModule(id, -1); });
    connect(module, &RackModule::moveDownRequested, this, [this, id] { moveModule(id, 1); });
    connect(module, &RackModule::removeRequested, this, [this, id] {
        if (windows_)
            windows_->closeWindow(id);
        engine_.unloadPlugin(id);
    });
    new HoverTopic(*module, "guide.amp.plugins.module");
    return module;
}

void ExternalPluginsView::moveModule(const QUuid& id, int step)
{
    const auto& loaded = engine_.loadedPlugins();
    const auto found = std::find_if(loaded.begin(), loaded.end(),
                                    [&](const LoadedPlugin& plugin) { return plugin.id == id; });
    if (found == loaded.end())
        return;
    const auto moves = rackMoves(static_cast<int>(found - loaded.begin()), static_cast<int>(loaded.size()));
    if (const auto& move = step < 0 ? moves.up : moves.down)
        engine_.moveLoadedPlugin(move->first, move->second);
}

void ExternalPluginsView::rebuildList()
{
    const auto sections = catalogueSections(engine_.availablePlugins());
    std::vector<std::string> keys;
    for (const auto& section : sections)
        for (const auto& plugin : section.plugins)
            keys.push_back(catalogueKey(plugin));
    if (keys != listedKeys_) {
        remakeList(sections);
        listedKeys_ = std::move(keys);
    }
    // The rows follow the chain and the loads; the search only shows and hides them.
    const auto& loaded = engine_.loadedPlugins();
    const QString search = search_->text();
    for (const Block& block : blocks_) {
        bool anyShown = false;
        for (const auto& [plugin, row] : block.rows) {
            row->setStatus(isInChain(plugin, loaded), loads_.isLoading());
            const bool shown = matchesSearch(plugin, search);
            row->setVisible(shown);
            anyShown = anyShown || shown;
        }
        block.widget->setVisible(anyShown);
    }
}

void ExternalPluginsView::remakeList(const std::vector<CatalogueSection>& sections)
{
    std::map<std::string, CatalogueRow*> earlier;
    for (const Block& block : blocks_)
        for (const auto& [plugin, row] : block.rows)
            earlier[catalogueKey(plugin)] = row;
    std::vector<Block> blocks;
    for (const auto& section : sections) {
        auto* widget = new QWidget;
        auto* rows = new QVBoxLayout(widget);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        QLabel* maker = label(section.maker, BrandType::font(BrandType::caption().size, BrandWeight::bold),
                              BrandColor::music());
        // An LV2 plug-in may name no maker: its section then has no empty header.
        maker->setVisible(!section.maker.isEmpty());
        rows->addWidget(maker);
        Block block{widget, {}};
        for (const auto& plugin : section.plugins) {
            CatalogueRow* row = nullptr;
            if (const auto found = earlier.find(catalogueKey(plugin)); found != earlier.end()) {
                row = found->second;
                row->setParent(nullptr); // out of its old block, which goes below
                earlier.erase(found);
            } else {
                const auto name = QString::fromStdString(plugin.name);
                row = new CatalogueRow(name, section.maker, false, false);
                connect(row, &CatalogueRow::loadRequested, this,
                        [this, uri = plugin.uri, name] { loads_.load(uri, name); });
            }
            rows->addWidget(row);
            block.rows.emplace_back(plugin, row);
        }
        blocks.push_back(std::move(block));
    }
    clear(*list_); // what is left of the old blocks is of plug-ins no longer listed
    blocks_ = std::move(blocks);
    for (const Block& block : blocks_)
        list_->addWidget(block.widget);
    list_->addStretch(1);
}

void ExternalPluginsView::paintEvent(QPaintEvent*)
{
    // The case backdrop of the plug-in screens.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::pageRaised().color(this));
    painter.drawPath(continuousRoundedRect(rect(), 12));
}

} // namespace qv
