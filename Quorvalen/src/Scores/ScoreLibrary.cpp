#include "Scores/ScoreLibrary.h"

#include "QuorvalenModels/Storage/FileProblem.h"
#include "QuorvalenPlatform/Paths/AppPaths.h"
#include "Shell/Localization/FileProblemText.h"
#include "Shell/Localization/Localizer.h"

#include <QStandardPaths>

#include <chrono>
#include <future>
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

void moveDocuments(const std::filesystem::path& folder, const std::filesystem::path& oldFolder)
{
    std::error_code error;
    std::vector<std::filesystem::path> documents;
    for (const auto& entry : std::filesystem::directory_iterator(oldFolder, error)) {
        if (isDocument(entry.path()))
            documents.push_back(entry.path());
    }
    if (error || documents.empty())
        return;
    std::filesystem::create_directories(folder, error);
    for (const std::filesystem::path& document : documents) {
        const std::filesystem::path destination = folder / document.filename();
        std::error_code moveError;
        if (!std::filesystem::exists(destination, moveError))
            std::filesystem::rename(document, destination, moveError);
    }
    if (std::filesystem::is_empty(oldFolder, error) && !error)
        std::filesystem::remove(oldFolder, error);
}

// [library thread]
void moveOldDocuments(const std::filesystem::path& folder, const std::filesystem::path& oldFolder)
{
    std::error_code error;
    if (!std::filesystem::exists(oldFolder, error))
        return;
    try {
        moveDocuments(folder, oldFolder);
    } catch (const std::filesystem::filesystem_error&) {
        // a folder that cannot be read or changed only stays as it is
    }
}

} // namespace

QString trimmedTitle(const QString& title)
{
    return title.trimmed();
}

ScoreLibrary::ScoreLibrary(std::filesystem::path folder, std::optional<std::filesystem::path> oldFolder,
                           Clock clock, QObject* parent, Reading reading)
    : QObject(parent), store_(std::move(folder)),
      clock_(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); }))
{
    if (oldFolder) {
        post([this, oldFolder = *oldFolder] {
            moveOldDocuments(directory(), oldFolder);
            deliver([] {});
        });
    }
    startReading(reading == Reading::inBackground);
    if (reading == Reading::beforeReturning)
        finishWork();
}

ScoreLibrary::~ScoreLibrary()
{
    // The writes asked for still reach the disk (the thread finishes them as it goes);
    // what they found is no one's any more.
    {
        const std::lock_guard lock(resultsMutex_);
        closing_ = true;
    }
    stopReading_ = true;
}

ScoreLibrary& ScoreLibrary::shared()
{
    static ScoreLibrary library(AppPaths::scoresFolder(), oldDocumentsFolder(), {}, nullptr,
                                Reading::inBackground);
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
    emit changed();
}

