/*
 * Builds the preset services on one defaults store and one amplifier engine, shows their save
 * failures as notices, and sorts files to import by their content. The members hold references to
 * each other, so they live and go together.
 */
#include "Presets/PresetServices.h"

#include "Pedalboard/PedalboardEngine.h"
#include "Presets/AmpPresetFile.h"
#include "Presets/PedalBoardFile.h"
#include "Presets/PresetFileTransfer.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Navigation/Navigator.h"

namespace qv {

// Members are made in the order of their declaration in the class, and each is handed only ones
// declared before it; moving a declaration can break this.
PresetServices::PresetServices(DefaultsStore& defaults, PedalboardEngine& amplifier)
    : engine(amplifier), board(defaults), manager(defaults, engine, board),
      boardPresets(defaults, manager, board),
      ampFiles(
          manager, dialogs,
          [&amplifier](const PluginState& plugin) { return amplifier.isPluginAvailable(plugin); },
          [this, &amplifier](std::function<void()> step) {
              amplifier.whenPluginsListed(&manager, std::move(step));
          }),
      boardFiles(boardPresets, dialogs)
{
    QObject::connect(&manager, &PresetManager::saveFailed, &manager, [this](const QString& message) {
        dialogs.showNotice(localized("presets.section.user"), message);
    });
    const auto tellBoardFailure = [this](const QString& message) {
        dialogs.showNotice(localized("pedalwindow.board.preset"), message);
    };
    QObject::connect(&boardPresets, &PedalBoardPresets::saveFailed, &boardPresets, tellBoardFailure);
    QObject::connect(&board, &PedalBoard::saveFailed, &board, tellBoardFailure);
}

QStringList PresetServices::importPresetFiles(const QStringList& paths)
{
    QStringList others, ampPaths, boardPaths;
    for (const QString& path : paths) {
        const std::optional<Bytes> bytes = PresetFileTransfer::readFile(path);
        // The bytes decide, not the file name. A path that gives no bytes or fits neither format
        // goes back to the caller.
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
        // The tab is requested only when board files were among the paths.
        Navigator::shared().requestTab(AppTab::amp);
    }
    return others;
}

} // namespace qv
