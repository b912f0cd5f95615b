#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreVignetteCache.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace qv {

// The thumbnail of a score: a small portrait page with the first lines of the
// score engraved on it. A cached image shows at once; otherwise the page waits
// 30 ms before rendering, so that cards scrolled past quickly render nothing. A
// score without notes shows a short text instead.
// [main thread]
class ScoreVignette : public QWidget {
    Q_OBJECT

public:
    static constexpr int debounceMilliseconds = 30;

    ScoreVignette(const Score& score, ScoreVignetteCache::Shown shown, double width,
                  ScoreVignetteCache& cache, ScoreVignetteCache::Renderer renderer,
                  QWidget* parent = nullptr);

    // A new score, notation or drums choice: the image shown stays until the new one
    // replaces it.
    void setScore(const Score& score, ScoreVignetteCache::Shown shown);
    const std::optional<QImage>& image() const { return image_; }
    bool isRenderPending() const { return timer_.isActive(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void loadImage();

    Score score_;
    ScoreVignetteCache::Shown shown_;
    double width_;
    ScoreVignetteCache& cache_;
    ScoreVignetteCache::Renderer renderer_;
    std::optional<QImage> image_;
    QTimer timer_;
};

} // namespace qv
