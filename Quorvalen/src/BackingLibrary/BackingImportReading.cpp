/*
 * Turns one file or pasted text into a ReadFile whose kind tells which other field is filled. A
 * file is sorted by its suffix first: the app's own documents are decoded, and anything else is
 * decoded as text, searched for song links and only then tried as a chart. A file that cannot be
 * read or a document that is refused comes back as a kind, not as an exception.
 */
#include "BackingLibrary/BackingImportReading.h"

#include <QuorvalenModels/Storage/AtomicFile.h>

#include <QFileInfo>

namespace qv::backingimport {

ReadFile readFile(const QString& path, songtext::Defaults defaults, Timestamp now)
{
    ReadFile read;
    read.path = path;
    const QFileInfo info(path);
    Bytes bytes;
    try {
        bytes = readWholeFile(info.absoluteFilePath().toStdString(), maximumImportSize);
    } catch (const std::exception&) {
        // The kind still has its default, unreadable.
        return read;
    }
    if (info.suffix().toLower() == QStringLiteral("quorvalen")) {
        if (!BackingTrackDocument::isBackingFile(bytes)) {
            read.kind = ReadFile::Kind::otherDocument;
            return read;
        }
        try {
            read.document = BackingTrackDocument::read(bytes);
            read.kind = ReadFile::Kind::document;
        } catch (const BackingTrackDocument::ReadFailure& failure) {
            read.kind = ReadFile::Kind::refusedDocument;
            read.documentError = failure.error;
        }
        return read;
    }
    const std::string text =
        songimport::decodedText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    bytes = {};
    // Links win: a text with both links and a chart gives the links alone.
    read.links = songimport::readLinks(text, defaults, now);
    if (read.links) {
        read.kind = ReadFile::Kind::links;
        return read;
    }
    // Set after the link search, so links are read with the caller's own defaults.
    // "Blue.Bossa.txt" gives the title "Blue.Bossa", as only the last suffix goes.
    defaults.title = info.completeBaseName().toStdString();
    read.textSong = songtext::read(text, defaults, now, &read.adjusted);
    read.kind = read.textSong ? ReadFile::Kind::text : ReadFile::Kind::noSong;
    return read;
}

ReadFile readPastedText(const std::string& text, const songtext::Defaults& defaults, Timestamp now)
{
    ReadFile read;
    read.links = songimport::readLinks(text, defaults, now);
    read.kind = read.links ? ReadFile::Kind::links : ReadFile::Kind::noSong;
    return read;
}

} // namespace qv::backingimport
