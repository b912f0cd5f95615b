/*
 * Sorts incoming paths into two capped, duplicate-free waiting lists, signals when either grows,
 * and hands each list over whole, leaving it empty.
 */
#include "Scores/ScoreFileInbox.h"

#include <QFileInfo>

#include <utility>

namespace qv {

ScoreFileInbox& ScoreFileInbox::shared()
{
    static ScoreFileInbox inbox;
    return inbox;
}

void ScoreFileInbox::accept(const QStringList& paths)
{
    const qsizetype before = pending_.size() + refused_.size();
    for (const QString& path : paths) {
        const bool isDocument = QFileInfo(path).suffix().toLower() == QLatin1String(documentExtension);
        QStringList& list = isDocument ? pending_ : refused_;
        if (list.size() < maximumPending && !list.contains(path))
            list << path;
    }
    // Paths are only added here, so an equal total means nothing new is waiting and no signal is
    // due.
    if (pending_.size() + refused_.size() != before)
        emit pendingChanged();
}

QStringList ScoreFileInbox::takePending()
{
    return std::exchange(pending_, {});
}

QStringList ScoreFileInbox::takeRefused()
{
    return std::exchange(refused_, {});
}

} // namespace qv
