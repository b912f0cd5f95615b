#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "Scores/ScoreImport.h"

#include <functional>

class QWidget;

namespace qv {

// What a reader's File menu does besides Export: New opens an editor on a fresh score,
// Open and Import end in reader windows of their own. An empty action leaves its menu
// item disabled. [main thread]
struct ReaderDocuments {
    std::function<void()> newScore;
    // Opens the documents chosen in the open panel, each score in a reader window of its
    // own once read off the main thread.
    std::function<void()> openWithPanel;
    std::function<ScoreImport::Outcome()> importScore;
    std::function<void(const Score&)> openReader;

    // The application's: panels and alerts over `window`, the shared library and windows.
    // Empty without the application's window manager.
    static ReaderDocuments forApplication(QWidget* window);
};

} // namespace qv
