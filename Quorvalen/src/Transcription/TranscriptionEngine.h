#pragma once

#include "Transcription/CaptureTempo.h"
#include "Transcription/CapturedTake.h"
#include "Transcription/TranscriptionServices.h"
#include "Transcription/TranscriptionSetup.h"
#include "Transcription/TranscriptionWorker.h"

#include "QuorvalenAudio/Transcription/NetNoteFinder.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Notation/RhythmGrid.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

class CapturePipeline;
struct FileCapture;
struct TakeRefinement;
class TranscriptionInput;

// The state a transcription screen binds to: a take captured live from the shared host's
// input or read from a file, its notes as detected and then as the take analysis refined
// them, and what the capture and the analysis reported.
//
// `state` is idle until a capture starts, and again when one fails before it captured
// anything; recording while a take is being captured (the live input fed, or a file read
// and fed); finished once its notes are there. The take analysis then runs on a worker
// thread, `isRefining` meanwhile, and replaces the notes; a result that belongs to an
// earlier capture (another `captureToken`) is dropped. A new capture always replaces
// the current one. [main thread] for every function.
class TranscriptionEngine : public QObject {
    Q_OBJECT
    Q_PROPERTY(qv::TranscriptionEngine::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(std::vector<qv::TranscribedNote> notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(std::optional<QString> errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(qv::Tuning tuning READ tuning WRITE setTuning NOTIFY tuningChanged)
    Q_PROPERTY(std::int64_t onsetCount READ onsetCount NOTIFY onsetCountChanged)
    Q_PROPERTY(std::optional<QString> lastDiagnostics READ lastDiagnostics NOTIFY lastDiagnosticsChanged)
    Q_PROPERTY(
        std::optional<QString> lastConfiguration READ lastConfiguration NOTIFY lastConfigurationChanged)
    Q_PROPERTY(std::optional<std::int64_t> lastMedianCents READ lastMedianCents NOTIFY lastMedianCentsChanged)
    Q_PROPERTY(std::optional<qv::CaptureTempo> captureTempo READ captureTempo NOTIFY captureTempoChanged)
    Q_PROPERTY(std::int64_t reseatedByContext READ reseatedByContext NOTIFY reseatedByContextChanged)
    Q_PROPERTY(std::int64_t mutedCount READ mutedCount NOTIFY mutedCountChanged)
    Q_PROPERTY(std::int64_t filledByGrid READ filledByGrid NOTIFY filledByGridChanged)
    Q_PROPERTY(std::int64_t recoveredReattacks READ recoveredReattacks NOTIFY recoveredReattacksChanged)
    Q_PROPERTY(std::int64_t profileMutes READ profileMutes NOTIFY profileMutesChanged)
    Q_PROPERTY(bool isRefining READ isRefining NOTIFY isRefiningChanged)
    Q_PROPERTY(qv::TranscriptionEngine::QuantisedOnsets quantisedOnsets READ quantisedOnsets NOTIFY
                   quantisedOnsetsChanged)
    Q_PROPERTY(
        std::optional<qv::RhythmGrid::Division> gridDivision READ gridDivision NOTIFY gridDivisionChanged)
    Q_PROPERTY(std::optional<QUrl> lastCaptureURL READ lastCaptureURL NOTIFY lastCaptureURLChanged)

public:
    enum class State { idle, recording, finished };
    Q_ENUM(State)
    using QuantisedOnsets = std::unordered_map<Uuid, double>;

    // How often a live capture's level, time and notes are published.
    static constexpr int pollMilliseconds = 50;
    // Frames handed to the pipeline at a time during a live capture.
    static constexpr std::uint32_t liveBlockFrames = 1024;

    explicit TranscriptionEngine(const TranscriptionServices& services, QObject* parent = nullptr);
    // Stops a live capture; waits for an analysis under way.
    ~TranscriptionEngine() override;

    State state() const { return state_; }
    const std::vector<TranscribedNote>& notes() const { return notes_; }
    float level() const { return level_; }
    double elapsed() const { return elapsed_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    const Tuning& tuning() const { return tuning_; }
    std::int64_t onsetCount() const { return onsetCount_; }
    const std::optional<QString>& lastDiagnostics() const { return lastDiagnostics_; }
    const std::optional<QString>& lastConfiguration() const { return lastConfiguration_; }
    std::optional<std::int64_t> lastMedianCents() const { return lastMedianCents_; }
    const std::optional<CaptureTempo>& captureTempo() const { return captureTempo_; }
    bool phaseIsUnknown() const { return phaseIsUnknown_; }
    std::int64_t reseatedByContext() const { return reseatedByContext_; }
    std::int64_t mutedCount() const { return mutedCount_; }
    std::int64_t filledByGrid() const { return filledByGrid_; }
    std::int64_t recoveredReattacks() const { return recoveredReattacks_; }
    const std::vector<TranscribedNote>& detectedNotes() const { return capture_->take.detected; }
    const std::vector<float>& captureEnvelope() const { return capture_->take.envelope; }
    const std::vector<float>& captureSignal() const { return capture_->take.signal; }
    double captureSignalRate() const { return capture_->take.sampleRate; }
    bool captureTruncated() const { return capture_->take.truncated; }
    const std::vector<double>& captureDetectorOnsets() const { return capture_->take.detectorOnsets; }
    const std::vector<TakeTracker::Frame>& captureProfile() const { return captureProfile_; }
    const std::vector<NetNoteFinder::Attack>& captureNetOnsets() const { return captureNetOnsets_; }
    std::int64_t profileMutes() const { return profileMutes_; }
    bool isRefining() const { return isRefining_; }
    std::int64_t captureToken() const { return captureToken_; }
    const QuantisedOnsets& quantisedOnsets() const { return quantisedOnsets_; }
    std::optional<RhythmGrid::Division> gridDivision() const { return gridDivision_; }
    const std::optional<QUrl>& lastCaptureURL() const { return lastCaptureURL_; }
    // The pipeline of the current capture, none before one; fed only while recording.
    const CapturePipeline* pipeline() const { return pipeline_.get(); }
    bool isCapturingInput() const { return input_ != nullptr; }

    // The tuning of the bass: its range and strings, for the next capture.
    void setTuning(const Tuning& tuning);
    // Transcribes an audio file, played to `tempo` when given (else the tempo its notes
    // follow is estimated).
    void transcribeFile(const std::filesystem::path& path, std::optional<CaptureTempo> tempo = std::nullopt);
    // Starts capturing the input channel chosen in the settings, played to `tempo` when
    // given; asks for the microphone first when the answer is not known.
    void startRecording(std::optional<CaptureTempo> tempo = std::nullopt);
    // Ends a live capture and analyses what it took.
    void stopRecording();

signals:
    void stateChanged();
    void notesChanged();
    void levelChanged();
    void elapsedChanged();
    void errorTextChanged();
    void tuningChanged();
    void onsetCountChanged();
    void lastDiagnosticsChanged();
    void lastConfigurationChanged();
    void lastMedianCentsChanged();
    void captureTempoChanged();
    void reseatedByContextChanged();
    void mutedCountChanged();
    void filledByGridChanged();
    void recoveredReattacksChanged();
    void profileMutesChanged();
    void isRefiningChanged();
    void quantisedOnsetsChanged();
    void gridDivisionChanged();
    void lastCaptureURLChanged();

private:
    TranscriptionSetup setupFor(std::optional<CaptureTempo> tempo) const;
    void beginCapture(const TranscriptionSetup& setup);
    void beginRecording(std::optional<CaptureTempo> tempo);
    void watchConfiguration();
    void endInput();
    void pollInput();
    void interrupt();
    void takeFileCapture(std::int64_t token, FileCapture& capture);
    void finishCapture(CapturedTake take);
    void startAnalysis();
    void takeRefinement(std::int64_t token, TakeRefinement& refinement);
    void fail(const QString& text);
    double secondsSinceStart() const;

    void setState(State state);
    void setNotes(std::vector<TranscribedNote> notes);
    void setLevel(float level);
    void setElapsed(double elapsed);
    void setErrorText(std::optional<QString> text);
    void setOnsetCount(std::int64_t count);
    void setLastDiagnostics(std::optional<QString> text);
    void setLastConfiguration(std::optional<QString> text);
    void setLastMedianCents(std::optional<std::int64_t> cents);
    void setCaptureTempo(std::optional<CaptureTempo> tempo);
    void setCounts(const TakeRefinement& refinement);
    void setIsRefining(bool refining);
    void setQuantisedOnsets(QuantisedOnsets onsets);
    void setGridDivision(std::optional<RhythmGrid::Division> division);
    void setLastCaptureURL(std::optional<QUrl> url);

    TranscriptionServices services_;
    State state_ = State::idle;
    std::vector<TranscribedNote> notes_;
    float level_ = 0;
    double elapsed_ = 0;
    std::optional<QString> errorText_;
    Tuning tuning_ = Tuning::standard();
    std::int64_t onsetCount_ = 0;
    std::optional<QString> lastDiagnostics_;
    std::optional<QString> lastConfiguration_;
    std::optional<std::int64_t> lastMedianCents_;
    std::optional<CaptureTempo> captureTempo_;
    bool phaseIsUnknown_ = true;
    std::int64_t reseatedByContext_ = 0;
    std::int64_t mutedCount_ = 0;
    std::int64_t filledByGrid_ = 0;
    std::int64_t recoveredReattacks_ = 0;
    // The detected notes and the raw material of the analysis, shared with the job
    // that analyses them.
    std::shared_ptr<const CapturedTake> capture_ = std::make_shared<const CapturedTake>();
    std::vector<TakeTracker::Frame> captureProfile_;
    std::vector<NetNoteFinder::Attack> captureNetOnsets_;
    std::int64_t profileMutes_ = 0;
    bool isRefining_ = false;
    std::int64_t captureToken_ = 0;
    QuantisedOnsets quantisedOnsets_;
    std::optional<RhythmGrid::Division> gridDivision_;
    // The live input feeds the pipeline, so it is declared after it and goes first.
    std::shared_ptr<CapturePipeline> pipeline_;
    std::unique_ptr<TranscriptionInput> input_;
    std::optional<QUrl> lastCaptureURL_;
    std::unique_ptr<QTimer> uiTimer_;
    // Owns the connections to the device and stream notifications during a live capture.
    std::unique_ptr<QObject> configChangeObserver_;
    double startDate_ = 0;
    std::uint32_t bufferSize_ = liveBlockFrames;
    TranscriptionSetup setup_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Last, so that it is joined first: its jobs hold only their own copies.
    TranscriptionWorker worker_{*this};
};

} // namespace qv
