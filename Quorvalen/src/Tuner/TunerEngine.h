#pragma once

#include "Audio/Scheduler.h"
#include "Shell/Watchdog/AudioWatchdog.h"
#include "Shell/Watchdog/WatchedEngine.h"
#include "Tuner/ReferenceTonePlayer.h"
#include "Tuner/TunerNote.h"
#include "Tuner/TunerServices.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace qv {

class TunerCapture;

// The model of the Tuner tab: listens to the selected input channel through the shared
// host, names the played note against the concert pitch of A4 and publishes the reading
// twenty times a second; plays reference notes. One engine per Tuner tab view; a new one
// is silent. The audio watchdog sees the input arriving and restarts the stream when it
// stops. [main thread] for every function.
class TunerEngine : public QObject, public WatchedEngine {
    Q_OBJECT

public:
    static constexpr const char* referenceKey = "referenceA4";
    static constexpr double lowestStoredReference = 430;
    static constexpr double highestStoredReference = 450;
    static constexpr int publishMilliseconds = 50;
    static constexpr double restartDelaySeconds = 0.1;

    TunerEngine(const TunerServices& services, std::unique_ptr<Scheduler> scheduler = makeQtScheduler(),
                QObject* parent = nullptr);
    ~TunerEngine() override;

    bool isListening() const { return isListening_; }
    double referenceA4() const { return referenceA4_; }
    double frequency() const { return frequency_; }
    std::optional<int> detectedNote() const
    {
        return note_ ? std::optional(note_->pitchClass) : std::nullopt;
    }
    std::optional<QString> noteName() const;
    std::optional<int> noteOctave() const { return note_ ? std::optional(note_->octave) : std::nullopt; }
    int cents() const { return note_ ? note_->cents : 0; }
    const std::optional<QString>& error() const { return error_; }
    bool micAccessDenied() const { return micAccessDenied_; }
    // The input goes to the output while listening (interfaces, not built-in microphones).
    bool isMonitoring() const;

    // Publishes the value and stores it under "referenceA4" (any value; only reading the
    // store back is limited to 430…450 Hz).
    void setReferenceA4(double value);
    // Asks for the microphone when needed and starts listening.
    void start();
    // Stops listening and clears the reading; a shown error stays.
    void stop();
    // Plays the note of pitch class 0…11 in `octave` once, tuned to the concert pitch.
    void playReferenceTone(int pitchClass, int octave);

    const AudioWatchdog& watchdog() const { return watchdog_; }
    ReferenceTonePlayer& tones() { return tones_; }

    // The watchdog's actions: restart the stream, or give up with an error.
    void restart() override;
    void failRecovery(const std::string& errorKey) override;

signals:
    void listeningChanged(bool listening);
    void referenceA4Changed(double referenceA4);
    // Any of frequency, note, octave and cents changed.
    void readingChanged();
    void detectedNoteChanged();
    void centsChanged(int cents);
    void errorChanged();
    // Emitted on every assignment, a repeated true included.
    void micAccessDeniedChanged(bool denied);

private:
    void loadReferenceA4();
    void markMicDenied();
    void startListening();
    void handleConfigurationChange();
    void publishPendingReading();
    void setError(std::optional<QString> error);
    void setMicAccessDenied(bool denied);
    void setListening(bool listening);
    void setReading(double frequency, std::optional<TunerNote> note);
    void endCapture();

    TunerServices services_;
    std::unique_ptr<Scheduler> scheduler_;
    AudioWatchdog watchdog_{3.0, 2.0, 3};
    ReferenceTonePlayer tones_;
    std::unique_ptr<TunerCapture> capture_;
    // The mains hum a capture found: the next captures take it out from their start.
    std::optional<double> mains_;
    // Owns the connections to the configuration-change notifications while listening.
    std::unique_ptr<QObject> configChangeObserver_;
    QTimer publishTimer_;
    bool isListening_ = false;
    double referenceA4_ = 440;
    double frequency_ = 0;
    std::optional<TunerNote> note_;
    std::optional<QString> error_;
    bool micAccessDenied_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace qv
