#include "BackingLibrary/BackingFileActions.h"

#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Library/BackingTrackDocument.h>
#include <QuorvalenBacking/Library/SongImport.h>
#include <QuorvalenModels/Storage/AtomicFile.h>
#include <QuorvalenModels/Storage/ScoreStore.h>

#include <QFileInfo>

#include <chrono>

namespace qv {

namespace {

/// No song file, text or link page a user imports comes near this.
constexpr std::size_t maximumImportSize = 64u * 1024u * 1024u;

Timestamp importTime()
{
    return std::chrono::system_clock::now();
}

std::optional<Bytes> readImportFile(const QString& path)
{
    try {
        return readWholeFile(QFileInfo(path).absoluteFilePath().toStdString(), maximumImportSize);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

BackingFileActions::BackingFileActions(BackingSongLibrary& library, BackingFileDialogs& dialogs)
    : library_(library), dialogs_(dialogs)
{
}

BackingFileActions::Imported BackingFileActions::importFiles(const QStringList& paths)
{
    std::vector<BackingSong> imported;
    std::vector<BackingSong> textSongs;
    QStringList otherDocuments;
    for (const QString& path : paths) {
        const auto bytes = readImportFile(path);
        if (!bytes) {
            dialogs_.alert(localized("backing.file.unreadable"));
            continue;
        }
        const QFileInfo info(path);
        if (info.suffix().toLower() == QStringLiteral("quorvalen")) {
            if (!BackingTrackDocument::isBackingFile(*bytes)) {
                otherDocuments << path;
            } else if (auto song = importDocument(*bytes)) {
                imported.push_back(std::move(*song));
            }
            continue;
        }
        const std::string text = songimport::decodedText(std::string_view(
            reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (auto linked = importLinks(text)) {
            imported.insert(imported.end(), linked->begin(), linked->end());
            continue;
        }
        songtext::Defaults defaults = defaults_;
        defaults.title = info.completeBaseName().toStdString();
        std::vector<std::string> adjusted;
        if (auto song = songtext::read(text, defaults, importTime(), &adjusted)) {
            if (!adjusted.empty()) {
                std::string list;
                for (const auto& header : adjusted)
                    list += (list.empty() ? "" : ", ") + header;
                dialogs_.alert(localizedFormat("backing.import.adjusted", {song->title, list}));
            }
            textSongs.push_back(std::move(*song));
        } else {
            dialogs_.alert(localized("backing.file.unreadableText"));
        }
    }
    if (!textSongs.empty()) {
        const auto saved = library_.saveAll(textSongs);
        imported.insert(imported.end(), saved.begin(), saved.end());
    }
    std::vector<Score> scores;
    if (!otherDocuments.isEmpty()) {
        if (otherDocuments_)
            scores = otherDocuments_(otherDocuments);
        else
            dialogs_.alert(localized("backing.file.unreadable"));
    }
    return {std::move(imported), std::move(scores)};
}

std::optional<BackingSong> BackingFileActions::importDocument(const Bytes& bytes)
{
    try {
        const auto document = BackingTrackDocument::read(bytes);
        return addImportedSong(document.song, document.bassLine);
    } catch (const BackingTrackDocument::ReadFailure& failure) {
        dialogs_.alert(localized(failure.error == BackingTrackDocument::ReadError::tooNew ? "backing.file.tooNew"
                                                                                        : "backing.file.unreadable"));
        return std::nullopt;
    }
}

std::optional<std::vector<BackingSong>> BackingFileActions::importLinks(const std::string& text)
{
    const auto read = songimport::readLinks(text, defaults_, importTime());
    if (!read)
        return std::nullopt;
    if (read->tooManySongs) {
        dialogs_.alert(localizedFormat("backing.import.tooMany",
                                       {static_cast<std::int64_t>(songimport::maximumLinkedSongs)}));
        return std::vector<BackingSong>{};
    }
    auto saved = read->accepted.empty() ? std::vector<BackingSong>{} : library_.saveAll(read->accepted);
    if (!read->refused.empty()) {
        std::string list;
        for (const auto& entry : read->refused)
            list += (list.empty() ? "" : "\n") + entry;
        dialogs_.alert(localizedFormat("backing.import.refused",
                                       {static_cast<std::int64_t>(read->refused.size()), list}));
    } else if (!read->anyRead) {
        dialogs_.alert(localized("backing.file.unreadableText"));
    }
    return saved;
}

std::vector<BackingSong> BackingFileActions::importPastedLink()
{
    auto songs = importLinks(dialogs_.clipboardText().toStdString());
    if (!songs) {
        dialogs_.alert(localized("backing.import.noLink"));
        return {};
    }
    return std::move(*songs);
}

std::optional<Uuid> BackingFileActions::storeBassLine(const Score& bassLine)
{
    const Score* stored = bassLines_->score(bassLine.id());
    if (stored != nullptr) {
        Score undated = bassLine;
        undated.created = stored->created;
        undated.modified = stored->modified;
        try {
            if (ScoreStore::encode(undated) == ScoreStore::encode(*stored))
                return bassLine.id();
        } catch (const std::exception&) {
            // Scores that cannot be compared are kept apart.
        }
    }
    // Another line under the same id stays that song's: this one gets an id of its own.
    const Score line = stored == nullptr ? bassLine : Score(Uuid::random(), bassLine);
    if (bassLines_->save(line))
        return line.id();
    // Linking the song to an id whose line was not written would play someone else's line,
    // or none, without a word: the song comes in without its line and the user is told.
    dialogs_.alert(localizedFormat("backing.import.bassLineFailed",
                                   {bassLines_->errorText().value_or(QString()).toStdString()}));
    return std::nullopt;
}

songexport::BassLineLookup BackingFileActions::bassLineLookup() const
{
    if (bassLines_ == nullptr)
        return {};
    return [library = bassLines_](const Uuid& id) -> std::optional<Score> {
        const Score* score = library->score(id);
        return score ? std::optional(*score) : std::nullopt;
    };
}

std::optional<BackingSong> BackingFileActions::addImportedSong(BackingSong song, const std::optional<Score>& bassLine)
{
    if (bassLine && bassLines_ != nullptr)
        song.bassLineID = storeBassLine(*bassLine);
    switch (songimport::arrival(song, library_.songs())) {
    case songimport::Arrival::newSong:
        return library_.save(song);
    case songimport::Arrival::alreadyStored:
        return *songimport::storedWithID(library_.songs(), song.id);
    case songimport::Arrival::conflict:
        break;
    }
    const BackingSong& stored = *songimport::storedWithID(library_.songs(), song.id);
    switch (dialogs_.askConflict(QString::fromStdString(stored.title))) {
    case BackingFileDialogs::Conflict::keepBoth:
        return library_.save(songimport::keptBesideStored(
            song, localizedFormat("partitions.copy", {song.title}).toStdString(), importTime()));
    case BackingFileDialogs::Conflict::replace:
        return library_.save(song);
    case BackingFileDialogs::Conflict::cancel:
        break;
    }
    return std::nullopt;
}

void BackingFileActions::exportSongs(const std::vector<BackingSong>& songs, songexport::Format format)
{
    const std::string untitled = localized("backing.untitled").toStdString();
    if (songs.size() == 1) {
        const auto data = songexport::exportedData(songs.front(), format, bassLineLookup());
        if (!data) {
            dialogs_.alert(localized("backing.file.unencodable"));
            return;
        }
        const auto path = dialogs_.chooseExportFile(QString::fromStdString(songexport::displayName(songs.front(), untitled)),
                                                    QString::fromStdString(songexport::extension(format)));
        if (!path)
            return;
        try {
            writeFileAtomically(path->toStdString(), *data);
        } catch (const std::exception& error) {
            dialogs_.alert(QString::fromLocal8Bit(error.what()));
        }
        return;
    }
    if (songs.empty())
        return;
    const auto folder = dialogs_.chooseExportFolder(static_cast<int>(songs.size()));
    if (!folder)
        return;
    const auto exported = songexport::exportToFolder(songs, format, folder->toStdString(), bassLineLookup(), untitled);
    if (exported.firstError)
        dialogs_.alert(QString::fromLocal8Bit(exported.firstError->c_str()));
    else if (exported.written.size() < songs.size())
        dialogs_.alert(localized("backing.file.unencodable"));
}

} // namespace qv
