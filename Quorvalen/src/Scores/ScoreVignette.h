#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreVignetteCache.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QPainter;

namespace qv {

class ThumbnailWorker;

// The thumbnail of a score: a small portrait page with the first lines of the
// score engraved on it. A cached image shows at once; otherwise the page waits
// 30 ms before rendering, so that cards scrolled past quickly render nothing, and
// renders on the worker when it has one (until the image comes the page stays blank,
// or shows the page of the score's last save). A score without notes shows a short
// text instead.
// [main thread]
class ScoreVignette : public QWidget {
    Q_OBJECT

public:
    static constexpr int debounceMilliseconds = 30;

    ScoreVignette(const Score& score, ScoreVignetteCache::Shown shown, double width,
                  ScoreVignetteCache& cache, ScoreVignetteCache::Renderer renderer,
                  ThumbnailWorker* worker = nullptr, QWidget* parent = nullptr);
    ~ScoreVignette() override;

    // A new score, notation or drums choice: the image shown stays until the new one
    // replaces it.
    void setScore(const Score& score, ScoreVignetteCache::Shown shown);
    const std::optional<QImage>& image() const { return image_; }
    // Waiting for its pause to end, or for the worker's image.
    bool isRenderPending() const { return timer_.isActive() || rendering_ != nullptr; }

    QSize sizeHint() const override;

private:
    void paintContent(QPainter& p) const;
    void loadImage();
    void render();
    void dropRendering();

    Score score_;
    ScoreVignetteCache::Shown shown_;
    double width_;
    ScoreVignetteCache& cache_;
    ScoreVignetteCache::Renderer renderer_;
    ThumbnailWorker* worker_;
    std::optional<QImage> image_;
    QTimer timer_;
    // Raised when the render on the worker is no longer wanted.
    std::shared_ptr<std::atomic<bool>> rendering_;
    QWidget* content_ = nullptr;
};

} // namespace qv
