#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"
#include "ScoreExport/PDFLayout.h"

#include <QString>

#include <optional>
#include <string_view>

namespace qv {

/// The five forms a score can be written in, in the order the export sheet lists them.
enum class ScoreExportFormat { quorValen, musicXML, midi, ascii, pdf };

inline constexpr ScoreExportFormat allScoreExportFormats[] = {
    ScoreExportFormat::quorValen, ScoreExportFormat::musicXML, ScoreExportFormat::midi,
    ScoreExportFormat::ascii, ScoreExportFormat::pdf};

std::string_view rawValue(ScoreExportFormat format);
/// Exact, case-sensitive: the display names are not raw values.
std::optional<ScoreExportFormat> scoreExportFormatFromRaw(std::string_view raw);
/// Fixed names, except the ASCII tablature's, which is translated each time.
QString displayName(ScoreExportFormat format);
/// Without the dot.
QString fileExtension(ScoreExportFormat format);
/// The save dialog's "files of type" entry: the format's name and its files' pattern,
/// which needs no type database to know the format.
QString saveFilter(ScoreExportFormat format);

/// One export as the sheet chose it. `display`, `lyrics` and `layout` are read for PDF
/// only, `drums` for MusicXML and MIDI only. [any thread]
struct ScoreExportRequest {
    ScoreExportFormat format = ScoreExportFormat::musicXML;
    TranscriptionDisplay display = TranscriptionDisplay::both;
    bool lyrics = true;
    bool drums = false;
    PDFLayout layout;

    friend bool operator==(const ScoreExportRequest&, const ScoreExportRequest&) = default;
};

} // namespace qv
