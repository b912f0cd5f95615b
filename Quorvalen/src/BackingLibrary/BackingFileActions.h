#pragma once

#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BackingFileDialogs.h"
#include "BackingLibrary/BackingImportReading.h"
#include "BackingLibrary/BackingImportWorker.h"

#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Library/SongExport.h>
#include <QuorvalenBacking/Library/SongTextForm.h>

#include <QStringList>

#include <functional>
#include <vector>

namespace qv {

// Bringing songs into the library and writing them out, telling the user every failure.
// [main thread]
class ScoreLibrary;

class BackingFileActions {
public:
    BackingFileActions(BackingSongLibrary& library, BackingFileDialogs& dialogs);
    // An import under way is read to its end and what needs no question is stored.
    ~BackingFileActions();
    BackingFileActions(const BackingFileActions&) = delete;
    BackingFileActions& operator=(const BackingFileActions&) = delete;

    // What a song read from a text or a link takes when the text does not say, asked at each
    // import (the playing session's style, tempo and keys instrument).
    using DefaultsSource = std::function<songtext::Defaults()>;
    void setDefaultsSource(DefaultsSource source) { defaultsSource_ = std::move(source); }
    // The library of the songs' own bass lines: documents carry them out and bring them in.
    // Without it documents travel without their bass lines.
    void setBassLines(ScoreLibrary* bassLines) { bassLines_ = bassLines; }
    // Where documents that are no backing tracks go: scores join the score library and come
    // back as stored, presets go to their own importers. Without it they are refused.
    void setOtherDocuments(std::function<std::vector<Score>(const QStringList&)> route)
    {
        otherDocuments_ = std::move(route);
    }

    // What an import brought in, all of it stored already.
    struct Imported {
        std::vector<BackingSong> songs;
        std::vector<Score> scores;
    };
    // Documents, texts in the song text form and files with iReal links, read here.
    Imported importFiles(const QStringList& paths);
    // The iReal links on the clipboard, read here.
    std::vector<BackingSong> importPastedLink();

    // What an import started in the background stored, delivered on the main thread.
    using Finished = std::function<void(Imported)>;
    // The same imports, read and converted on a thread of their own while the dialogs show
    // the progress, so that a long page never freezes the window; what was read is stored
    // and told on the main thread, then `finished` runs. A cancelled import stores nothing
    // and never finishes. One import at a time: false, and nothing done, while one is under
    // way or when there is nothing to import.
    bool startImport(const QStringList& paths, Finished finished);
    bool startChosenImport(Finished finished,
                           BackingFileDialogs::Files offered = BackingFileDialogs::Files::importable)
    {
        return startImport(dialogs_.chooseImportFiles(offered), std::move(finished));
    }
    bool startPastedLink(Finished finished);
    bool isImporting() const { return worker_.isRunning(); }
    // A song read from a document: saved, found already stored, or kept beside the stored
    // song of its id as the user chooses; none when cancelled or not saved.
    std::optional<BackingSong> addImportedSong(BackingSong song,
                                               const std::optional<Score>& bassLine = std::nullopt);
    // Keeps a bass line that came with a document; the id the library holds it under: its
    // own when it is new or already there unchanged, a new one beside a different score;
    // none, after telling the user, when it could not be written.
    std::optional<Uuid> storeBassLine(const Score& bassLine) { return storeBassLine(bassLine, false); }

    // One song through a save panel, several into a chosen folder.
    void exportSongs(const std::vector<BackingSong>& songs, songexport::Format format);

private:
    bool startReading(std::size_t count, BackingImportWorker::Read read, Finished finished);
    // What the read files give, stored and told; quietly, stores only what needs no
    // question and tells nothing.
    Imported store(std::vector<backingimport::ReadFile> files, bool quietly);
    std::optional<std::vector<BackingSong>> storeLinks(backingimport::ReadFile& read, bool quietly);
    void tell(const QString& message, bool quietly);
    std::optional<BackingSong> arrive(BackingSong song, const std::optional<Score>& bassLine, bool quietly);
    std::optional<Uuid> storeBassLine(const Score& bassLine, bool quietly);

    BackingSongLibrary& library_;
    BackingFileDialogs& dialogs_;
    songexport::BassLineLookup bassLineLookup() const;

    ScoreLibrary* bassLines_ = nullptr;
    songtext::Defaults defaults() const;

    DefaultsSource defaultsSource_;
    std::function<std::vector<Score>(const QStringList&)> otherDocuments_;

    BackingImportWorker worker_;
};

} // namespace qv
