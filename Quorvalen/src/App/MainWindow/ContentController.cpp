/*
 * Holds the selected tab, stores each change for the next launch and stops playback that would
 * clash with the newly chosen tab.
 */
#include "App/MainWindow/ContentController.h"

#include "App/MainWindow/TabServices.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

ContentController::ContentController(DefaultsStore& defaults, TabServices& services, QObject* parent)
    : QObject(parent), defaults_(defaults), services_(services), selectedTab_(startTab(defaults))
{
}

AppTab ContentController::startTab(const DefaultsStore& defaults)
{
    // Until a launch has been recorded, any stored tab is ignored.
    if (!defaults.boolReading("Quorvalen.hasLaunchedBefore"))
        return AppTab::scales;
    const std::string stored = defaults.text("Quorvalen.lastSelectedTab").value_or("scales");
    return appTabFromRawValue(stored).value_or(AppTab::scales);
}

void ContentController::select(AppTab tab)
{
    if (tab == selectedTab_)
        return;
    const AppTab previous = selectedTab_;
    // Updated before the services are called and the signal is emitted, so a slot that asks for
    // the tab sees the new one.
    selectedTab_ = tab;
    defaults_.setText("Quorvalen.lastSelectedTab", appTabInfo(tab).rawValue);
    if (tab == AppTab::tuner)
        services_.stopBackingSession();
    if (tab == AppTab::backing && services_.isMetronomeRunning())
        services_.stopMetronome();
    emit selectedTabChanged(tab, previous);
}

bool ContentController::showsMiniTransport() const
{
    // On the backing tab with its song list showing, the track is off screen, so the mini
    // transport appears while it plays.
    const bool trackOnScreen = selectedTab_ == AppTab::backing && !services_.backingShowsSongList();
    return services_.isBackingPlaying() && !trackOnScreen;
}

} // namespace qv
