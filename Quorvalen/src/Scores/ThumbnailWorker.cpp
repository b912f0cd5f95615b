/*
 * Splits a render into a layout job on the worker thread and a drawing step queued to the thread
 * of deliveries_. The job keeps its own copy of the score, so later edits to the caller's do not
 * reach it.
 */
#include "Scores/ThumbnailWorker.h"

#include <new>
#include <optional>
#include <utility>

namespace qv {

void ThumbnailWorker::render(const Score& score, ScoreVignetteCache::Shown shown, qreal width,
                             ScoreVignetteCache::Renderer renderer,
                             std::shared_ptr<const std::atomic<bool>> dropped, Done done)
{
    thread_.post([this, score, shown, width, renderer = std::move(renderer), dropped = std::move(dropped),
                  done = std::move(done)] {
        if (*dropped)
            return;
        // A page too large for the memory left gets no picture: the card shows without one.
        ScoreVignetteCache::Drawing drawing;
        try {
            drawing = renderer(score, shown, width);
        } catch (const std::bad_alloc&) {
            // An empty drawing is still delivered, so done runs with none and the caller learns
            // that the render has ended.
            drawing = {};
        }
        QMetaObject::invokeMethod(
            &deliveries_,
            [dropped, done, drawing = std::move(drawing)] {
                // Tested again because the flag may have been raised during the layout or while
                // this call waited in the queue.
                if (*dropped)
                    return;
                std::optional<QImage> image;
                try {
                    image = drawing ? drawing() : std::nullopt;
                } catch (const std::bad_alloc&) {
                    image.reset();
                }
                done(std::move(image));
            },
            Qt::QueuedConnection);
    });
}

} // namespace qv
