#pragma once

#include "BackingScreen/TrackPlayhead.h"

#include <QObject>

#include <functional>

namespace qv {

class BackingSession;

// The playhead of a session, timed from the moment the session reports that it plays: the
// count-in of the installed render first, then its loop again and again. The cursor moves
// with a seek and, on a stop, to the bar that was playing. [main thread]
class SessionPlayhead : public QObject, public TrackPlayhead {
    Q_OBJECT

public:
    // `clock` gives monotonic seconds.
    SessionPlayhead(BackingSession& session, std::function<double()> clock, QObject* parent = nullptr);

    std::optional<SessionPosition> position() const override;
    std::optional<double> loopPosition() const override;
    std::optional<std::int64_t> countInBeat() const override;
    std::int64_t cursor() const override { return cursor_; }
    void seekToBar(std::int64_t played) override;

signals:
    void cursorChanged();

private:
    void statusChanged();
    std::optional<double> elapsed() const;
    std::int64_t barCount() const;

    BackingSession& session_;
    std::function<double()> clock_;
    std::optional<double> startedAt_{};
    std::int64_t cursor_ = 0;
};

} // namespace qv
