#pragma once

#include "Shell/Watchdog/MonotonicClock.h"
#include "Tuner/TuneStatus.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qv {

class Announcer;

// Speaks the tuner's reading to screen-reader users: a change of note or of how far off
// it is at once, an unchanged situation at most every 1.5 s with the current cents.
// Silent while switched off or while no screen reader runs. [main thread]
class TunerAnnouncer : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds throttleInterval{1500};

    TunerAnnouncer(Announcer& announcer, const MonotonicClock& clock = MonotonicClock::steady(),
                   QObject* parent = nullptr);

    bool isEnabled() const { return isEnabled_; }
    void setEnabled(bool enabled);

    // A reading of the engine: pitch class, cents and octave.
    void announce(std::optional<int> note, int cents, std::optional<int> octave);
    // Forgets what was said: the next reading is introduced by its note name.
    void reset();

    // The sentence for a status, given the note last spoken.
    QString message(const TuneStatus& status, std::optional<int> note, std::optional<int> octave) const;

signals:
    void enabledChanged(bool enabled);

private:
    Announcer& announcer_;
    const MonotonicClock& clock_;
    bool isEnabled_ = true;
    std::optional<int> lastAnnouncedNote_;
    TuneStatus lastAnnouncedStatus_;
    std::optional<MonotonicClock::TimePoint> lastAnnouncementTime_;
};

// "a11y.note.<pitch class>" followed by a space and the octave when there is one; empty
// without a note. [main thread]
QString spokenNoteName(std::optional<int> note, std::optional<int> octave);

} // namespace qv
