/*
 * Takes a chosen file to a saved library score in steps, each of which may end the import early:
 * pick a path, read its bytes, have a plugged-in reader make a score, save it. The file name's
 * extension picks the Guitar Pro or the MusicXML path. Both answer with a score, a ready message
 * or a cancellation, which importFile turns into the Outcome. The readers get
 * canonicalSectionLabel as a callback for section labels. Nothing is saved before a reader has
 * succeeded.
 */
#include "Scores/ScoreImport.h"

#include "Notation/SectionChip.h"
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace qv {

namespace {

constexpr std::array<const char*, 5> guitarProExtensions = {"gp", "gpx", "gp5", "gp4", "gp3"};
constexpr std::size_t maximumImportBytes = 256LL * 1024 * 1024;

bool isGuitarPro(const QString& path)
{
    // Only the name decides, not the contents: "Song.GP5" gives "gp5" and matches, while a file
    // with no extension goes to the MusicXML reader.
    const QString extension = QFileInfo(path).suffix().toLower();
    return std::any_of(guitarProExtensions.begin(), guitarProExtensions.end(),
                       [&](const char* candidate) { return extension == QLatin1String(candidate); });
}

QString guitarProRefusal(ImportFailure failure)
{
    switch (failure) {
    case ImportFailure::locked:
        return localized("scores.import.gp.locked");
    case ImportFailure::empty:
        return localized("scores.import.gp.empty");
    case ImportFailure::tooLarge:
        return localized("scores.import.tooLarge");
    case ImportFailure::unreadable:
        break;
    }
    return localized("scores.import.gp.unreadable");
}

QString musicXMLRefusal(ImportFailure failure)
{
    // A locked file has no message of its own here and is told as unreadable.
    if (failure == ImportFailure::tooLarge)
        return localized("scores.import.tooLarge");
    return localized(failure == ImportFailure::empty ? "scores.import.empty" : "scores.import.unreadable");
}

QString warningText(const ImportWarnings& warnings)
{
    // With nothing cut the list stays empty and joins to an empty string, which Imported::warning
    // takes to mean no warning.
    QStringList lines;
    if (warnings.notesCut > 0)
        lines << QString::fromStdString(localizedCount("scores.import.warning.notesCut", warnings.notesCut));
    if (warnings.textsCut)
        lines << localized("scores.import.warning.textsCut");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

ScoreImport::ScoreImport(ScoreLibrary& library, ScoreImportDialogs& dialogs, ScoreImporters importers)
    : library_(library), dialogs_(dialogs), importers_(std::move(importers))
{
}

ScoreImport::Outcome ScoreImport::importScore()
{
    const std::optional<QString> path = dialogs_.chooseImportFile();
    if (!path || path->isEmpty())
        return Cancelled{};
    return importFile(*path);
}

ScoreImport::Outcome ScoreImport::importFile(const QString& path)
{
    // A regular file only, read without blocking and never beyond the cap.
    Bytes data;
    try {
        data = readWholeFile(QFile::encodeName(path).toStdString(), maximumImportBytes);
    } catch (const std::exception&) {
        return Refused{localized("scores.import.unreadable")};
    }
    // Only the last extension goes: "Song.final.gp5" is "Song.final".
    const std::string title = QFileInfo(path).completeBaseName().toStdString();
    const Read read = isGuitarPro(path) ? readGuitarPro(data, title) : readMusicXML(data, title);
    if (std::holds_alternative<Cancelled>(read))
        return Cancelled{};
    if (const QString* refusal = std::get_if<QString>(&read))
        return Refused{*refusal};
    const ImportedScore& imported = std::get<ImportedScore>(read);
    if (!library_.save(imported.score)) {
        // This save waits for the write, so a failure's message is already in errorText. It is
        // copied before the next call clears it.
        const QString message = library_.errorText().value_or(localized("scores.import.unreadable"));
        // Told by the refusal alert; the library's observers need not tell it again.
        library_.setErrorText(std::nullopt);
        return Refused{message};
    }
    // This is the score as the reader made it; the library sets the modification date on its own
    // copy.
    return Imported{imported.score, warningText(imported.warnings)};
}

ScoreImport::Read ScoreImport::readMusicXML(const Bytes& data, const std::string& title)
{
    if (!importers_.musicXML)
        return localized("scores.import.unavailable");
    const ScoreImporters::Result result =
        importers_.musicXML(data, title, library_.now(), &ScoreImport::canonicalSectionLabel);
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&result))
        return musicXMLRefusal(*failure);
    return std::get<ImportedScore>(result);
}

ScoreImport::Read ScoreImport::readGuitarPro(const Bytes& data, const std::string& title)
{
    if (!importers_.guitarProTracks || !importers_.guitarProTrack)
        return localized("scores.import.unavailable");
    const ScoreImporters::Tracks listed = importers_.guitarProTracks(data);
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&listed))
        return guitarProRefusal(*failure);
    const auto& tracks = std::get<std::vector<GuitarProTrack>>(listed);
    if (tracks.empty())
        return localized("scores.import.gp.empty");
    const auto drumsTrack =
        std::find_if(tracks.begin(), tracks.end(), [](const auto& t) { return t.isPercussion; });
    // Holds the track's own index, not its place in the vector, since the reader takes an index.
    // The first percussion track wins.
    const std::optional<int> drums =
        drumsTrack == tracks.end() ? std::nullopt : std::optional<int>(drumsTrack->index);
    const std::vector<GuitarProTrack> offered = offeredTracks(tracks);
    int chosen = 0;
    std::optional<int> keptDrums = drums;
    // The candidate function is optional and gets the full list, percussion included. Its answer
    // counts only when some other track than percussion exists, and then spares the user the
    // question.
    const std::optional<int> candidate =
        importers_.guitarProCandidate ? importers_.guitarProCandidate(tracks) : std::nullopt;
    // With tracks present and none offered, all are percussion, so drums holds a value and can be
    // dereferenced.
    if (offered.empty()) {
        chosen = *drums; // only drums: the drums are both the track and the drums
    } else if (candidate) {
        chosen = *candidate;
    } else if (offered.size() == 1) {
        chosen = offered.front().index;
    } else {
        // Asked only when two or more tracks are offered and no candidate was named. The other
        // branches keep the drums without asking.
        const std::optional<ScoreImportDialogs::TrackAnswer> answer =
            dialogs_.askTrack(offered, drums.has_value());
        if (!answer)
            return Cancelled{};
        chosen = answer->track;
        keptDrums = answer->keepDrums ? drums : std::nullopt;
    }
    const ScoreImporters::Result result = importers_.guitarProTrack(
        data, chosen, keptDrums, title, library_.now(), &ScoreImport::canonicalSectionLabel);
    // The listing already got through this file, so a lock reported now is told as unreadable.
    if (const ImportFailure* failure = std::get_if<ImportFailure>(&result))
        return guitarProRefusal(*failure == ImportFailure::locked ? ImportFailure::unreadable : *failure);
    return std::get<ImportedScore>(result);
}