const Score* ScoreLibrary::score(const Uuid& id) const
{
    for (const Score& candidate : scores()) {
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

void ScoreLibrary::post(std::function<void()> job)
{
    ++unfinished_;
    io_.post(std::move(job));
}

void ScoreLibrary::deliver(Result result, bool last)
{
    {
        const std::lock_guard lock(resultsMutex_);
        if (closing_)
            return;
        results_.push_back([this, result = std::move(result), last] {
            if (last)
                --unfinished_;
            result();
        });
    }
    QMetaObject::invokeMethod(
        this, [this] { takeResults(); }, Qt::QueuedConnection);
}

// One result at a time: a result that opens an alert lets later ones in through the
// alert's own event loop, still in order.
void ScoreLibrary::takeResults()
{
    for (;;) {
        Result result;
        {
            const std::lock_guard lock(resultsMutex_);
            if (results_.empty())
                return;
            result = std::move(results_.front());
            results_.pop_front();
        }
        result();
    }
}

void ScoreLibrary::finishWork()
{
    while (unfinished_ > 0) {
        std::promise<void> idle;
        io_.post([&idle] { idle.set_value(); });
        idle.get_future().wait();
        takeResults();
    }
}

void ScoreLibrary::whenRead(std::function<void()> then)
{
    if (!reading_) {
        then();
        return;
    }
    whenRead_.push_back(std::move(then));
}

void ScoreLibrary::holdsSameContents(const Score& incoming, std::function<void(bool)> answer)
{
    const Score* listed = score(incoming.id());
    if (listed == nullptr) {
        answer(false);
        return;
    }
    post([this, listed = *listed, incoming, answer = std::move(answer)] {
        bool same = false;
        try {
            Score dated = incoming;
            dated.created = listed.created;
            dated.modified = listed.modified;
            same = ScoreStore::encode(listed) == ScoreStore::encode(dated);
        } catch (const std::exception&) {
            // a score that cannot be written is no copy of one that was
        }
        deliver([same, answer] { answer(same); });
    });
}

void ScoreLibrary::reload()
{
    finishWork();
    startReading(false);
    finishWork();
}

void ScoreLibrary::startReading(bool published)
{
    if (published) {
        reading_ = true;
        documentsRead_ = 0;
        documentsToRead_ = 0;
        emit readingChanged();
    }
    unpublished_ = {};
    post([this, published] { readFolder(published); });
}

// [library thread] Reads every document of the folder, handing them over in batches, about
// ten a second when they are shown as they come.
void ScoreLibrary::readFolder(bool published)
{
    using namespace std::chrono_literals;
    const std::vector<std::filesystem::path> documents = store_.documents();
    const std::size_t count = documents.size();
    const bool markedEarlier = hasEarlierMovedMark(directory());
    std::vector<ScoreListing::Entry> batch;
    const auto handOver = [this, published, count, markedEarlier, &batch](bool last) {
        deliver(
            [this, published, count, markedEarlier, batch = std::move(batch), last]() mutable {
                ScoreListing& listing = published ? listing_ : unpublished_;
                for (ScoreListing::Entry& entry : batch)
                    listing.add(std::move(entry));
                if (published) {
                    documentsRead_ += batch.size();
                    documentsToRead_ = count;
                    emit changed();
                    emit readingChanged();
                }
                if (last)
                    endReading(published, markedEarlier);
            },
            false);
        batch.clear();
    };
    auto handedOver = std::chrono::steady_clock::now();
    for (const std::filesystem::path& path : documents) {
        if (stopReading_)
            break;
        batch.push_back(ScoreListing::read(path));
        if (published && std::chrono::steady_clock::now() - handedOver >= 100ms) {
            handOver(false);
            handedOver = std::chrono::steady_clock::now();
        }
    }
    handOver(true);
    deliver([] {});
}

// Documents written before marks existed kept their repeats in their sections; they are
// rewritten once with marks, keeping their modification date and so their place in the
// list. A score with a song order of its own is left alone: marks cannot hold that order,
// and moving it over would lose what the sections window made. Every document written now
// carries its marks, so its sections are the song form the user named wherever the file
// is copied. A folder marked by an earlier build has its documents rewritten as they are,
// so that they carry marks too.
void ScoreLibrary::endReading(bool published, bool markedEarlier)
{
    if (!published)
        listing_ = std::move(unpublished_);
    std::vector<Score> rewrites;
    for (const Score& listed : scores()) {
        if (!listed.writtenBeforeMarks || listed.sections.isEmpty())
            continue;
        if (std::optional<Score> rewrite =
                markedEarlier ? std::optional<Score>(listed) : movedToMarks(listed))
            rewrites.push_back(std::move(*rewrite));
    }
    if (rewrites.empty() && !markedEarlier) {
        finishReading(published, false);
        return;
    }
    post([this, published, markedEarlier, rewrites = std::move(rewrites)] {
        int rewritten = 0;
        bool allRewritten = true;
        for (const Score& rewrite : rewrites) {
            try {
                store_.save(rewrite);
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
        // Listed again when one of them was written.
        std::optional<ScoreListing> again;
        if (rewritten > 0) {
            again.emplace();
            for (const std::filesystem::path& path : store_.documents())
                again->add(ScoreListing::read(path));
        }
        deliver([this, published, again = std::move(again)]() mutable {
            if (again)
                listing_ = std::move(*again);
            finishReading(published, again.has_value());
        });
    });
}

void ScoreLibrary::finishReading(bool published, bool listedAgain)
{
    if (!published || listedAgain)
        emit changed();
    if (!published)
        return;
    reading_ = false;
    emit readingChanged();
    for (const std::function<void()>& then : std::exchange(whenRead_, {}))
        then();
}

void ScoreLibrary::save(const Score& score, Saved done)
{
    Score stamped = score;
    stamped.modified = clock_();
    post([this, stamped = std::move(stamped), done = std::move(done)] {
        try {
            const std::filesystem::path path = store_.save(stamped);
            // Listed as the folder now holds it.
            deliver([this, entry = ScoreListing::read(path), done]() mutable {
                listing_.add(std::move(entry));
                succeeded();
                if (done)
                    done(true);
            });
        } catch (const std::exception& error) {
            deliver([this, problem = fileProblemOf(error), done] {
                setErrorText(
                    localizedFormat("scores.error.save", {localizedFileProblem(problem).toStdString()}));
                if (done)
                    done(false);
            });
        }
    });
}

bool ScoreLibrary::save(const Score& score)
{
    bool saved = false;
    save(score, [&saved](bool succeeded) { saved = succeeded; });
    finishWork();
    return saved;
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
    save(renamed, {});
}

bool ScoreLibrary::remove(const Score& score)
{
    // A write of it still under way would bring it back.
    finishWork();
    std::vector<std::filesystem::path> paths = listing_.pathsOf(score.id());
    try {
        store_.remove(score.id());
        for (const std::filesystem::path& path : paths)
            std::filesystem::remove(path);
    } catch (const std::exception& error) {
        setErrorText(localizedFormat("scores.error.delete",
                                     {localizedFileProblem(fileProblemOf(error)).toStdString()}));
        return false;
    }
    paths.push_back(store_.fileURL(score.id()));
    listing_.removed(paths);
    succeeded();
    return true;
}

} // namespace qv
