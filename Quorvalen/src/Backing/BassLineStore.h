#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace qv {

class BackingSession;
class ScoreLibrary;

// The scores that songs play as their own bass lines, kept apart from the user's score
// library in a library and folder of their own, with the lines made for a song and not yet
// saved. A save in the library takes precedence over a prepared line of the same id; the
// prepared lines live until the application quits. Views observe the library. [main thread]
class BackingBassLineStore {
public:
    // A store on `folder`, listed at once; by default "Lignes BackTrack" in the
    // application's support folder.
    explicit BackingBassLineStore(std::optional<std::filesystem::path> folder = std::nullopt);
    ~BackingBassLineStore();
    BackingBassLineStore(const BackingBassLineStore&) = delete;
    BackingBassLineStore& operator=(const BackingBassLineStore&) = delete;

    // The store of the application, made on first use on the default folder, unless another
    // one was set.
    static BackingBassLineStore& shared();
    // Makes `store` the shared one (none: back to the default one); the caller keeps it.
    static void setShared(BackingBassLineStore* store);

    ScoreLibrary& library() const { return *library_; }

    // The saved line with `id`; never a prepared one.
    const Score* score(const std::optional<Uuid>& id) const;
    // The saved line, else the prepared one.
    std::optional<Score> editableScore(const Uuid& id) const;
    // Keeps a new line until it is saved, replacing an earlier unsaved one of its id.
    void prepare(Score score);

    // The title of a new line for a song: its trimmed title, the untitled text for a blank one.
    static QString lineTitle(const QString& songTitle);
    // An empty line for the song the session holds, titled after it. Lines are kept in the
    // song's written key and follow its transposition when played, so the line is built on
    // the written chart and key, whatever key the song is shown in.
    static Score newLine(const BackingSession& session, const Uuid& id, const std::string& tuningID);

private:
    std::unique_ptr<ScoreLibrary> library_;
    std::map<Uuid, Score> prepared_;
};

} // namespace qv
