/*
 * Moves preset bytes between the disk and the import and export commands. Reads are capped at the
 * document size limit; saves ask for a place first and then write atomically.
 */
#include "Presets/PresetFileTransfer.h"

#include "Presets/PresetDialogs.h"
#include "Presets/PresetDocument.h"
#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "QuorvalenModels/Storage/FileProblem.h"

#include <system_error>

namespace qv::PresetFileTransfer {

std::optional<Bytes> readFile(const QString& path)
{
    try {
        return readWholeFile(path.toStdString(), PresetDocument::maximumFileSize);
    } catch (const std::exception&) {
        // Any standard exception becomes none, so the caller cannot tell a missing file from one
        // above the size limit.
        return std::nullopt;
    }
}

QString proposedFileName(const std::string& presetName)
{
    return QString::fromStdString(presetName + "." + std::string(ScoreStore::fileExtension));
}

void saveWithDialog(PresetDialogs& dialogs, const std::string& presetName, const Bytes& bytes,
                    const QString& noticeTitle)
{
    const std::optional<QString> path = dialogs.chooseSaveLocation(proposedFileName(presetName));
    if (!path)
        return;
    try {
        writeFileAtomically(path->toStdString(), bytes);
    } catch (const std::system_error& error) {
        // Only a std::system_error becomes a notice; an exception of another type leaves this
        // function and reaches the caller.
        dialogs.showNotice(
            noticeTitle,
            localizedFormat("presets.file.writeFailed",
                            {path->toStdString(), localizedFileProblem(fileProblemOf(error)).toStdString()}));
    }
}

} // namespace qv::PresetFileTransfer
