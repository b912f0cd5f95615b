#pragma once

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/Score.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

// The folder of score documents and the scores read from it. Every place that
// lists, saves, renames or deletes a score goes through one library; the lists
// are always the result of one listing of the folder. A failed operation leaves
// its message in `errorText` until a view that showed it clears it or a later
// save or removal succeeds.
// [main thread]
class ScoreLibrary : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<Timestamp()>;

    // A library on `folder`. With `oldFolder`, documents left there by earlier
    // versions are moved in first (never overwriting one of the same name).
    explicit ScoreLibrary(std::filesystem::path folder, std::optional<std::filesystem::path> oldFolder = {},
                          Clock clock = {}, QObject* parent = nullptr);

    // The library on the application's score folder, made on first use.
    static ScoreLibrary& shared();
    // A document written before marks existed, its repeats moved from its sections to
    // marks as the library moves its own over once; none when there is nothing to move or
    // the sections hold a song order of their own, which marks cannot hold.
    static std::optional<Score> movedToMarks(const Score& score);

    const std::filesystem::path& directory() const { return store_.folder(); }
    const std::vector<Score>& scores() const { return scores_; }
    const std::vector<ScoreStore::Failure>& failures() const { return failures_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    void setErrorText(std::optional<QString> text);
    Timestamp now() const { return clock_(); }

    // The listed score with `id`, if any.
    const Score* score(const Uuid& id) const;

    void reload();
    // Writes the score with `modified` set to now and lists the folder again; on
    // failure sets `errorText` and changes nothing.
    bool save(const Score& score);
    // Renames the listed score `id`; true also when the title was already that one.
    bool rename(const Uuid& id, const QString& title);
    // Renames the given score and saves it again, even under the same title.
    void renameScore(const Score& score, const QString& title);
    // Removes the score's document, and any other document of the folder that holds
    // the same score (a copied file), so that the score does not come back at the
    // next listing. On failure sets `errorText`; returns whether it is gone.
    bool remove(const Score& score);

signals:
    void changed();
    void errorTextChanged();

private:
    void migrateFrom(const std::filesystem::path& oldFolder);
    void moveOldDocuments(const std::filesystem::path& oldFolder);
    void publish(ScoreStore::Listing listing);
    void succeeded();

    ScoreStore store_;
    Clock clock_;
    std::vector<Score> scores_;
    std::vector<ScoreStore::Failure> failures_;
    std::optional<QString> errorText_;
};

// A title trimmed of white space and line breaks at both ends.
QString trimmedTitle(const QString& title);

} // namespace qv
