#pragma once

#include "Pedalboard/PedalboardFixture.h"

#include "Amp/AmpPageServices.h"
#include "Audio/DemoPlayer.h"
#include "Presets/LivePresetEngine.h"
#include "Presets/PedalBoard.h"
#include "Presets/PresetManager.h"
#include "Shell/Windows/AmpWindows.h"

#include <QCoreApplication>

#include <string>
#include <vector>

namespace qv::test {

// The Amp page's services over the offline amplifier engine: presets applied to it, the
// demo player bound to it, and window requests recorded instead of opening windows.
class AmpPageFixture : public PedalboardFixture {
protected:
    explicit AmpPageFixture(
        std::unique_ptr<MicrophoneAccess> microphone = std::make_unique<MicrophoneAccess>())
        : PedalboardFixture(std::move(microphone))
    {
        demos.bind(&engine);
        services.engine = &engine;
        services.presets = &presets;
        services.demos = &demos;
        services.samples = &library;
        services.defaults = &defaults;
        services.windows = &AmpWindows::shared();
        services.openWindow = [this](const char* id) { opened.emplace_back(id); };
        services.closeWindow = [this](const char* id) { closed.emplace_back(id); };
        services.openAudioSettings = [this] { ++audioSettingsOpened; };
        QCoreApplication::processEvents();
    }
    ~AmpPageFixture() override
    {
        AmpWindows::shared().setPedalboardOpen(false);
        AmpWindows::shared().setPluginsOpen(false);
    }

    // Lets the demo player follow the engine (it hears it on the next turn).
    static void settle() { QCoreApplication::processEvents(); }

    LivePresetEngine presetEngine{engine};
    PedalBoard board{defaults};
    PresetManager presets{defaults, presetEngine, board};
    DemoPlayer demos{library};
    AmpPageServices services;
    std::vector<std::string> opened, closed;
    int audioSettingsOpened = 0;
};

} // namespace qv::test
