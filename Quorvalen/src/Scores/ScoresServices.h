#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/DocumentRoutes.h"
#include "Scores/ScoreImporters.h"
#include "Scores/ScoreVignetteCache.h"

#include <QWidget>

#include <functional>

namespace qv {

class DefaultsStore;
class ScorePlayer;
class ScorePlayheadClock;
class WindowManager;

// What the Scores tab and the score windows need of the application. The
// renderers and readers of other features are plugged in when they exist; empty
// ones leave their place to a plain fallback.
struct ScoresServices {
    WindowManager* windows = nullptr;
    DefaultsStore* defaults = nullptr;
    DocumentRoutes routes;
    ScoreImporters importers;
    // The first lines of a score engraved as a page image.
    ScoreVignetteCache::Renderer thumbnails;
    // The notation view of a score in its window; none: the window shows the facts only.
    std::function<QWidget*(const Score&, QWidget* parent)> notationView;
    // The player every score window plays through and the playhead it publishes; none:
    // the windows show no transport.
    ScorePlayer* player = nullptr;
    const ScorePlayheadClock* playhead = nullptr;

    bool isComplete() const { return windows && defaults; }

    // The application's services, installed once they exist; incomplete before.
    static ScoresServices& shared();
};

} // namespace qv
