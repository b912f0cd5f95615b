#include "Plugins/ExternalPluginsView.h"

#include "Help/QuickHelp.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Plugins/CatalogueRow.h"
#include "Plugins/PluginCatalogueSections.h"
#include "Plugins/PluginHelpLink.h"
#include "Plugins/PluginSymbols.h"
#include "Plugins/PluginThumbnailStore.h"
#include "Plugins/PluginWindowController.h"
#include "Plugins/RackModule.h"
#include "Settings/SettingsForm.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSearchField.h"
#include "QuorvalenDesign/BrandType.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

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
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(
        label(localized("plugins.rack.title"), BrandType::font(22, BrandWeight::bold), BrandColor::text()));
    counts_ = label({}, BrandType::font(BrandType::caption().size, BrandWeight::semibold),
                    BrandColor::textSecondary());
    titles->addWidget(counts_);
    row->addLayout(titles);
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
    auto* panel = new SurfacePanel(10);
    panel->setFixedWidth(300);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);

    auto* titleRow = new QWidget;
    auto* title = new QHBoxLayout(titleRow);
    title->setContentsMargins(0, 0, 0, 0);
    title->addWidget(label(BrandType::styledText(BrandType::label(), localized("plugins.catalogue")),
                           BrandType::textFont(BrandType::label()), BrandColor::textTertiary()));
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
        detected_->setText(localizedFormat("plugins.detected",
                                           {static_cast<std::int64_t>(engine_.availablePlugins().size())}));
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
    counts_->setText(localizedFormat("plugins.rack.count", {std::int64_t{active}, std::int64_t{total}}));
    showListing();
    rebuildRack();
    rebuildList();
}

void ExternalPluginsView::rebuildRack()
{
    clear(*rack_);
    const auto& loaded = engine_.loadedPlugins();
    const int count = static_cast<int>(loaded.size());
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
        auto* module = new RackModule(std::move(state));
        const QUuid id = plugin.id;
        const bool bypass = plugin.bypass;
        connect(module, &RackModule::bypassToggled, this,
                [this, id, bypass] { engine_.setPluginBypass(id, !bypass); });
        connect(module, &RackModule::editorRequested, this, [this, id] {
            if (windows_)
                windows_->show(id);
        });
        if (moves.up)
            connect(module, &RackModule::moveUpRequested, this,
                    [this, move = *moves.up] { engine_.moveLoadedPlugin(move.first, move.second); });
        if (moves.down)
            connect(module, &RackModule::moveDownRequested, this,
                    [this, move = *moves.down] { engine_.moveLoadedPlugin(move.first, move.second); });
        connect(module, &RackModule::removeRequested, this, [this, id] {
            if (windows_)
                windows_->closeWindow(id);
            engine_.unloadPlugin(id);
        });
        new HoverTopic(*module, "guide.amp.plugins.module");
        rack_->addWidget(module);
    }
    rack_->addWidget(new RackBlank(loaded.empty()));
    rack_->addStretch(1);
}

void ExternalPluginsView::rebuildList()
{
    clear(*list_);
    const auto sections = catalogueSections(filteredPlugins(engine_.availablePlugins(), search_->text()));
    for (const auto& section : sections) {
        auto* block = new QWidget;
        auto* rows = new QVBoxLayout(block);
        rows->setContentsMargins(0, 0, 0, 0);
        rows->setSpacing(4);
        rows->addWidget(label(section.maker, BrandType::font(BrandType::caption().size, BrandWeight::bold),
                              BrandColor::music()));
        for (const auto& plugin : section.plugins) {
            const auto name = QString::fromStdString(plugin.name);
            auto* row = new CatalogueRow(name, section.maker, isInChain(plugin, engine_.loadedPlugins()),
                                         loads_.isLoading());
            connect(row, &CatalogueRow::loadRequested, this,
                    [this, uri = plugin.uri, name] { loads_.load(uri, name); });
            rows->addWidget(row);
        }
        list_->addWidget(block);
    }
    list_->addStretch(1);
}

void ExternalPluginsView::paintEvent(QPaintEvent*)
{
    // The case backdrop of the plug-in screens.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::pageRaised().color(this));
    painter.drawRoundedRect(rect(), 12, 12);
}

} // namespace qv
