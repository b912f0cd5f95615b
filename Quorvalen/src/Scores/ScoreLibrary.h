#pragma once

#include "QuorvalenModels/Library/ScoreListing.h"
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/Score.h"
#include "Shell/Threads/JobThread.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// The folder of score documents and the scores read from it. Every place that
// lists, saves, renames or deletes a score goes through one library. Its documents are
// read, encoded and written on a thread of the library's own, one job after the other in
// the order asked, and what each job found comes back through the main thread's event
// queue: the lists are always those of one reading of the folder, told of every document
// the library has written or removed since. A failed operation leaves its message in
// `errorText` until a view that showed it clears it or a later save or removal succeeds.
// [main thread]
class ScoreLibrary : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<Timestamp()>;
    // Whether a save succeeded; called on the main thread.
    using Saved = std::function<void(bool)>;
    // How the library makes its first reading of the folder: before its constructor
    // returns, or in the background, listing the documents as they are read.
    enum class Reading { beforeReturning, inBackground };

    // A library on `folder`. With `oldFolder`, documents left there by earlier
    // versions are moved in first (never overwriting one of the same name).
    explicit ScoreLibrary(std::filesystem::path folder, std::optional<std::filesystem::path> oldFolder = {},
                          Clock clock = {}, QObject* parent = nullptr,
                          Reading reading = Reading::beforeReturning);
    // Finishes the writes asked for; a reading under way stops.
    ~ScoreLibrary() override;

    // The library on the application's score folder, made on first use; it reads the
    // folder in the background.
    static ScoreLibrary& shared();
    // A document written before marks existed, its repeats moved from its sections to
    // marks as the library moves its own over once; none when there is nothing to move or
    // the sections hold a song order of their own, which marks cannot hold.
    static std::optional<Score> movedToMarks(const Score& score);

    const std::filesystem::path& directory() const { return store_.folder(); }
    const std::vector<Score>& scores() const { return listing_.scores(); }
    const std::vector<ScoreStore::Failure>& failures() const { return listing_.failures(); }
    const std::optional<QString>& errorText() const { return errorText_; }
    void setErrorText(std::optional<QString> text);
    Timestamp now() const { return clock_(); }

    // The listed score with `id`, if any.
    const Score* score(const Uuid& id) const;

    // Whether the first reading of the folder is under way; `scores` and `failures` then
    // hold the documents read so far.
    bool isReading() const { return reading_; }
    // While reading: the documents read so far, out of all the folder holds.
    std::size_t documentsRead() const { return documentsRead_; }
    std::size_t documentsToRead() const { return documentsToRead_; }
    // Runs `then` once the first reading is done, at once when it is.
    void whenRead(std::function<void()> then);
    // Whether `incoming` would be written as the document of the listed score with its
    // identifier, dates aside; worked out off the main thread, after the writes asked
    // for, and answered on it.
    void holdsSameContents(const Score& incoming, std::function<void(bool)> answer);

    // Reads the folder again, waiting for it.
    void reload();
    // Writes the score with `modified` set to now, off the main thread. Once the document
    // is written and read back, the library lists it in its sorted place and `done` gets
    // true; on failure `errorText` is set, nothing else changes and `done` gets false.
    void save(const Score& score, Saved done);
    // The same, waiting for the write: true once the score is listed.
    bool save(const Score& score);
    // Renames the listed score `id`; true also when the title was already that one.
    bool rename(const Uuid& id, const QString& title);
    // Renames the given score and saves it again, even under the same title, without
    // waiting for the write.
    void renameScore(const Score& score, const QString& title);
    // Removes the score's document, and any other document of the folder that holds
    // the same score (a copied file), so that the score does not come back at the
    // next listing. On failure sets `errorText`; returns whether it is gone.
    bool remove(const Score& score);
    // Waits for the reading and the writes under way and takes in what they found.
    void finishWork();

signals:
    void changed();
    void errorTextChanged();
    // The first reading began, read more documents or ended.
    void readingChanged();

private:
    using Result = std::function<void()>;

    void post(std::function<void()> job);
    // [library thread] Hands the job's result to the main thread; `last` ends the job.
    void deliver(Result result, bool last = true);
    void takeResults();
    void startReading(bool published);
    void readFolder(bool published);
    void endReading(bool published, bool markedEarlier);
    void finishReading(bool published, bool listedAgain);
    void succeeded();

    ScoreStore store_;
    Clock clock_;
    ScoreListing listing_;
    // The documents of a reading that is not shown as it goes, until it ends.
    ScoreListing unpublished_;
    std::optional<QString> errorText_;
    bool reading_ = false;
    std::size_t documentsRead_ = 0;
    std::size_t documentsToRead_ = 0;
    std::vector<std::function<void()>> whenRead_;
    // Jobs posted whose last result has not been taken in yet.
    std::size_t unfinished_ = 0;
    std::mutex resultsMutex_;
    std::deque<Result> results_;
    bool closing_ = false; // under resultsMutex_
    std::atomic<bool> stopReading_ = false;
    // Last, so that it goes first: the jobs under way end before what they use.
    JobThread io_{JobThread::Ending::finishesJobs};
};

// A title trimmed of white space and line breaks at both ends.
QString trimmedTitle(const QString& title);

} // namespace qv
