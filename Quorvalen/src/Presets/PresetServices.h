#pragma once

#include "Presets/AmpPresetTransfer.h"
#include "Presets/OfflinePresetEngine.h"
#include "Presets/PedalBoard.h"
#include "Presets/PedalBoardPresets.h"
#include "Presets/PedalBoardTransfer.h"
#include "Presets/PresetManager.h"
#include "Presets/QtPresetDialogs.h"

#include <QStringList>

namespace qv {

class DefaultsStore;

// The application's preset services, made together and kept for its life: the
// amplifier presets, the pedal board and its saved boards, and their file commands with Qt's
// dialogs. Until the live amplifier engine takes their settings, presets are applied to and
// captured from the pedal processors of an offline rack.
// [main thread]
class PresetServices {
public:
    explicit PresetServices(DefaultsStore& defaults);

    // Imports the amplifier-preset and pedal-board files among `paths` and answers the others.
    QStringList importPresetFiles(const QStringList& paths);

    OfflinePresetEngine engine;
    QtPresetDialogs dialogs;
    PedalBoard board;
    PresetManager manager;
    PedalBoardPresets boardPresets;
    AmpPresetTransfer ampFiles;
    PedalBoardTransfer boardFiles;
};

} // namespace qv
