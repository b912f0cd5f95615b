#include "Scores/ScoreFileReceiver.h"

#include "Scores/ScoreFileInbox.h"
#include "Scores/ScoreFileOpener.h"

#include <QFileInfo>
#include <QPointer>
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
        finishDelivery(std::make_shared<const std::vector<DocumentReading>>(), 0);
        return;
    }
    readings_.post([this, paths, reader = reader_] {
        std::vector<DocumentReading> readings;
        for (const QString& path : paths)
            readings.push_back(reader(path));
        // Dropped with the receiver if it has gone by then.
        QMetaObject::invokeMethod(
            this,
            [this, readings = std::make_shared<const std::vector<DocumentReading>>(std::move(readings))] {
                finishDelivery(readings, 0);
            },
            Qt::QueuedConnection);
    });
}

// One reading after the other: a score is compared and written off the main thread, and
// the next file waits for it, so that the readers open in the order the files came.
void ScoreFileReceiver::finishDelivery(std::shared_ptr<const std::vector<DocumentReading>> readings,
                                       std::size_t next)
{
    if (next < readings->size()) {
        QPointer<ScoreFileReceiver> self(this);
        opener_.open((*readings)[next], [self, readings, next](std::optional<Score> score) {
            if (!self)
                return;
            if (score)
                self->openReader_(*score);
            self->finishDelivery(readings, next + 1);
        });
        return;
    }
    delivering_ = false;
    if (!inbox_.pending().isEmpty() || !inbox_.refused().isEmpty())
        scheduleDelivery();
}

} // namespace qv
