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
    const qsizetype before = pending_.size();
    for (const QString& path : paths) {
        if (pending_.size() >= maximumPending)
            break;
        if (QFileInfo(path).suffix().toLower() == QLatin1String(documentExtension)
            && !pending_.contains(path))
            pending_ << path;
    }
    if (pending_.size() != before)
        emit pendingChanged();
}

QStringList ScoreFileInbox::takePending()
{
    return std::exchange(pending_, {});
}

} // namespace qv
