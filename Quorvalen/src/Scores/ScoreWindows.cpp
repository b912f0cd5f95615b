/*
 * Turns a score into a window group and an identifier for the window manager, and remembers the
 * identifiers reserved for new scores.
 */
#include "Scores/ScoreWindows.h"

#include "Shell/Windows/WindowManager.h"

#include <QUuid>

namespace qv {

namespace {

std::set<Uuid>& pendingNewScores()
{
    static std::set<Uuid> pending;
    return pending;
}

QUuid toQUuid(const Uuid& id)
{
    // The identifier crosses between the two types as text; fromString gives a null QUuid for text
    // it cannot parse.
    return QUuid::fromString(QString::fromStdString(id.toString()));
}

} // namespace

void ScoreWindows::openReader(WindowManager& windows, const Score& score)
{
    windows.openWindow(readerGroup, toQUuid(score.id()));
}

void ScoreWindows::openEditor(WindowManager& windows, const Score& score)
{
    windows.openWindow(editorGroup, toQUuid(score.id()));
}

void ScoreWindows::openSections(WindowManager& windows, const Score& score)
{
    windows.openWindow(sectionsGroup, toQUuid(score.id()));
}

void ScoreWindows::openNewScore(WindowManager& windows)
{
    // The reservation is an argument, so the identifier is already pending when openWindow runs.
    windows.openWindow(editorGroup, toQUuid(reserveNewScore()));
}

Uuid ScoreWindows::reserveNewScore()
{
    const Uuid id = Uuid::random();
    pendingNewScores().insert(id);
    return id;
}

bool ScoreWindows::isPendingNewScore(const Uuid& id)
{
    return pendingNewScores().count(id) > 0;
}

} // namespace qv
