#pragma once

#include "Presets/PedalBoardPreset.h"

#include <QStringList>

#include <optional>

namespace qv {

class PedalBoardPresets;
class PresetDialogs;

// The preset bar's commands on pedal-board presets: save, rename and delete after asking, and the
// import and export of pedal-board files. A failing import file is told and skipped; the last
// imported preset is applied at the end. [main thread]
class PedalBoardTransfer {
public:
    PedalBoardTransfer(PedalBoardPresets& presets, PresetDialogs& dialogs);

    void renamePreset(const Uuid& id);
    // Deletes after the user confirmed; whether it was deleted.
    bool deletePreset(const Uuid& id);

    void runImportPanel();
    std::optional<PedalBoardPreset> importFiles(const QStringList& paths);
    void exportPreset(const PedalBoardPreset& preset);

private:
    void showError(const QString& message);

    PedalBoardPresets& presets_;
    PresetDialogs& dialogs_;
};

} // namespace qv
