/*
 * Runs an export in one direction: start settles which score is used, run turns it into bytes, and
 * save asks for a path and writes them. A step that fails ends the run with a message, while a
 * cancelled dialog ends it silently. The bytes come before the path, so a refused export does not
 * ask the user for a file. exportBytes holds the work for each format and opens no dialog itself;
 * a QString in its result means refusal, a QByteArray success.
 */
#include "ScoreExport/ScoreExporter.h"

#include "Notation/SectionNames.h"
#include "ScoreExport/ExportFileNames.h"
#include "ScoreExport/ExportRefusals.h"
#include "ScoreExport/MusicXmlHarmony.h"
#include "ScoreExport/ScoreExportDialogs.h"
#include "ScoreExport/ScorePDFExport.h"

#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScorePlayedOrder.h"
#include "QuorvalenModels/Storage/FileProblem.h"
#include "QuorvalenPlatform/Files/AtomicFile.h"
#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>

namespace qv {

namespace {

// Copies by explicit length, so the bytes pass unchanged and a zero byte would not cut the text
// short.
QByteArray utf8(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// MIDI and the Quorvalen format accept a played take as it is; the others need written notation.
bool needsWrittenScore(ScoreExportFormat format)
{
    return format == ScoreExportFormat::musicXML || format == ScoreExportFormat::ascii
           || format == ScoreExportFormat::pdf;
}

// The pointer shows the app at work while a take is written down and while the bytes are
// made: fitting a long take to a grid and engraving a long score take a moment, and the
// window does not answer meanwhile.
class BusyPointer {
public:
    // Qt stacks override cursors, so each set needs exactly one restore. The destructor gives it
    // on every way out, and a copy, which would restore twice, is ruled out.
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

ScoreExporter::ScoreExporter(ScoreExportDialogs& dialogs, Clock clock)
    : dialogs_(dialogs), clock_(std::move(clock))
{
}

void ScoreExporter::start(const Score& score, const ScoreExportRequest& request)
{
    if (!needsWrittenScore(request.format) || score.origin == ScoreContent::Origin::written) {
        run(score, request);
        return;
    }
    const std::string title = localizedFormat("scores.written.title", {score.title}).toStdString();
    const std::optional<Score> copy = [&] {
        // Lives inside the lambda so that the pointer is back to normal before a dialog opens.
        const BusyPointer busy;
        return score.writtenCopy(title, clock_());
    }();
    if (!copy) {
        dialogs_.showFailure(localized("scores.error.noGrid"));
        return;
    }
    // Asked after the copy has succeeded, so the user is not offered a conversion that cannot be
    // made. Declining ends the export without a message.
    if (dialogs_.confirmConversion())
        run(*copy, request);
}

std::variant<QByteArray, QString> ScoreExporter::exportBytes(const Score& score,
                                                             const ScoreExportRequest& request, Timestamp now)
{
    const std::string instrument = localized("instrument.bass").toStdString();
    // Holds the translated drum label when drums were asked for and the score has hits; otherwise
    // the exporters get no label.
    const std::optional<std::string> drums =
        request.drums && !score.drums.empty() ? std::optional(localized("scores.drums.toggle").toStdString())
                                              : std::nullopt;
    switch (request.format) {
    case ScoreExportFormat::quorValen:
        // Encoding reports trouble by throwing, while the other exporters return a Failure; both
        // end up as text.
        try {
            const auto bytes = ScoreStore::encode(score);
            return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        } catch (const std::exception& error) {
            return localizedFormat("scores.export.encodeFailed",
                                   {localizedFileProblem(fileProblemOf(error)).toStdString()});
        }
    case ScoreExportFormat::musicXML: {
        const auto text = MusicXMLExport::exportScore(
            score, now, instrument, musicXMLHarmony,
            [](const std::string& label) { return localizedScoreSectionName(label).toStdString(); }, drums);
        if (const auto* failure = std::get_if<MusicXMLExport::Failure>(&text))
            return refusalText(*failure);
        return utf8(std::get<std::string>(text));
    }
    case ScoreExportFormat::midi: {
        // MIDI is made from the score in played order, unlike the MusicXML and ASCII cases, which
        // pass the score as it stands.
        const auto bytes = MIDIExport::exportScore(ScorePlayedOrder(score).score(), instrument, drums);
        if (const auto* failure = std::get_if<MIDIExport::Failure>(&bytes))
            return refusalText(*failure);
        const auto& data = std::get<std::vector<std::uint8_t>>(bytes);
        return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
    }
    case ScoreExportFormat::ascii: {
        const auto text = ASCIITabExport::exportScore(score, 76, localizedName(score.tuning()));
        if (const auto* failure = std::get_if<ASCIITabExport::Failure>(&text))
            return refusalText(*failure);
        return utf8(std::get<std::string>(text));
    }
    case ScoreExportFormat::pdf: {
        // compose reads PDFLayout::current() rather than a parameter, so the requested layout has
        // to be in force during write. The object is named so that it lasts until the case ends.
        const PDFLayout::Scope layout(request.layout);
        auto bytes =
            ScorePDFExport::write(score, QString::fromStdString(instrument), request.display, request.lyrics);
        if (const auto* failure = std::get_if<ScorePDFExport::Failure>(&bytes))
            return ScorePDFExport::localizedMessage(*failure);
        return std::get<QByteArray>(std::move(bytes));
    }
    }
    return QString();
}

QString ScoreExporter::fileName(const Score& score)
{
    return ExportFileNames::forTitle(QString::fromStdString(score.title));
}

void ScoreExporter::run(const Score& score, const ScoreExportRequest& request)
{
    auto bytes = [&] {
        const BusyPointer busy;
        return exportBytes(score, request, clock_());
    }();
    if (const auto* text = std::get_if<QString>(&bytes)) {
        dialogs_.showFailure(*text);
        return;
    }
    save(std::get<QByteArray>(bytes), request.format, fileName(score));
}

void ScoreExporter::save(const QByteArray& bytes, ScoreExportFormat format, const QString& name)
{
    const QString extension = fileExtension(format);
    // The name "Blues" exported as MIDI is proposed as "Blues.mid".
    const std::optional<QString> chosen =
        dialogs_.chooseSavePath(name + QLatin1Char('.') + extension, format);
    if (!chosen || chosen->isEmpty())
        return;
    // The path may differ from the chosen one, so the failure message names this one, where the
    // write was attempted.
    const QString path = ExportFileNames::keepingExtension(*chosen, extension);
    if (!writeFileAtomically(path, bytes))
        dialogs_.showFailure(
            localizedFormat("scores.export.writeFailed", {QDir::toNativeSeparators(path).toStdString()}));
}

} // namespace qv
