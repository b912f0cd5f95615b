/*
 * Turns files and pasted links into stored songs, and songs into exported files. Both kinds of
 * import, direct and in the background, end in store, which sorts the read files by kind:
 * documents pass through arrive, which settles clashes with stored songs, while links and texts
 * are saved in batches. Reading may happen on the worker's thread, but storing, questions and
 * alerts belong to the main thread. A quiet flag runs through the storing methods so that the
 * destructor can finish an import without dialogs.
 */
#include "BackingLibrary/BackingFileActions.h"

#include "BackingLibrary/SongListTexts.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenModels/Library/ScoreStore.h>
#include <QuorvalenModels/Storage/AtomicFile.h>
#include <QuorvalenModels/Storage/FileProblem.h>

#include <algorithm>
#include <chrono>

namespace qv {

namespace {

Timestamp importTime()
{
    return std::chrono::system_clock::now();
}

// The import's word for a song whose values could not be used as written.
QString adjustedMessage(const std::string& title, const std::vector<std::string>& headers)
{
    return replacedValuesText("backing.import.adjusted", title, headers);
}

} // namespace

// Both references are kept, not owned. The library must outlive this object, because the
// destructor may still save songs into it.
BackingFileActions::BackingFileActions(BackingSongLibrary& library, BackingFileDialogs& dialogs)
    : library_(library), dialogs_(dialogs)
{
}

BackingFileActions::~BackingFileActions()
{
    // The window goes while a page is read: what was asked for still arrives in the
    // library, without the questions and messages that have no window left to show in.
    if (isImporting())
        store(worker_.finishNow(), true);
}

// Without a source, songs take the blues style, 120 and piano where their text is silent.
songtext::Defaults BackingFileActions::defaults() const
{
    return defaultsSource_ ? defaultsSource_()
                           : songtext::Defaults{"", BackingStyle::blues().id, 120, "piano"};
}

// Blocks until all paths are read. The links read here carry no preparedLinks, so storeLinks saves
// them from the accepted list instead.
BackingFileActions::Imported BackingFileActions::importFiles(const QStringList& paths)
{
    std::vector<backingimport::ReadFile> files;
    for (const QString& path : paths)
        files.push_back(backingimport::readFile(path, defaults(), importTime()));
    return store(std::move(files), false);
}

std::vector<BackingSong> BackingFileActions::importPastedLink()
{
    std::vector<backingimport::ReadFile> files;
    files.push_back(
        backingimport::readPastedText(dialogs_.clipboardText().toStdString(), defaults(), importTime()));
    return store(std::move(files), false).songs;
}

bool BackingFileActions::startImport(const QStringList& paths, Finished finished)
{
    // The defaults are taken here, on the calling thread, and copied into the reader, so the
    // worker never calls defaultsSource_ and later changes in the session do not reach an import
    // under way.
    return startReading(
        static_cast<std::size_t>(paths.size()),
        [paths, defaults = defaults()](std::size_t index) {
            return backingimport::readFile(paths[static_cast<qsizetype>(index)], defaults, importTime());
        },
        std::move(finished));
}

bool BackingFileActions::startPastedLink(Finished finished)
{
    // The clipboard is read now and its text travels with the reader, so copying something else
    // meanwhile changes nothing. There is a single item to read, hence the ignored index.
    return startReading(
        1,
        [text = dialogs_.clipboardText().toStdString(), defaults = defaults()](std::size_t) {
            return backingimport::readPastedText(text, defaults, importTime());
        },
        std::move(finished));
}

bool BackingFileActions::startReading(std::size_t count, BackingImportWorker::Read read, Finished finished)
{
    // An empty path list ends here as well, before any progress window shows.
    if (count == 0 || isImporting())
        return false;
    // Stamping, encoding and listing thousands of linked songs takes long: it is done with
    // the reading, and only writing their files is left to the main thread.
    auto readAndPrepare = [read = std::move(read), &library = library_](std::size_t index) {
        // Runs on the worker's thread, so library.prepare must not rely on being called from the
        // main thread.
        auto file = read(index);
        // A page over the song limit or without accepted songs is left unprepared; storeLinks then
        // reports it without saving.
        if (file.links && !file.links->tooManySongs && !file.links->accepted.empty())
            file.preparedLinks = library.prepare(file.links->accepted);
        return file;
    };
    worker_.start(
        count, std::move(readAndPrepare), [this](int done) { dialogs_.setImportProgress(done); },
        [this, finished = std::move(finished)](std::vector<backingimport::ReadFile> files) {
            // The progress window goes before store, which may open alerts or the conflict
            // question.
            dialogs_.hideImportProgress();
            const Imported imported = store(std::move(files), false);
            if (finished)
                finished(imported);
        });
    dialogs_.showImportProgress(static_cast<int>(count), [this] {
        worker_.cancel();
        dialogs_.hideImportProgress();
    });
    return true;
}

// Messages about storing pass through here, so one flag silences them all when no window is left.
void BackingFileActions::tell(const QString& message, bool quietly)
{
    if (!quietly)
        dialogs_.alert(message);
}

// Text songs are collected and saved together after the loop, so they follow the document and link
// songs in the result whatever the order of the files: a text A listed before a document B gives
// B, A. Callers that take the last song depend on this order.
BackingFileActions::Imported BackingFileActions::store(std::vector<backingimport::ReadFile> files,
                                                       bool quietly)
{
    using Kind = backingimport::ReadFile::Kind;
    std::vector<BackingSong> imported;
    std::vector<BackingSong> textSongs;
    QStringList otherDocuments;
    for (auto& file : files) {
        switch (file.kind) {
        case Kind::unreadable:
            tell(localized("backing.file.unreadable"), quietly);
            break;
        case Kind::otherDocument:
            otherDocuments << file.path;
            break;
        case Kind::document:
            // The message needs the title, so it is told before arrive takes the song by move.
            if (!file.document->adjusted.empty())
                tell(adjustedMessage(file.document->song.title, file.document->adjusted), quietly);
            if (auto song = arrive(std::move(file.document->song), file.document->bassLine, quietly))
                imported.push_back(std::move(*song));
            break;
        case Kind::refusedDocument:
            tell(localized(file.documentError == BackingTrackDocument::ReadError::tooNew
                               ? "backing.file.tooNew"
                               : "backing.file.unreadable"),
                 quietly);
            break;
        case Kind::links:
            if (auto linked = storeLinks(file, quietly))
                imported.insert(imported.end(), linked->begin(), linked->end());
            break;
        case Kind::text:
            if (!file.adjusted.empty())
                tell(adjustedMessage(file.textSong->title, file.adjusted), quietly);
            textSongs.push_back(std::move(*file.textSong));
            break;
        case Kind::noSong:
            // Only a pasted text has no path: a clipboard without a link says so.
            tell(localized(file.path.isEmpty() ? "backing.import.noLink" : "backing.file.unreadableText"),
                 quietly);
            break;
        }
    }
    // Saved in one batch without going through arrive: texts raise no conflict question.
    if (!textSongs.empty()) {
        const auto saved = library_.saveAll(textSongs);
        imported.insert(imported.end(), saved.begin(), saved.end());
    }
    std::vector<Score> scores;
    // The route receives the whole list in one call, and without a route one alert covers all the
    // paths. Quietly, these documents are passed over, as opening them is not part of storing
    // songs.
    if (!otherDocuments.isEmpty() && !quietly) {
        if (otherDocuments_)
            scores = otherDocuments_(otherDocuments);
        else
            dialogs_.alert(localized("backing.file.unreadable"));
    }
    return {std::move(imported), std::move(scores)};
}

std::optional<std::vector<BackingSong>> BackingFileActions::storeLinks(backingimport::ReadFile& read,
                                                                       bool quietly)
{
    const auto& links = *read.links;
    // Too many songs refuse the page as a whole: nothing of it is stored, not even a first part.
    if (links.tooManySongs) {
        tell(localizedFormat("backing.import.tooMany",
                             {static_cast<std::int64_t>(songimport::maximumLinkedSongs)}),
             quietly);
        return std::vector<BackingSong>{};
    }
    std::vector<BackingSong> saved;
    // Background reading has prepared the songs already; a direct import has not, and saves the
    // accepted list as it stands.
    if (read.preparedLinks)
        saved = library_.saveAll(std::move(*read.preparedLinks));
    else if (!links.accepted.empty())
        saved = library_.saveAll(links.accepted);
    // One message for the whole page, a line per song, rather than a dialog per song.
    std::vector<QString> adjusted;
    for (const auto& [title, headers] : links.adjusted)
        adjusted.push_back(adjustedMessage(title, headers));
    if (!adjusted.empty())
        tell(shortList(adjusted), quietly);
    std::vector<QString> tooLong;
    for (const auto& title : links.tooLong)
        tooLong.push_back(localizedFormat("backing.import.tooLong",
                                          {title, static_cast<std::int64_t>(ChordChart::maximumBars)}));
    if (!tooLong.empty())
        tell(shortList(tooLong), quietly);
    // The general unreadable message is a last resort. A page whose one song is too long has
    // refused empty and anyRead possibly false, but tooLong holds an entry, so the user hears the
    // precise reason alone.
    if (!links.refused.empty()) {
        std::vector<QString> refused;
        for (const auto& entry : links.refused)
            refused.push_back(QString::fromStdString(entry));
        tell(QString::fromStdString(localizedCount("backing.import.refused",
                                                   static_cast<std::int64_t>(links.refused.size()),
                                                   {shortList(refused).toStdString()})),
             quietly);
    } else if (!links.anyRead && links.tooLong.empty()) {
        tell(localized("backing.file.unreadableText"), quietly);
    }
    return saved;
}

// Needs bassLines_ to be set; arrive checks that before calling.
std::optional<Uuid> BackingFileActions::storeBassLine(const Score& bassLine, bool quietly)
{
    const Score* stored = bassLines_->score(bassLine.id());
    if (stored != nullptr) {
        // Dates are made equal before comparing, so that only the music and its other data count.
        // A line that differs from the stored one just in its modified date encodes the same,
        // keeps its id and is not written again.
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
    tell(localizedFormat("backing.import.bassLineFailed",
                         {bassLines_->errorText().value_or(QString()).toStdString()}),
         quietly);
    return std::nullopt;
}

songexport::BassLineLookup BackingFileActions::bassLineLookup() const
{
    if (bassLines_ == nullptr)
        return {};
    // Captures the library pointer rather than this object, and returns a copy of the score, so
    // the caller holds no pointer into the library.
    return [library = bassLines_](const Uuid& id) -> std::optional<Score> {
        const Score* score = library->score(id);
        return score ? std::optional(*score) : std::nullopt;
    };
}

std::optional<BackingSong> BackingFileActions::addImportedSong(BackingSong song,
                                                               const std::optional<Score>& bassLine)
{
    return arrive(std::move(song), bassLine, false);
}

std::optional<BackingSong> BackingFileActions::arrive(BackingSong song, const std::optional<Score>& bassLine,
                                                      bool quietly)
{
    // The bass line is settled before the comparison below, so the song is compared and saved with
    // the id its line really has here, or with none if the line could not be written.
    if (bassLine && bassLines_ != nullptr)
        song.bassLineID = storeBassLine(*bassLine, quietly);
    switch (songimport::arrival(song, library_.songs())) {
    case songimport::Arrival::newSong:
        return library_.save(song);
    case songimport::Arrival::alreadyStored:
        // Nothing is written; the caller gets the stored song, so importing a document twice still
        // yields a song to show. The dereference relies on alreadyStored meaning that the id is in
        // the library.
        return *songimport::storedWithID(library_.songs(), song.id);
    case songimport::Arrival::conflict:
        break;
    }
    // Which of two different songs to keep is the user's to say: without anyone to ask,
    // the stored one stays.
    if (quietly)
        return std::nullopt;
    const BackingSong& stored = *songimport::storedWithID(library_.songs(), song.id);
    switch (dialogs_.askConflict(QString::fromStdString(stored.title))) {
    case BackingFileDialogs::Conflict::keepBoth:
        // The copy gets a title marked as a copy and stands beside the stored song, which stays
        // untouched. Replacing instead saves the arriving song under the id both share.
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
        // Encoded before the panel opens, so the user is not asked for a place for a song that
        // cannot be written.
        const auto data = songexport::exportedData(songs.front(), format, bassLineLookup());
        if (!data) {
            dialogs_.alert(localized("backing.file.unencodable"));
            return;
        }
        const auto path = dialogs_.chooseExportFile(
            QString::fromStdString(songexport::displayName(songs.front(), untitled)),
            QString::fromStdString(songexport::extension(format)));
        if (!path)
            return;
        try {
            writeFileAtomically(path->toStdString(), *data);
        } catch (const std::exception& error) {
            dialogs_.alert(localizedFormat("backing.file.export.failed",
                                           {localizedFileProblem(fileProblemOf(error)).toStdString()}));
        }
        return;
    }
    // An empty choice ends silently, without asking for a folder.
    if (songs.empty())
        return;
    const auto folder = dialogs_.chooseExportFolder(static_cast<int>(songs.size()));
    if (!folder)
        return;
    const auto exported =
        songexport::exportToFolder(songs, format, folder->toStdString(), bassLineLookup(), untitled);
    // A file error takes precedence, and one alert covers the whole batch. With five songs, four
    // written and no error, the fifth could not be encoded, which the second message says.
    if (exported.firstError)
        dialogs_.alert(localizedFormat("backing.file.export.failed",
                                       {localizedFileProblem(*exported.firstError).toStdString()}));
    else if (exported.written.size() < songs.size())
        dialogs_.alert(localized("backing.file.unencodable"));
}

} // namespace qv
