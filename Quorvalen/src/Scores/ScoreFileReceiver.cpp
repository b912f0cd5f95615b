#include "Scores/ScoreFileReceiver.h"

#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreFileOpener.h"

#include <QFileInfo>
#include <QTimer>

namespace qv {

ScoreFileReceiver::ScoreFileReceiver(ScoreFileInbox& inbox, ScoreFileOpener& opener, OpenReader openReader,
                                     QObject* parent, Reader reader)
    : QObject(parent), inbox_(inbox), opener_(opener), openReader_(std::move(openReader)),
      reader_(reader ? std::move(reader) : Reader(&ScoreFileOpener::read))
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
    if (paths.isEmpty()) {
        finishDelivery({});
        return;
    }
    readings_.post([this, paths, reader = reader_] {
        std::vector<DocumentReading> readings;
        for (const QString& path : paths)
            readings.push_back(reader(path));
        // Dropped with the receiver if it has gone by then.
        QMetaObject::invokeMethod(
            this, [this, readings = std::move(readings)] { finishDelivery(readings); }, Qt::QueuedConnection);
    });
}

void ScoreFileReceiver::finishDelivery(const std::vector<DocumentReading>& readings)
{
    for (const DocumentReading& reading : readings) {
        if (const std::optional<Score> score = opener_.open(reading))
            openReader_(*score);
    }
    delivering_ = false;
    if (!inbox_.pending().isEmpty() || !inbox_.refused().isEmpty())
        scheduleDelivery();
}

} // namespace qv
