#include "Scores/ScoreFileReceiver.h"

#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreFileOpener.h"

#include <QFileInfo>
#include <QTimer>

namespace qv {

ScoreFileReceiver::ScoreFileReceiver(ScoreFileInbox& inbox, ScoreFileOpener& opener, OpenReader openReader,
                                     QObject* parent)
    : QObject(parent), inbox_(inbox), opener_(opener), openReader_(std::move(openReader))
{
    connect(&inbox_, &ScoreFileInbox::pendingChanged, this, [this] {
        if (!inbox_.pending().isEmpty() || !inbox_.refused().isEmpty())
            scheduleDelivery();
    });
    scheduleDelivery();
}

void ScoreFileReceiver::scheduleDelivery()
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        deliverPending();
    });
}

void ScoreFileReceiver::deliverPending()
{
    // An alert of this delivery runs its own event loop, where new files may arrive;
    // they wait for the next delivery instead of starting one inside this one.
    if (delivering_)
        return;
    // Missing files are told in one alert, however many were handed over.
    QStringList missing;
    const auto existing = [&missing](const QStringList& paths) {
        QStringList kept;
        for (const QString& path : paths)
            (QFileInfo::exists(path) ? kept : missing) << path;
        return kept;
    };
    const QStringList refused = existing(inbox_.takeRefused());
    const QStringList paths = existing(inbox_.takePending());
    if (paths.isEmpty() && refused.isEmpty() && missing.isEmpty())
        return;
    delivering_ = true;
    if (!missing.isEmpty())
        opener_.refuseMissing(missing);
    for (const QString& path : refused)
        opener_.refuseNonDocument(path);
    const std::vector<Score> scores = opener_.openFiles(paths);
    for (const Score& score : scores)
        openReader_(score);
    delivering_ = false;
    if (!inbox_.pending().isEmpty() || !inbox_.refused().isEmpty())
        scheduleDelivery();
}

} // namespace qv
