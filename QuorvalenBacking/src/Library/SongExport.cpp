/*
 * Turns songs into text or document bytes and writes them to a folder, one file per song. Each
 * song is encoded first, then given a file name that is free in the folder, then written. A song
 * that can't be encoded is skipped, and a failed write doesn't stop the songs after it.
 */
#include "QuorvalenBacking/Library/SongExport.h"

#include "QuorvalenBacking/Library/BackingTrackDocument.h"
#include "QuorvalenBacking/Library/SongTextForm.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace qv::songexport {

namespace {

/// Writes a new file; fails when one of that name exists already.
void writeNewFile(const std::filesystem::path& path, const Bytes& data)
{
    // The "x" mode refuses an existing file, so one that appears after the caller's name check is
    // not overwritten.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wbx"), &std::fclose);
    if (!file) {
        throw std::system_error(errno, std::generic_category(), path.filename().string());
    }
    // Flushing brings out errors of buffered writes here, since the result of closing is dropped.
    if (std::fwrite(data.data(), 1, data.size(), file.get()) != data.size() || std::fflush(file.get()) != 0) {
        // Kept before the removal, which may change errno.
        const int error = errno;
        std::filesystem::remove(path);
        throw std::system_error(error, std::generic_category(), path.filename().string());
    }
}

} // namespace

std::string extension(Format format)
{
    return format == Format::text ? "txt" : "quorvalen";
}

std::string displayName(const BackingSong& song, const std::string& untitled)
{
    const std::string name = trimmedTitle(song.title);
    return name.empty() ? untitled : name;
}

std::string safeFileName(const BackingSong& song, const std::string& untitled)
{
    std::string name = displayName(song, untitled);
    for (char& c : name) {
        if (c == '/' || c == ':') {
            c = '-';
        }
    }
    // A leading dot would hide the file on Unix-like systems, so ".Intro" becomes "_.Intro".
    return name.starts_with('.') ? "_" + name : name;
}

std::optional<Bytes> exportedData(const BackingSong& song, Format format, const BassLineLookup& bassLines)
{
    if (format == Format::text) {
        const std::string text = songtext::write(song);
        return Bytes(text.begin(), text.end());
    }
    try {
        // The lookup may be empty; it is called only for a song with a bass line ID.
        const auto bassLine = song.bassLineID && bassLines ? bassLines(*song.bassLineID) : std::nullopt;
        return BackingTrackDocument::encode(song, bassLine);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

FolderExport exportToFolder(const std::vector<BackingSong>& songs, Format format,
                            const std::filesystem::path& folder, const BassLineLookup& bassLines,
                            const std::string& untitled)
{
    FolderExport result;
    const std::string suffix = "." + extension(format);
    for (const auto& song : songs) {
        const auto data = exportedData(song, format, bassLines);
        if (!data) {
            continue;
        }
        const std::string base = safeFileName(song, untitled);
        auto path = folder / (base + suffix);
        // Two songs titled "Blues" become "Blues.txt" and "Blues 2.txt", as the first is already
        // on disk when the second is named.
        for (int counter = 2; std::filesystem::exists(path); ++counter) {
            path = folder / (base + " " + std::to_string(counter) + suffix);
        }
        try {
            writeNewFile(path, *data);
            result.written.push_back(path);
        } catch (const std::exception& error) {
            // Later errors are dropped so that the first one is reported.
            if (!result.firstError) {
                result.firstError = fileProblemOf(error);
            }
        }
    }
    return result;
}

} // namespace qv::songexport
