#pragma once

#include "Presets/AmpPresetTransfer.h"
#include "Presets/LivePresetEngine.h"
#include "Presets/PedalBoard.h"
#include "Presets/PedalBoardPresets.h"
#include "Presets/PedalBoardTransfer.h"
#include "Presets/PresetManager.h"
#include "Presets/QtPresetDialogs.h"

#include <QStringList>

namespace qv {

class DefaultsStore;
class PedalboardEngine;

// The application's preset services, made together and kept for its life: the
// amplifier presets, the pedal board and its saved boards, and their file commands with Qt's
// dialogs. Presets are applied to and captured from the amplifier engine that plays.
// [main thread]
class PresetServices {
public:
    PresetServices(DefaultsStore& defaults, PedalboardEngine& amplifier);

    // Imports the amplifier-preset and pedal-board files among `paths` and answers the others.
    QStringList importPresetFiles(const QStringList& paths);

    LivePresetEngine engine;
    QtPresetDialogs dialogs;
    PedalBoard board;
    PresetManager manager;
    PedalBoardPresets boardPresets;
    AmpPresetTransfer ampFiles;
    PedalBoardTransfer boardFiles;
};

} // namespace qv
