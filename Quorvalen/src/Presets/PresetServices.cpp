#include "Presets/PresetServices.h"

#include "Presets/AmpPresetFile.h"
#include "Presets/PedalBoardFile.h"
#include "Presets/PresetFileTransfer.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/MainWindow/Navigator.h"

namespace qv {
namespace {

// No plug-in host is attached to the offline rack, so no plug-in counts as installed.
bool noPluginInstalled(const PluginState&)
{
    return false;
}

} // namespace

PresetServices::PresetServices(DefaultsStore& defaults)
    : board(defaults), manager(defaults, engine, board), boardPresets(defaults, manager, board),
      ampFiles(manager, dialogs, noPluginInstalled), boardFiles(boardPresets, dialogs)
{
    QObject::connect(&manager, &PresetManager::saveFailed, &manager, [this](const QString& message) {
        dialogs.showNotice(localized("presets.section.user"), message);
    });
}

QStringList PresetServices::importPresetFiles(const QStringList& paths)
{
    QStringList others, ampPaths, boardPaths;
    for (const QString& path : paths) {
        const std::optional<Bytes> bytes = PresetFileTransfer::readFile(path);
        if (bytes && AmpPresetFile::isAmpPresetFile(*bytes))
            ampPaths.push_back(path);
        else if (bytes && PedalBoardFile::isPedalBoardFile(*bytes))
            boardPaths.push_back(path);
        else
            others.push_back(path);
    }
    if (!ampPaths.isEmpty())
        ampFiles.importFiles(ampPaths);
    if (!boardPaths.isEmpty()) {
        boardFiles.importFiles(boardPaths);
        Navigator::shared().requestTab(AppTab::amp);
    }
    return others;
}

} // namespace qv
