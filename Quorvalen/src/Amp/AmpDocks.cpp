/*
 * Stacks two docks and ties them to the stored settings, the engine and the windows. Clicks travel
 * outwards through wire, to the defaults store or to a window action; engine and window signals
 * travel back through refresh, which sets captions and detached states. A window button therefore
 * does not detach its dock directly: the dock changes when AmpWindows reports the window.
 */
#include "Amp/AmpDocks.h"

#include "Amp/AmpDockPanel.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Pedals/PedalSpec.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/QuickHelpHover.h"
#include "Shell/Windows/AmpWindows.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QVBoxLayout>

namespace qv {

namespace {

// The lambdas keep a reference to services and the bare pointers to the key and the window name,
// so all of these must outlive the dock. The callers pass string constants.
void wire(AmpDockPanel* dock, AmpPageServices& services, const char* expandedKey, const char* windowId)
{
    // A key that was never stored leaves the dock collapsed.
    dock->setExpanded(services.defaults->boolean(expandedKey).value_or(false));
    QObject::connect(dock, &AmpDockPanel::expansionToggled, dock,
                     [dock, &services, expandedKey](bool expanded) {
                         // The panel only asks for the flip; storing it and applying it happen
                         // together here.
                         services.defaults->setBoolean(expandedKey, expanded);
                         dock->setExpanded(expanded, true);
                     });
    QObject::connect(dock, &AmpDockPanel::windowToggled, dock, [&services, windowId](bool open) {
        // The window's own view sets the flag that detaches the dock.
        const auto& action = open ? services.openWindow : services.closeWindow;
        // An action that was not provided makes the button do nothing.
        if (action)
            action(windowId);
    });
    reportQuickHelpHover(dock, "guide.amp.dock");
}

} // namespace

AmpDocks::AmpDocks(AmpPageServices& services, QWidget* parent)
    : QWidget(parent), services_(services),
      pedals_(new AmpDockPanel(
          {localized("pedalwindow.title"), "pedalboard.dock.expand", "pedalboard.dock.collapse"},
          services.parts.pedalDockContent, this)),
      plugins_(
          new AmpDockPanel({localized("plugins.rack.title"), "plugins.dock.expand", "plugins.dock.collapse"},
                           services.parts.pluginDockContent, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(pedals_);
    column->addWidget(plugins_);
    wire(pedals_, services_, pedalExpandedKey, pedalWindow);
    wire(plugins_, services_, pluginExpandedKey, pluginWindow);

    PedalboardEngine* engine = services_.engine;
    connect(engine, &PedalboardEngine::effectsChanged, this, &AmpDocks::refresh);
    connect(engine, &PedalboardEngine::stateChanged, this, &AmpDocks::refresh);
    connect(engine, &PedalboardEngine::loadedPluginsChanged, this, &AmpDocks::refresh);
    connect(services_.windows, &AmpWindows::pedalboardOpenChanged, this, &AmpDocks::refresh);
    connect(services_.windows, &AmpWindows::pluginsOpenChanged, this, &AmpDocks::refresh);
    // The signals report later changes only, so the present counts and windows already open are
    // taken over here.
    refresh();
}

int AmpDocks::pedalCount() const
{
    int count = 0;
    for (const PedalSpec& pedal : PedalSpec::catalogue())
        if (services_.engine->isEffectEnabled(pedal.id().toStdString()))
            ++count;
    return count;
}

void AmpDocks::refresh()
{
    // Both docks are updated whichever signal came. A detached dock keeps its caption too and
    // shows it once attached again.
    pedals_->setCaption(localizedFormat("pedalwindow.count", {std::int64_t{pedalCount()}}));
    plugins_->setCaption(localizedFormat(
        "plugins.dock.count", {static_cast<std::int64_t>(services_.engine->loadedPlugins().size())}));
    pedals_->setDetached(services_.windows->pedalboardOpen());
    plugins_->setDetached(services_.windows->pluginsOpen());
}

} // namespace qv
