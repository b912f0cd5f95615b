#pragma once

#include "Scores/ScoreItem.h"
#include "Scores/ScoreVignetteCache.h"

namespace qv {

class ScoreVignette;
class ThumbnailWorker;

// A score of the library grid: its thumbnail with the selection outline, its
// title on one line and its facts.
// [main thread]
class ScoreCard : public ScoreItem {
    Q_OBJECT

public:
    // Its thumbnail renders on `worker` when one is given.
    ScoreCard(const Score& score, bool selected, ScoreVignetteCache::Shown shown,
              ScoreVignetteCache::Renderer renderer, ThumbnailWorker* worker = nullptr,
              QWidget* parent = nullptr);

    // The room the card keeps around its thumbnail on the sides and above, for the selection
    // outline: 3 points out, 2 wide, so it needs 4. The grid takes it off its spacing.
    static constexpr int outlineRoom = 4;

    ScoreVignette* vignette() const { return vignette_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ScoreVignette* vignette_;
};

} // namespace qv
