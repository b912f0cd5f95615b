#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class PresetDialogs;
class PresetManager;

// Import and export of amplifier-preset files. Files are imported one by one: a failing file is
// told in a notice and skipped, the files before it stay stored, and the last stored preset is
// applied at the end and the Amp tab shown. [main thread]
class AmpPresetTransfer {
public:
    // Whether the machine has a plug-in a preset names.
    using PluginCheck = std::function<bool(const PluginState&)>;
    // Runs the step once the machine's plug-ins are listed: at once when they are, else later.
    using CatalogueWait = std::function<void(std::function<void()> step)>;

    AmpPresetTransfer(
        PresetManager& manager, PresetDialogs& dialogs, PluginCheck isInstalled,
        CatalogueWait whenListed = [](std::function<void()> step) { step(); });

    // Lets the user pick documents; those that are no amplifier preset are told and skipped.
    void runImportPanel();
    // The preset applied at the end, if any file was imported.
    std::optional<Preset> importFiles(const QStringList& paths);
    // Stores one read preset, asking when it clashes with a stored one; none when cancelled.
    std::optional<Preset> add(Preset incoming);
    // A name no factory or user preset has, ignoring case.
    std::string uniqueName(const std::string& name) const;
    std::vector<std::string> missingPlugins(const Preset& preset) const;
    // The notice for the missing plug-ins: the first few different names, each cut to a line, and
    // how many others there are.
    static QString missingPluginsNotice(const std::vector<std::string>& names);
    static constexpr std::size_t namedMissingPlugins = 5;
    // Writes a user preset to a file the user picks; a factory preset is not exported.
    void exportPreset(const Preset& preset);

private:
    void showMessage(const QString& message);

    PresetManager& manager_;
    PresetDialogs& dialogs_;
    PluginCheck isInstalled_;
    CatalogueWait whenListed_;
};

} // namespace qv
