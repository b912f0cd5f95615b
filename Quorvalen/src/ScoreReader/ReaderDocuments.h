#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreImport.h"

#include <functional>
#include <vector>

class QWidget;

namespace qv {

// What a reader's File menu does besides Export: New opens an editor on a fresh score,
// Open and Import end in reader windows of their own. An empty action leaves its menu
// item disabled. [main thread]
struct ReaderDocuments {
    std::function<void()> newScore;
    // The scores chosen in the open panel, in the panel's order; empty when cancelled.
    std::function<std::vector<Score>()> openWithPanel;
    std::function<ScoreImport::Outcome()> importScore;
    std::function<void(const Score&)> openReader;

    // The application's: panels and alerts over `window`, the shared library and windows.
    // Empty without the application's window manager.
    static ReaderDocuments forApplication(QWidget* window);
};

} // namespace qv
