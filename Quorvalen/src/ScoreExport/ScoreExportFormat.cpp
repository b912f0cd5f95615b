/*
 * Maps each export format to its raw identifier, its shown name, its file extension and the save
 * dialog's filter entry. The reverse lookup runs the forward mapping over the list of formats, and
 * the filter is put together from name and extension. A new format therefore needs a case in the
 * three switches here and an entry in that list.
 */
#include "ScoreExport/ScoreExportFormat.h"

#include "QuorvalenModels/Library/ScoreStore.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

std::string_view rawValue(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return "quorValen";
    case ScoreExportFormat::musicXML:
        return "musicXML";
    case ScoreExportFormat::midi:
        return "midi";
    case ScoreExportFormat::ascii:
        return "ascii";
    case ScoreExportFormat::pdf:
        return "pdf";
    }
    return "pdf";
}

std::optional<ScoreExportFormat> scoreExportFormatFromRaw(std::string_view raw)
{
    // Searching through rawValue keeps the two directions inverse without a second table: "midi"
    // gives midi, while "MIDI" matches nothing.
    for (const ScoreExportFormat format : allScoreExportFormats)
        if (rawValue(format) == raw)
            return format;
    return std::nullopt;
}

QString displayName(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return QStringLiteral("Quorvalen");
    case ScoreExportFormat::musicXML:
        return QStringLiteral("MusicXML");
    case ScoreExportFormat::midi:
        return QStringLiteral("MIDI");
    case ScoreExportFormat::ascii:
        return localized("scores.format.ascii");
    case ScoreExportFormat::pdf:
        return QStringLiteral("PDF");
    }
    return {};
}

QString fileExtension(ScoreExportFormat format)
{
    switch (format) {
    case ScoreExportFormat::quorValen:
        return QString::fromStdString(std::string(ScoreStore::fileExtension));
    case ScoreExportFormat::musicXML:
        return QStringLiteral("musicxml");
    case ScoreExportFormat::midi:
        return QStringLiteral("mid");
    case ScoreExportFormat::ascii:
        return QStringLiteral("txt");
    case ScoreExportFormat::pdf:
        return QStringLiteral("pdf");
    }
    return {};
}

QString saveFilter(ScoreExportFormat format)
{
    // MIDI gives "MIDI (*.mid)". Both values go into one arg call, so a percent sign in a
    // translated name is not taken for a placeholder.
    return QStringLiteral("%1 (*.%2)").arg(displayName(format), fileExtension(format));
}

} // namespace qv
