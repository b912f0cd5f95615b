#pragma once

#include "BackingLibrary/BackingFileDialogs.h"
#include "Backing/BackingSongLibrary.h"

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

    // What a song read from a text or a link takes when the text does not say.
    void setDefaults(songtext::Defaults defaults) { defaults_ = std::move(defaults); }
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
    // Documents, texts in the song text form and files with iReal links.
    Imported importFiles(const QStringList& paths);
    Imported importChosenFiles() { return importFiles(dialogs_.chooseImportFiles()); }
    // The iReal links on the clipboard.
    std::vector<BackingSong> importPastedLink();
    // The songs of every iReal link in the text; none when it holds no link.
    std::optional<std::vector<BackingSong>> importLinks(const std::string& text);
    // A song read from a document: saved, found already stored, or kept beside the stored
    // song of its id as the user chooses; none when cancelled or not saved.
    std::optional<BackingSong> addImportedSong(BackingSong song, const std::optional<Score>& bassLine = std::nullopt);
    // Keeps a bass line that came with a document; the id the library holds it under: its
    // own when it is new or already there unchanged, a new one beside a different score;
    // none, after telling the user, when it could not be written.
    std::optional<Uuid> storeBassLine(const Score& bassLine);

    // One song through a save panel, several into a chosen folder.
    void exportSongs(const std::vector<BackingSong>& songs, songexport::Format format);

private:
    std::optional<BackingSong> importDocument(const Bytes& bytes);

    BackingSongLibrary& library_;
    BackingFileDialogs& dialogs_;
    songexport::BassLineLookup bassLineLookup() const;

    ScoreLibrary* bassLines_ = nullptr;
    songtext::Defaults defaults_{"", "blues", 120, "piano"};
    std::function<std::vector<Score>(const QStringList&)> otherDocuments_;
};

} // namespace qv
