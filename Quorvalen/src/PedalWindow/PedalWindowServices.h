#pragma once

#include <QUuid>

#include <functional>

namespace qv {

class DefaultsStore;
class PedalBoard;
class PedalBoardPresets;
class PedalBoardTransfer;
class PedalboardEngine;
class PresetDialogs;
class PresetManager;

// What the pedal window works on: the amplifier engine, the board of chosen pedals, the amplifier
// presets' unsaved mark, the saved pedal boards with their file commands, and the defaults store
// that keeps the selected pedal and the mode. The plug-in editor windows belong to the plug-in
// windows; until they are given, a plug-in's stage opens nothing. [main thread]
struct PedalWindowServices {
    PedalboardEngine* engine = nullptr;
    PedalBoard* board = nullptr;
    PresetManager* manager = nullptr;
    PedalBoardPresets* presets = nullptr;
    PedalBoardTransfer* transfer = nullptr;
    PresetDialogs* dialogs = nullptr;
    DefaultsStore* defaults = nullptr;
    // Brings a loaded plug-in's editor window to the front, or opens it.
    std::function<void(const QUuid&)> showPluginEditor;
    // Closes a plug-in's editor window when one is open.
    std::function<void(const QUuid&)> closePluginEditor;

    bool isComplete() const
    {
        return engine && board && manager && presets && transfer && dialogs && defaults;
    }

    // The application's services, filled in when it starts.
    static PedalWindowServices& shared();
};

} // namespace qv
