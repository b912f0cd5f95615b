#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QString>

#include <set>

namespace qv {

class WindowManager;

// Opening the score windows by identifier: "score-reader" to read a score,
// "score-editor" to work on one, and "score-editor" on a fresh identifier
// recorded as a pending new score.
// [main thread]
namespace ScoreWindows {

inline const QString readerGroup = QStringLiteral("score-reader");
inline const QString editorGroup = QStringLiteral("score-editor");
inline const QString sectionsGroup = QStringLiteral("score-sections");

void openReader(WindowManager& windows, const Score& score);
void openEditor(WindowManager& windows, const Score& score);
void openSections(WindowManager& windows, const Score& score);
void openNewScore(WindowManager& windows);

// A fresh identifier, recorded as a pending new score.
Uuid reserveNewScore();

// Whether `id` was reserved for a new score. A reserved id stays so until the process
// ends: a window opened on it again, before or after a first save, still finds its score.
bool isPendingNewScore(const Uuid& id);

} // namespace ScoreWindows
} // namespace qv
