#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qv {

class AmpPresetTransfer;
class PresetDialogs;
class PresetEngine;
class PresetManager;

// What the amplifier preset selector decides: which preset is shown, which commands act on the
// current preset, and each command of its menu. The sheets it opens are asked for with signals;
// the confirmations go through the preset dialogs. The name typed in the save sheet lives here,
// so that a name left in a closed sheet is offered again. [main thread]
class PresetSelectorController : public QObject {
    Q_OBJECT

public:
    PresetSelectorController(PresetManager& presets, PresetEngine& engine, PresetDialogs& dialogs,
                             QObject* parent = nullptr);

    // The dialogs and the file commands of the application; until given, the import and export
    // commands are not available.
    void setFileCommands(AmpPresetTransfer& files, PresetDialogs& dialogs);
    bool hasFileCommands() const { return files_ != nullptr; }

    PresetManager& presets() const { return presets_; }
    PresetEngine& engine() const { return engine_; }
    PresetDialogs& dialogs() const { return *dialogs_; }

    // The current preset's name, or the placeholder text when there is none.
    QString displayName() const;
    // The name, followed by the modified text while the sound differs from the preset.
    QString spokenValue() const;
    // The current preset when it is a user preset: the one that update, rename, delete and export
    // act on.
    std::optional<Preset> currentUserPreset() const;
    bool isCurrent(const Preset& preset) const;

    QString newPresetName;

    void choose(const Preset& preset);
    // The engine's present sound stored into the current user preset, keeping its identity,
    // name, creation date and place.
    void updateCurrentPreset();
    // A user copy of the preset, made current at once.
    void duplicate(const Preset& preset);
    // Asks before deleting; true when the preset was deleted.
    bool requestDelete(const Preset& preset);
    // Writes the preset to a file the user picks, after the menu closed.
    void exportPreset(const Preset& preset);
    void importPresets();

    void requestSave() { emit saveSheetRequested(); }
    void requestManage() { emit manageSheetRequested(); }
    void requestRename(const Preset& preset) { emit renameSheetRequested(preset); }

signals:
    void saveSheetRequested();
    void manageSheetRequested();
    void renameSheetRequested(const qv::Preset& preset);

private:
    PresetManager& presets_;
    PresetEngine& engine_;
    PresetDialogs* dialogs_;
    AmpPresetTransfer* files_ = nullptr;
};

} // namespace qv
