#pragma once

#include "Amp/AmpPageParts.h"

#include <functional>

namespace qv {

class AmpWindows;
class BassSampleLibrary;
class DefaultsStore;
class DemoPlayer;
class PedalboardEngine;
class PresetManager;

// What the Amp page needs of the application. `initialPresetApplied` lives as long as
// the services, so the current preset reaches the engine the first time the page is
// shown in a run and never again through the page. [main thread]
struct AmpPageServices {
    PedalboardEngine* engine = nullptr;
    PresetManager* presets = nullptr;
    DemoPlayer* demos = nullptr;
    BassSampleLibrary* samples = nullptr;
    DefaultsStore* defaults = nullptr;
    AmpWindows* windows = nullptr;
    // Opens a window of the application by its identifier, or closes it.
    std::function<void(const char* id)> openWindow;
    std::function<void(const char* id)> closeWindow;
    // Opens the settings window at its audio section, where the input is chosen.
    std::function<void()> openAudioSettings;
    AmpPageParts parts;
    bool initialPresetApplied = false;

    bool isComplete() const { return engine && presets && demos && samples && defaults && windows; }

    // The application's services, installed with the main window; incomplete before.
    static AmpPageServices& shared();
};

} // namespace qv
