#pragma once

#include <QObject>

namespace qv {

// Stands in for the backing session until it is built: it holds no song and
// never plays.
// [main thread]
class BackingSession : public QObject {
    Q_OBJECT

public:
    enum class Status { idle, preparing, ready, playing, failed };

    static BackingSession& shared();

    Status status() const { return status_; }
    bool showsCarnet() const { return showsCarnet_; }
    // Stops playback: `playing` becomes `ready`.
    void stop();

signals:
    void statusChanged();

private:
    BackingSession() = default;
    Status status_ = Status::idle;
    bool showsCarnet_ = true;
};

} // namespace qv
