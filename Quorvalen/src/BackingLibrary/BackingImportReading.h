#pragma once

#include <QuorvalenBacking/Library/BackingSongStore.h>
#include <QuorvalenBacking/Library/BackingTrackDocument.h>
#include <QuorvalenBacking/Library/SongImport.h>
#include <QuorvalenBacking/Library/SongTextForm.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace qv::backingimport {

// What one imported file or pasted text turned out to be. Reading and converting are the
// long part of an import, so they are done here, away from the library and the dialogs:
// what is stored and told follows on the main thread.
struct ReadFile {
    enum class Kind {
        // The file could not be read, or is too large to be an import.
        unreadable,
        // A document of ours that is no backing track: scores and presets go elsewhere.
        otherDocument,
        // A backing-track document, read in `document`.
        document,
        // A backing-track document that could not be decoded: `documentError` says why.
        refusedDocument,
        // Song links, read in `links`.
        links,
        // A text in the song text form, read in `textSong`, with the headers replaced.
        text,
        // A text with neither a link nor a chart.
        noSong,
    };

    Kind kind = Kind::unreadable;
    QString path;
    std::optional<BackingTrackDocument> document;
    BackingTrackDocument::ReadError documentError = BackingTrackDocument::ReadError::unreadable;
    std::optional<songimport::LinkSongs> links;
    // The accepted linked songs, made ready to be saved.
    std::optional<BackingSongStore::Prepared> preparedLinks;
    std::optional<BackingSong> textSong;
    std::vector<std::string> adjusted;
};

// The largest file an import reads: no song file, text or link page comes near it.
inline constexpr std::size_t maximumImportSize = 64u * 1024u * 1024u;

// The file at `path`; a text's song is titled after the file. [any thread]
ReadFile readFile(const QString& path, songtext::Defaults defaults, Timestamp now);
// The song links of a pasted text: `noSong` when it holds none. [any thread]
ReadFile readPastedText(const std::string& text, const songtext::Defaults& defaults, Timestamp now);

} // namespace qv::backingimport
