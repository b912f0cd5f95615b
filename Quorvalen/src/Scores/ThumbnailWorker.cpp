#include "Scores/ThumbnailWorker.h"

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
        ScoreVignetteCache::Drawing drawing = renderer(score, shown, width);
        QMetaObject::invokeMethod(
            &deliveries_,
            [dropped, done, drawing = std::move(drawing)] {
                if (!*dropped)
                    done(drawing ? drawing() : std::nullopt);
            },
            Qt::QueuedConnection);
    });
}

} // namespace qv
