#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace qv {

class PresetDialogs;
class PresetEngine;
class PresetManager;

// One line of the save sheet's preview: what is stored, and its value now.
struct PreviewRow {
    QString label;
    QString value;
};

// What the save-preset sheet decides: the engine's live sound stored under a typed name, a user
// preset of the same name (ignoring case) replaced only after the user confirmed, keeping its id,
// creation date and place. Factory presets are not searched: a user preset may share their name,
// and is remembered by its id. [main thread]
class SavePresetFlow {
public:
    SavePresetFlow(PresetManager& manager, PresetEngine& engine, PresetDialogs& dialogs);

    // The typed name without its leading and trailing spaces and tabs.
    static QString trimmedName(const QString& typed);
    // Stores the live sound; none when the name is empty, the replacement was declined or the
    // store refused the list (then the failure has been told).
    std::optional<Preset> save(const QString& typed);

    // The short names of the switched-on pedals, in the preview's fixed order.
    static std::vector<std::string> enabledEffectNames(const std::vector<EffectState>& effects);
    // Amplifier, cabinet (whether on or not) and, when any is on, the switched-on pedals.
    static std::vector<PreviewRow> previewRows(const PresetEngine& engine);

private:
    PresetManager& manager_;
    PresetEngine& engine_;
    PresetDialogs& dialogs_;
};

} // namespace qv
