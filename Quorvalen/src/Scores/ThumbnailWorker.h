#pragma once

#include "Scores/ScoreVignetteCache.h"
#include "Shell/Threads/JobThread.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Lays out the library's thumbnails one after the other on a thread of its own, so that
// laying out the first page of a long score never holds the window; each page is then
// drawn on the main thread, through its event queue. A render whose card has gone by the
// time its turn comes is skipped. Going away, it waits for the layout under way.
// [main thread]
class ThumbnailWorker {
public:
    using Done = std::function<void(std::optional<QImage>)>;

    ThumbnailWorker() = default;
    ThumbnailWorker(const ThumbnailWorker&) = delete;
    ThumbnailWorker& operator=(const ThumbnailWorker&) = delete;

    // Lays the page out with `renderer` [worker thread], then draws it and calls `done`
    // [main thread], unless `dropped` holds by then.
    void render(const Score& score, ScoreVignetteCache::Shown shown, qreal width,
                ScoreVignetteCache::Renderer renderer, std::shared_ptr<const std::atomic<bool>> dropped,
                Done done);

private:
    // Whatever is still queued for it goes with it, after the thread has been joined.
    QObject deliveries_;
    JobThread thread_;
};

} // namespace qv
