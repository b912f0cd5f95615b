#pragma once

#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <QString>

#include <optional>

namespace qv {

class PresetDialogs;

// Reading and writing the bytes of preset files for the import and export commands.
namespace PresetFileTransfer {

// The bytes of a file, or none when it cannot be read (missing, a folder, too large). [any thread]
std::optional<Bytes> readFile(const QString& path);

// The file name offered for a preset: its name, a point and the document extension.
QString proposedFileName(const std::string& presetName);

// Asks where to write and writes the bytes atomically; a failed write is told in a notice titled
// `noticeTitle`. Cancelling does nothing. [main thread]
void saveWithDialog(PresetDialogs& dialogs, const std::string& presetName, const Bytes& bytes,
                    const QString& noticeTitle);

} // namespace PresetFileTransfer
} // namespace qv