std::vector<GuitarProTrack> ScoreImport::offeredTracks(const std::vector<GuitarProTrack>& tracks)
{
    std::vector<GuitarProTrack> offered;
    // Two passes over the tracks keep the file's order within each group: guitar 0, bass 1, drums
    // 2, guitar 3 gives 1, 0, 3.
    for (const bool bass : {true, false}) {
        for (const GuitarProTrack& track : tracks) {
            if (!track.isPercussion && track.isBass == bass)
                offered.push_back(track);
        }
    }
    return offered;
}

QString ScoreImport::trackTitle(const GuitarProTrack& track)
{
    const QString name =
        track.name.empty() ? QString::number(track.index + 1) : QString::fromStdString(track.name);
    return name + QStringLiteral(" · ")
           + QString::fromStdString(
               localizedCount("scores.import.track.strings", std::int64_t(track.stringCount)));
}

std::string ScoreImport::canonicalSectionLabel(std::string_view label)
{
    const QString trimmed = QString::fromUtf8(label.data(), qsizetype(label.size())).trimmed();
    const QString base = QString::fromStdString(ScoreSections::baseLabel(trimmed.toStdString()));
    // "verse 2" with the base label "verse" leaves " 2", which is put back after the known name.
    // This needs the base label to be a prefix of the trimmed text.
    const QString rest = trimmed.mid(base.size());
    for (const char* name : standardSectionNames) {
        const QString canonical = QLatin1String(name);
        const std::string key = std::string("scores.section.") + name;
        const std::optional<std::string> shown = Localizer::shared().translation(key);
        // A label matches the built-in name or its translation, if there is one, ignoring letter
        // case. The result carries the built-in name, not the translation, so the label does not
        // depend on the language shown.
        if (base.compare(canonical, Qt::CaseInsensitive) == 0
            || (shown && base.compare(QString::fromStdString(*shown), Qt::CaseInsensitive) == 0))
            return (canonical + rest).toStdString();
    }
    return trimmed.toStdString();
}

} // namespace qv
