/*
 * Connects the user's dialogs with the saved boards and their files. Rename and delete look up the
 * board by id, ask the user and then hand the id to PedalBoardPresets; an unknown id ends the
 * command silently. Import reads each file, inserts its board and applies the last one, while
 * export encodes first and then asks where to save.
 */
#include "Presets/PedalBoardTransfer.h"

#include "Presets/PedalBoardFile.h"
#include "Presets/PedalBoardPresets.h"
#include "Presets/PresetDialogs.h"
#include "Presets/PresetFileTransfer.h"
#include "Shell/Localization/Localizer.h"

#include <algorithm>

namespace qv {

PedalBoardTransfer::PedalBoardTransfer(PedalBoardPresets& presets, PresetDialogs& dialogs)
    : presets_(presets), dialogs_(dialogs)
{
}

void PedalBoardTransfer::showError(const QString& message)
{
    dialogs_.showNotice(localized("pedalwindow.board.preset"), message);
}

void PedalBoardTransfer::renamePreset(const Uuid& id)
{
    const auto& all = presets_.presets();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.id == id; });
    if (found == all.end())
        return;
    const auto name = dialogs_.promptForName(localized("pedalwindow.board.preset.namePrompt"),
                                             QString::fromStdString(found->name));
    // The iterator is not used after the modal prompt; the board is addressed by id again, and
    // rename() ignores an id that is gone.
    if (name)
        presets_.rename(id, name->toStdString());
}

bool PedalBoardTransfer::deletePreset(const Uuid& id)
{
    const auto& all = presets_.presets();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& p) { return p.id == id; });
    if (found == all.end())
        return false;
    const QString message = localizedFormat("pedalwindow.board.preset.deleteConfirm", {found->name});
    if (!dialogs_.confirmDestructive(message, localized("pedalwindow.board.preset.delete")))
        return false;
    presets_.remove(id);
    return true;
}

void PedalBoardTransfer::runImportPanel()
{
    const QStringList paths = dialogs_.chooseFilesToOpen(localized("pedalwindow.board.preset.import"));
    if (!paths.isEmpty())
        importFiles(paths);
}

std::optional<PedalBoardPreset> PedalBoardTransfer::importFiles(const QStringList& paths)
{
    // Holds the latest success, so a failing file after a good one does not undo it. With files
    // good, bad, good, the third is applied; if all fail, the result is none and the live board
    // stays untouched.
    std::optional<PedalBoardPreset> last;
    for (const QString& path : paths) {
        const std::optional<Bytes> bytes = PresetFileTransfer::readFile(path);
        if (!bytes) {
            showError(localized("pedalwindow.board.preset.unreadable"));
            continue;
        }
        try {
            last = presets_.insertImported(PedalBoardFile::read(*bytes));
        } catch (const PresetFileError& error) {
            // A file in a newer format gets its own message; other read failures share the
            // unreadable one.
            const bool tooNew = error.kind() == PresetFileError::Kind::tooNew;
            showError(localized(tooNew ? "pedalwindow.board.preset.tooNew"
                                       : "pedalwindow.board.preset.unreadable"));
        }
    }
    // Applied once after the loop, so the live sound does not change for each file. This may be a
    // board that was already stored, when the file matched it.
    if (last)
        presets_.apply(*last);
    return last;
}

void PedalBoardTransfer::exportPreset(const PedalBoardPreset& preset)
{
    Bytes bytes;
    // Encoding comes before the save dialog, so a failure never asks for a location. It can fail,
    // for instance, on a name that is not valid UTF-8, which nlohmann refuses to dump.
    try {
        bytes = PedalBoardFile::encode(preset);
    } catch (const std::exception&) {
        showError(localized("presets.file.encodeFailed"));
        return;
    }
    PresetFileTransfer::saveWithDialog(dialogs_, preset.name, bytes, localized("pedalwindow.board.preset"));
}

} // namespace qv
