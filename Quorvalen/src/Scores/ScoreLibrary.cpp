#include "Scores/ScoreLibrary.h"

#include "QuorvalenPlatform/Paths/AppPaths.h"
#include "Shell/Localization/Localizer.h"

#include <QStandardPaths>

#include <system_error>

namespace qv {

namespace {

bool isDocument(const std::filesystem::path& path)
{
    return path.extension() == "." + std::string(ScoreStore::fileExtension);
}

std::filesystem::path oldDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return std::filesystem::path(documents.toStdString()) / "Partitions";
}

// Earlier builds told a folder whose documents were already moved over to marks by this
// hidden file (listings skip it) and left the marks member out when empty. Its documents
// are of the newer form even without that member.
constexpr const char* earlierMovedMark = ".repeats-in-marks";

bool hasEarlierMovedMark(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::exists(folder / earlierMovedMark, error);
}

} // namespace

QString trimmedTitle(const QString& title)
{
    return title.trimmed();
}

ScoreLibrary::ScoreLibrary(std::filesystem::path folder, std::optional<std::filesystem::path> oldFolder,
                           Clock clock, QObject* parent)
    : QObject(parent), store_(std::move(folder)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); }))
{
    if (oldFolder)
        migrateFrom(*oldFolder);
    reload();
}

ScoreLibrary& ScoreLibrary::shared()
{
    static ScoreLibrary library(AppPaths::scoresFolder(), oldDocumentsFolder());
    return library;
}

void ScoreLibrary::setErrorText(std::optional<QString> text)
{
    errorText_ = std::move(text);
    emit errorTextChanged();
}

// A later success makes an earlier failure's message stale.
void ScoreLibrary::succeeded()
{
    if (errorText_)
        setErrorText(std::nullopt);
    reload();
}

const Score* ScoreLibrary::score(const Uuid& id) const
{
    for (const Score& candidate : scores_) {
        if (candidate.id() == id)
            return &candidate;
    }
    return nullptr;
}

std::optional<Score> ScoreLibrary::movedToMarks(const Score& score)
{
    if (!score.writtenBeforeMarks || score.sections.form())
        return std::nullopt;
    return score.migratedSectionsToMarks();
}

void ScoreLibrary::reload()
{
    ScoreStore::Listing listing = store_.list();
    const bool markedEarlier = hasEarlierMovedMark(directory());
    // Documents written before marks existed kept their repeats in their sections; they are
    // rewritten once with marks, keeping their modification date and so their place in the
    // list. A score with a song order of its own is left alone: marks cannot hold that
    // order, and moving it over would lose what the sections window made. Every document
    // written now carries its marks, so its sections are the song form the user named
    // wherever the file is copied. A folder marked by an earlier build has its documents
    // rewritten as they are, so that they carry marks too.
    int rewritten = 0;
    bool allRewritten = true;
    for (const Score& listed : listing.scores) {
        if (!listed.writtenBeforeMarks || listed.sections.isEmpty())
            continue;
        const std::optional<Score> rewrite =
            markedEarlier ? std::optional<Score>(listed) : movedToMarks(listed);
        if (!rewrite)
            continue;
        try {
            store_.save(*rewrite);
            ++rewritten;
        } catch (const std::exception&) {
            // left as it was: its song form still plays its repeats
            allRewritten = false;
        }
    }
    if (markedEarlier && allRewritten) {
        std::error_code error;
        std::filesystem::remove(directory() / earlierMovedMark, error);
    }
    if (rewritten > 0)
        listing = store_.list();
    publish(std::move(listing));
}

void ScoreLibrary::publish(ScoreStore::Listing listing)
{
    scores_ = std::move(listing.scores);
    failures_ = std::move(listing.failures);
    emit changed();
}

bool ScoreLibrary::save(const Score& score)
{
    Score stamped = score;
    stamped.modified = clock_();
    try {
        store_.save(stamped);
    } catch (const std::exception& error) {
        setErrorText(localizedFormat("scores.error.save", {std::string(error.what())}));
        return false;
    }
    succeeded();
    return true;
}

bool ScoreLibrary::rename(const Uuid& id, const QString& title)
{
    const QString trimmed = trimmedTitle(title);
    const Score* listed = score(id);
    if (trimmed.isEmpty() || listed == nullptr)
        return false;
    if (QString::fromStdString(listed->title) == trimmed)
        return true;
    Score renamed = *listed;
    renamed.title = trimmed.toStdString();
    return save(renamed);
}

void ScoreLibrary::renameScore(const Score& score, const QString& title)
{
    const QString trimmed = trimmedTitle(title);
    if (trimmed.isEmpty())
        return;
    Score renamed = score;
    renamed.title = trimmed.toStdString();
    save(renamed);
}

bool ScoreLibrary::remove(const Score& score)
{
    try {
        store_.remove(score.id());
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(directory(), error)) {
            const std::filesystem::path& path = entry.path();
            if (!isDocument(path) || path == store_.fileURL(score.id()))
                continue;
            try {
                if (ScoreStore::load(path).id() == score.id())
                    std::filesystem::remove(path);
            } catch (const ScoreStoreError&) {
                // not a readable score: it cannot bring this one back
            }
        }
    } catch (const std::exception& error) {
        setErrorText(localizedFormat("scores.error.delete", {std::string(error.what())}));
        return false;
    }
    succeeded();
    return true;
}

void ScoreLibrary::migrateFrom(const std::filesystem::path& oldFolder)
{
    try {
        moveOldDocuments(oldFolder);
    } catch (const std::filesystem::filesystem_error&) {
        // a folder that cannot be read or changed only stays as it is
    }
}

void ScoreLibrary::moveOldDocuments(const std::filesystem::path& oldFolder)
{
    std::error_code error;
    if (!std::filesystem::exists(oldFolder, error))
        return;
    std::vector<std::filesystem::path> documents;
    for (const auto& entry : std::filesystem::directory_iterator(oldFolder, error)) {
        if (isDocument(entry.path()))
            documents.push_back(entry.path());
    }
    if (error || documents.empty())
        return;
    std::filesystem::create_directories(directory(), error);
    for (const std::filesystem::path& document : documents) {
        const std::filesystem::path destination = directory() / document.filename();
        std::error_code moveError;
        if (!std::filesystem::exists(destination, moveError))
            std::filesystem::rename(document, destination, moveError);
    }
    if (std::filesystem::is_empty(oldFolder, error) && !error)
        std::filesystem::remove(oldFolder, error);
}

} // namespace qv
