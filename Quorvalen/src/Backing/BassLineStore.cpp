/*
 * Holds bass lines in two places: a score library on a folder of its own, and a map in memory for
 * lines made but not yet saved. Reads for editing ask the library first and the map second, so a
 * prepared line left in the map after its save is simply hidden by the saved one. New lines take
 * their chart, tempo and key from the session.
 */
#include "Backing/BassLineStore.h"

#include "Backing/BackingSession.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Bass/BassLineScore.h"

#include <QuorvalenPlatform/Paths/AppPaths.h>

#include <chrono>

namespace qv {

namespace {

// Null stands for the default store. The pointer is borrowed, so whoever sets a store must set
// null again before destroying it.
BackingBassLineStore* sharedBassLineStore = nullptr;

} // namespace

BackingBassLineStore::BackingBassLineStore(std::optional<std::filesystem::path> folder)
    : library_(
        std::make_unique<ScoreLibrary>(folder.value_or(AppPaths::supportFolder() / "Lignes BackTrack")))
{
}

// Defined here because deleting the library needs its complete type, which the header only
// declares.
BackingBassLineStore::~BackingBassLineStore() = default;

BackingBassLineStore& BackingBassLineStore::shared()
{
    if (sharedBassLineStore != nullptr)
        return *sharedBassLineStore;
    static BackingBassLineStore* standard = new BackingBassLineStore;
    return *standard;
}

void BackingBassLineStore::setShared(BackingBassLineStore* store)
{
    sharedBassLineStore = store;
}

const Score* BackingBassLineStore::score(const std::optional<Uuid>& id) const
{
    return id ? library_->score(*id) : nullptr;
}

std::optional<Score> BackingBassLineStore::editableScore(const Uuid& id) const
{
    if (const Score* saved = score(id))
        return *saved;
    if (const auto found = prepared_.find(id); found != prepared_.end())
        return found->second;
    return std::nullopt;
}

void BackingBassLineStore::prepare(Score score)
{
    // Copied out first, so that the map's key does not depend on a score that is being moved from.
    const Uuid id = score.id();
    prepared_.insert_or_assign(id, std::move(score));
}

QString BackingBassLineStore::lineTitle(const QString& songTitle)
{
    QString title = trimmedTitle(songTitle);
    if (title.isEmpty())
        title = localized("backing.untitled");
    return localizedFormat("backing.bassline.custom.title", {title.toStdString()});
}

Score BackingBassLineStore::newLine(const BackingSession& session, const Uuid& id,
                                    const std::string& tuningID)
{
    const QString title = lineTitle(QString::fromStdString(session.title()));
    return BassLineScore::makeLineScore(
        id, title.toStdString(), {session.writtenChart(), session.tempo(), session.writtenKey(), tuningID},
        std::chrono::system_clock::now());
}

} // namespace qv
