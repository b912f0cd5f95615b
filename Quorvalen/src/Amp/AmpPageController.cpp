/*
 * Decides what the power button, the first showing of the page and the space bar do, and passes
 * the work on to the services. It watches the demo player to remember which demo the space bar
 * should start. The services are held by reference and must outlive it.
 */
#include "Amp/AmpPageController.h"

#include "Amp/AmpPageServices.h"
#include "Audio/BassSampleLibrary.h"
#include "Pedalboard/PedalboardEngine.h"
#include "Presets/PresetManager.h"

namespace qv {

AmpPageController::AmpPageController(AmpPageServices& services, QObject* parent)
    : QObject(parent), services_(services)
{
    connect(services_.demos, &DemoPlayer::currentDemoChanged, this, [this] {
        // A demo stopping leaves the space bar on the one played last.
        if (const auto demo = services_.demos->currentDemo())
            lastDemo_ = *demo;
    });
}

void AmpPageController::togglePower()
{
    if (services_.engine->isRunning())
        services_.engine->stop();
    else
        services_.engine->start();
}

void AmpPageController::applyInitialPresetOnce()
{
    if (services_.initialPresetApplied)
        return;
    // Set before looking for a preset, so a first call without one uses up the run's single chance
    // as well.
    services_.initialPresetApplied = true;
    // Passes a copy, so the argument is not the manager's current preset itself while that is
    // being applied.
    if (const auto& preset = services_.presets->currentPreset())
        services_.presets->apply(Preset(*preset));
}

void AmpPageController::spaceKeyAction()
{
    if (!services_.engine->isRunning()) {
        // Counts up first, so repeated presses carry 1, 2, 3 and can be told apart as separate
        // requests.
        emit demoHintRequested(++demoHintRequest_);
        return;
    }
    if (!services_.samples->isLoaded())
        return;
    if (services_.demos->isPlaying())
        services_.demos->stop();
    else
        services_.demos->play(lastDemo_);
}

} // namespace qv
