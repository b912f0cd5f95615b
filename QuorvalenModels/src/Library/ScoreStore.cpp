/*
 * Saves, loads and removes scores as one file each in a folder, named by the score's id. A score
 * goes out as JSON text wrapped by the file codec, and comes back through the same two steps in
 * reverse. Failures to read are turned into ScoreStoreError, which also carries a FileProblem.
 * Saving first loads what is already in place, so the reading rules also decide what may be
 * overwritten.
 */
#include "QuorvalenModels/Library/ScoreStore.h"

#include "QuorvalenModels/Score/ScoreJson.h"
#include "QuorvalenModels/Storage/AtomicFile.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <fmt/format.h>

#include <system_error>

namespace qv {

ScoreStoreError::ScoreStoreError(Kind kind, const std::string& description, FileProblem problem,
                                 std::int64_t found, std::int64_t supported)
    : FileProblemError(description, problem), kind_(kind), found_(found), supported_(supported)
{
}

// The kind of problem is taken from the error itself where it tells one, with content as the
// fallback.
ScoreStoreError ScoreStoreError::unreadable(const std::exception& error)
{
    return unreadable(error.what(), fileProblemOf(error, FileProblem::Kind::content));
}

ScoreStoreError ScoreStoreError::unreadable(const std::string& description, FileProblem problem)
{
    return {Kind::unreadable, description, problem, 0, 0};
}

ScoreStoreError ScoreStoreError::tooNew(std::int64_t found, std::int64_t supported)
{
    // Shown as it is, in French, whatever the interface language.
    return {Kind::tooNew,
            fmt::format("format de version {}, cette version de l'application en lit jusqu'à {}", found,
                        supported),
            {FileProblem::Kind::tooNew, found, supported},
            found,
            supported};
}

Bytes ScoreStore::encode(const Score& score)
{
    const std::string text = scoreDocumentText(score);
    return QuorvalenFileCodec::encode({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// Translates the errors of the codec, the document reader and the JSON library; other exceptions
// pass through unchanged.
Score ScoreStore::decode(const Bytes& bytes)
{
    std::optional<Score> score;
    try {
        const Bytes text = QuorvalenFileCodec::decode(bytes);
        score = readScoreDocument(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    } catch (const QuorvalenFileCodec::CodecError& error) {
        throw ScoreStoreError::unreadable(error);
    } catch (const JsonReadError& error) {
        throw ScoreStoreError::unreadable(error);
    } catch (const nlohmann::json::exception& error) {
        throw ScoreStoreError::unreadable(error);
    }
    // The version is known once the document has been read, so a newer one that fails to read is
    // reported as unreadable rather than too new.
    if (score->formatVersion > Score::currentFormatVersion) {
        throw ScoreStoreError::tooNew(score->formatVersion, Score::currentFormatVersion);
    }
    return std::move(*score);
}

std::filesystem::path ScoreStore::fileURL(const Uuid& id) const
{
    return folder_ / (id.toString() + "." + std::string(fileExtension));
}

namespace {

// A document in place that cannot be read (damaged, written by a newer version, or holding
// another score) is kept as it is: saving over it would lose what it holds.
void checkReplaceable(const std::filesystem::path& path, const Uuid& id)
{
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return;
    }
    // load() throws for a damaged or newer document, and that exception is what stops the save.
    // The id comparison is left for files that read well.
    if (ScoreStore::load(path).id() != id) {
        throw ScoreStoreError::unreadable(path.filename().string() + " holds another score",
                                          {FileProblem::Kind::holdsAnother});
    }
}

} // namespace

std::filesystem::path ScoreStore::save(const Score& score) const
{
    std::filesystem::create_directories(folder_);
    // Encoding comes before the file is touched, so a failure there leaves the saved document as
    // it was.
    const Bytes bytes = encode(score);
    const std::filesystem::path path = fileURL(score.id());
    // Must come before the write, which replaces whatever is at the path.
    checkReplaceable(path, score.id());
    writeFileAtomically(path, bytes);
    return path;
}

Score ScoreStore::load(const std::filesystem::path& path)
{
    Bytes bytes;
    try {
        // A framed file cannot inflate beyond the payload limit, and a plain one is the payload.
        bytes = readWholeFile(path, QuorvalenFileCodec::maximumPayloadSize);
    } catch (const std::system_error& error) {
        // A file that cannot be opened or read is thus reported in the same way as one with bad
        // content.
        throw ScoreStoreError::unreadable(error);
    }
    return decode(bytes);
}

// Removing an absent score does nothing. The content is not looked at, so a damaged document can
// be removed too; a failed deletion throws.
void ScoreStore::remove(const Uuid& id) const
{
    const std::filesystem::path path = fileURL(id);
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        std::filesystem::remove(path);
    }
}

} // namespace qv
