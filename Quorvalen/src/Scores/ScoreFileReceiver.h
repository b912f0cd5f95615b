#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QObject>

#include <functional>

namespace qv {

class ScoreFileInbox;
class ScoreFileOpener;

// Empties the file inbox once the main window is up and whenever files arrive,
// opens them through the library and hands each score that came out to
// `openReader`. Files that arrive while a delivery shows its alerts wait for the
// next delivery: a delivery is never entered twice.
// [main thread]
class ScoreFileReceiver : public QObject {
    Q_OBJECT

public:
    using OpenReader = std::function<void(const Score&)>;

    ScoreFileReceiver(ScoreFileInbox& inbox, ScoreFileOpener& opener, OpenReader openReader,
                      QObject* parent = nullptr);

    // Queues a delivery on the event loop, after the current event.
    void scheduleDelivery();
    void deliverPending();
    bool isDelivering() const { return delivering_; }

private:
    ScoreFileInbox& inbox_;
    ScoreFileOpener& opener_;
    OpenReader openReader_;
    bool delivering_ = false;
    bool scheduled_ = false;
};

} // namespace qv
