#pragma once

#include <QObject>

namespace qv {

// Stands in for the metronome engine until it is built: it never runs.
// [main thread]
class MetronomeEngine : public QObject {
    Q_OBJECT

public:
    static MetronomeEngine& shared();

    bool isRunning() const { return isRunning_; }
    // Safe when not running.
    void stop();

signals:
    void runningChanged(bool isRunning);

private:
    MetronomeEngine() = default;
    bool isRunning_ = false;
};

} // namespace qv
