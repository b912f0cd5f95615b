/*
 * Wraps the song store for the interface: each change goes to the store first and is then
 * announced by signals, so listeners that read back see the new state. Store errors and load
 * failures are turned into localised text here. Saving and removing share one pattern, which takes
 * the last error before the call and lets publish compare it with the one after.
 */
#include "Backing/BackingSongLibrary.h"

#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenPlatform/Paths/AppPaths.h>

namespace qv {

BackingSongLibrary::BackingSongLibrary(std::filesystem::path directory, QObject* parent)
    : QObject(parent), store_(std::move(directory))
{
}

BackingSongLibrary& BackingSongLibrary::shared()
{
    // Created at the first call and not deleted, so references to it stay valid until the process
    // ends.
    static BackingSongLibrary* library = new BackingSongLibrary(AppPaths::backingSongsFolder());
    return *library;
}

QString BackingSongLibrary::errorText() const
{
    const auto& error = store_.lastError();
    if (!error)
        return {};
    const char* key = error->operation == BackingSongStore::Error::Operation::save
                          ? "backing.library.error.save"
                          : "backing.library.error.delete";
    return localizedFormat(key, {localizedFileProblem(error->problem).toStdString()});
}

void BackingSongLibrary::clearError()
{
    // Without an error there is nothing to clear, and listeners are spared an empty change signal.
    if (!store_.lastError())
        return;
    store_.clearError();
    emit errorChanged();
}

void BackingSongLibrary::clearAdjusted()
{
    if (store_.adjusted().empty())
        return;
    store_.clearAdjusted();
    emit adjustedChanged();
}

QString BackingSongLibrary::failureReason(const BackingSongStore::Failure& failure)
{
    switch (failure.kind) {
    case BackingSongStore::Failure::Kind::tooNew:
        return localized("backing.library.newer");
    case BackingSongStore::Failure::Kind::invalidMeter:
        return localizedFormat("backing.library.damaged",
                               {localized("backing.library.damaged.meter").toStdString()});
    // Leaves the switch for the general text below, which names the file problem as the cause of
    // the damage.
    case BackingSongStore::Failure::Kind::unreadable:
        break;
    }
    return localizedFormat("backing.library.damaged", {localizedFileProblem(failure.problem).toStdString()});
}

void BackingSongLibrary::publish(const std::optional<BackingSongStore::Error>& errorBefore)
{
    // Sent even when the operation failed, because the result is not looked at here; the error
    // signal follows only if the error differs from the earlier one.
    emit songsChanged();
    if (store_.lastError() != errorBefore)
        emit errorChanged();
}

void BackingSongLibrary::reload()
{
    store_.reload();
    emit songsChanged();
}

std::optional<BackingSong> BackingSongLibrary::save(const BackingSong& song)
{
    // Taken as a copy, since the store's own error may change during the call and the comparison
    // in publish needs the old one.
    const auto errorBefore = store_.lastError();
    auto saved = store_.save(song);
    publish(errorBefore);
    return saved;
}

std::vector<BackingSong> BackingSongLibrary::saveAll(const std::vector<BackingSong>& songs)
{
    const auto errorBefore = store_.lastError();
    auto saved = store_.saveAll(songs);
    publish(errorBefore);
    return saved;
}

std::vector<BackingSong> BackingSongLibrary::saveAll(BackingSongStore::Prepared prepared)
{
    const auto errorBefore = store_.lastError();
    // The prepared songs are moved into the store, so the caller's batch is used up by this call.
    auto saved = store_.saveAll(std::move(prepared));
    publish(errorBefore);
    return saved;
}

void BackingSongLibrary::remove(const std::vector<BackingSong>& songs)
{
    const auto errorBefore = store_.lastError();
    store_.remove(songs);
    publish(errorBefore);
}

} // namespace qv
