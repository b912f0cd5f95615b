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
    QStringList kept;
    for (const QString& path : paths) {
        if (QFileInfo(path).suffix().toLower() == QLatin1String(documentExtension))
            kept << path;
    }
    if (kept.isEmpty())
        return;
    pending_ << kept;
    emit pendingChanged();
}

QStringList ScoreFileInbox::takePending()
{
    return std::exchange(pending_, {});
}

} // namespace qv
