#include "Scores/ScoreLibrary.h"

#include "QuorvalenPlatform/Paths/AppPaths.h"
#include "Shell/Localization/Localizer.h"

#include <QStandardPaths>

#include <fstream>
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

// A hidden file in the folder (listings skip it) telling that its older documents were
// moved over to marks: every document written since keeps its sections as the user named
// them, with or without a song order.
constexpr const char* repeatsMovedMark = ".repeats-in-marks";

bool repeatsMoved(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::exists(folder / repeatsMovedMark, error);
}

// Only in a folder that exists: a fresh account gets its folder at the first save.
void markRepeatsMoved(const std::filesystem::path& folder)
{
    std::error_code error;
    if (repeatsMoved(folder) || !std::filesystem::is_directory(folder, error))
        return;
    std::ofstream(folder / repeatsMovedMark);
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

void ScoreLibrary::reload()
{
    ScoreStore::Listing listing = store_.list();
    // Older documents kept their repeats in their sections; they are rewritten once with
    // marks, keeping their modification date and so their place in the list. A score with
    // a song order of its own is left alone: marks cannot hold that order, and moving it
    // over would lose what the sections window made. Once the folder is marked, sections
    // are the song form the user named and are never moved again.
    if (!repeatsMoved(directory())) {
        int migrated = 0;
        for (const Score& listed : listing.scores) {
            if (listed.sections.form())
                continue;
            if (const std::optional<Score> moved = listed.migratedSectionsToMarks()) {
                try {
                    store_.save(*moved);
                    ++migrated;
                } catch (const std::exception&) {
                    // left as it was: its song form still plays its repeats
                }
            }
        }
        if (migrated > 0)
            listing = store_.list();
        markRepeatsMoved(directory());
    }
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
        // What this library writes keeps its sections: the folder's older documents were
        // moved over when it was first listed (a fresh account's folder starts here).
        markRepeatsMoved(directory());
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
