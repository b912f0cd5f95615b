#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/DocumentReading.h"
#include "Shell/Threads/JobThread.h"

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

namespace qv {

class ScoreFileInbox;
class ScoreFileOpener;

// Empties the file inbox once the main window is up and whenever files arrive. The files
// are read on a thread of the receiver's own, so that a large document handed over never
// stops the window; back on the main thread, each goes where its kind says through the
// opener, one after the other, and each score that came out is handed to `openReader`
// once the library lists it. Files that arrive while
// a delivery reads or shows its alerts wait for the next delivery: a delivery is never
// entered twice.
// [main thread]
class ScoreFileReceiver : public QObject {
    Q_OBJECT

public:
    using OpenReader = std::function<void(const Score&)>;
    // Reads one file; runs on the receiver's thread.
    using Reader = std::function<DocumentReading(const QString&)>;

    ScoreFileReceiver(ScoreFileInbox& inbox, ScoreFileOpener& opener, OpenReader openReader,
                      QObject* parent = nullptr, Reader reader = {});

    // Queues a delivery on the event loop, after the current event.
    void scheduleDelivery();
    // Tells the missing and refused files, then starts reading the others; their scores
    // reach `openReader` once read.
    void deliverPending();
    bool isDelivering() const { return delivering_; }

private:
    void finishDelivery(std::shared_ptr<const std::vector<DocumentReading>> readings, std::size_t next);

    ScoreFileInbox& inbox_;
    ScoreFileOpener& opener_;
    OpenReader openReader_;
    Reader reader_;
    bool delivering_ = false;
    bool scheduled_ = false;
    // Last, so that it goes first: a reading under way ends before the receiver does.
    JobThread readings_;
};

} // namespace qv
