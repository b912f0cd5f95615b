#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class DefaultsStore;
class PedalBoard;
class PresetEngine;

// The one store of amplifier presets: the user presets in the defaults store, the current preset,
// whether the live sound drifted from it, and the preset remembered across runs. It puts presets
// onto the engine and captures the engine's live state into new ones.
//
// The stored list is read record by record: a record that does not decode is kept aside under
// backupKey (never lost to the next save) and the others load. The last preset is remembered by
// name; a factory preset wins over a user preset of the same name.
// [main thread] for every function.
class PresetManager : public QObject {
    Q_OBJECT

public:
    static constexpr const char* userPresetsKey = "Quorvalen.UserPresets";
    static constexpr const char* lastPresetKey = "Quorvalen.LastPreset";
    static constexpr const char* backupKey = "Quorvalen.UserPresets.unreadable";

    // Loads the user presets and restores the last preset (without applying it).
    PresetManager(DefaultsStore& defaults, PresetEngine& engine, PedalBoard& board,
                  QObject* parent = nullptr);

    const std::vector<Preset>& userPresets() const { return userPresets_; }
    const std::optional<Preset>& currentPreset() const { return currentPreset_; }
    bool hasUnsavedChanges() const { return hasUnsavedChanges_; }
    void setHasUnsavedChanges(bool changed);
    // The factory presets, then the user presets.
    std::vector<Preset> allPresets() const;

    void loadUserPresets();
    // False (and saveFailed) when the store refused the list.
    bool saveUserPresets();
    void restoreLastPreset();
    void rememberCurrentPreset();

    void apply(const Preset& preset);
    void apply(const Preset& preset, PresetEngine& engine);
    Preset capturePreset(const std::string& name) const;
    Preset capturePreset(const std::string& name, PresetEngine& engine) const;
    void applyEffects(const std::vector<EffectState>& effects, PresetEngine& engine);

    // Stores the preset (replacing the one with its id) and makes it current. When the store
    // refuses the list, the failure is published and nothing changes: the list stays as stored,
    // the current preset stays and so does the unsaved-changes mark.
    bool save(const Preset& preset);
    void remove(const Preset& preset);
    void rename(const Preset& preset, const std::string& newName);
    Preset duplicate(const Preset& preset);

    PresetEngine& engine() const { return engine_; }

signals:
    void userPresetsChanged();
    void currentPresetChanged();
    void hasUnsavedChangesChanged(bool changed);
    // An amplifier preset reached the engine; the current pedal-board preset no longer describes it.
    void presetApplied();
    // The presets could not be stored; the text says so in the user's language.
    void saveFailed(const QString& message);

private:
    void setCurrentPreset(std::optional<Preset> preset);
    void applyAmp(const Preset& preset, PresetEngine& engine);

    DefaultsStore& defaults_;
    PresetEngine& engine_;
    PedalBoard& board_;
    std::vector<Preset> userPresets_;
    std::optional<Preset> currentPreset_;
    bool hasUnsavedChanges_ = false;
};

} // namespace qv
