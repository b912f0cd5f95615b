#pragma once

#include "Presets/PedalBoardPreset.h"
#include "Presets/PresetNames.h"

#include <QObject>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class DefaultsStore;
class PedalBoard;
class PresetEngine;
class PresetManager;

// The saved pedal boards and the current one, kept in the defaults store. Names are unique among
// them, ignoring case. Applying an amplifier preset leaves no current pedal board.
// [main thread] for every function.
class PedalBoardPresets : public QObject {
    Q_OBJECT

public:
    static constexpr const char* listKey = "Quorvalen.PedalBoardPresets";
    static constexpr const char* currentKey = "Quorvalen.PedalBoardPresets.current";
    static constexpr const char* backupKey = "Quorvalen.PedalBoardPresets.unreadable";

    PedalBoardPresets(DefaultsStore& defaults, PresetManager& manager, PedalBoard& board,
                      PresetNameForms forms = PresetNameForms::localized(), QObject* parent = nullptr);

    const std::vector<PedalBoardPreset>& presets() const { return presets_; }
    const std::optional<Uuid>& currentID() const { return currentID_; }
    std::optional<PedalBoardPreset> current() const;

    // Whether the live board differs from the current preset: effects compared in any order,
    // chains without plug-ins.
    bool isModified() const;
    void apply(const PedalBoardPreset& preset);
    // False (and saveFailed) when the store refused the list.
    bool save();
    PedalBoardPreset saveNew(const std::string& name);
    std::string uniqueName(const std::string& name) const;
    void updateCurrent();
    void rename(const Uuid& id, const std::string& newName);
    void remove(const Uuid& id);
    PedalBoardPreset insertImported(const PedalBoardPreset& preset);
    void clearCurrent();

    std::vector<EffectState> captureBoardEffects() const;
    std::optional<std::vector<std::string>> captureChain() const;

signals:
    void presetsChanged();
    void currentIDChanged();
    // The boards could not be stored; the text says so in the user's language.
    void saveFailed(const QString& message);

private:
    std::vector<std::string> names(const std::optional<Uuid>& except = std::nullopt) const;
    void setCurrentID(std::optional<Uuid> id);

    DefaultsStore& defaults_;
    PresetManager& manager_;
    PedalBoard& board_;
    PresetNameForms forms_;
    std::vector<PedalBoardPreset> presets_;
    std::optional<Uuid> currentID_;
};

} // namespace qv
