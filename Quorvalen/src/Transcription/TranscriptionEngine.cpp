/*
 * Runs a take from capture to refined notes, for live input and files alike. A file is read on the
 * worker, while live input is polled by a timer until it stops; both paths meet in finishCapture,
 * which publishes the detected notes and posts the analysis. Each capture takes a new token, and a
 * worker result is accepted only while its token is still current. The live input feeds the
 * pipeline, so it is ended before the pipeline is released.
 */
#include "Transcription/TranscriptionEngine.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostErrorText.h"
#include "Audio/AudioHostService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Watchdog/MonotonicClock.h"
#include "Transcription/FileCapture.h"
#include "Transcription/TakeRefinement.h"
#include "Transcription/TranscriptionInput.h"
#include "Tuner/TunerEngine.h"

#include <chrono>

namespace qv {

namespace {

// Why a sound file could not be read, in the app's language.
QString readingText(AudioFile::Failure failure)
{
    switch (failure) {
    case AudioFile::Failure::notAFile:
        return localized("audio.file.notAFile");
    case AudioFile::Failure::unsupportedLayout:
        return localized("audio.file.layout");
    case AudioFile::Failure::empty:
        return localized("audio.file.empty");
    case AudioFile::Failure::unreadableSamples:
        return localized("audio.file.damaged");
    case AudioFile::Failure::notAudio:
    // A file that is too long gets its own message in takeFileCapture, before this text is asked
    // for.
    case AudioFile::Failure::tooLong:
        break;
    }
    return localized("audio.file.notAudio");
}

} // namespace

TranscriptionEngine::TranscriptionEngine(const TranscriptionServices& services, QObject* parent)
    : QObject(parent), services_(services)
{
}

TranscriptionEngine::~TranscriptionEngine()
{
    // The input must be gone before the pipeline it feeds is released.
    endInput();
    pipeline_.reset();
}

// A capture under way keeps the tuning copied into its setup when it began.
void TranscriptionEngine::setTuning(const Tuning& tuning)
{
    if (tuning_ == tuning)
        return;
    tuning_ = tuning;
    emit tuningChanged();
}

TranscriptionSetup TranscriptionEngine::setupFor(std::optional<CaptureTempo> tempo) const
{
    TranscriptionSetup setup;
    setup.tuning = tuning_;
    // The concert pitch the tuner keeps, under the same limits.
    const auto stored = services_.defaults->number(TunerEngine::referenceKey);
    // A stored value outside the tuner's limits is ignored, and the setup keeps its default.
    if (stored && *stored >= TunerEngine::lowestStoredReference
        && *stored <= TunerEngine::highestStoredReference)
        setup.referenceA4 = *stored;
    setup.tempo = tempo;
    return setup;
}

void TranscriptionEngine::beginCapture(const TranscriptionSetup& setup)
{
    endInput();
    pipeline_.reset();
    // From here on, results of jobs posted for earlier captures no longer match and are dropped.
    ++captureToken_;
    setup_ = setup;
    // An empty take rather than null, because the accessors dereference it unchecked. A job still
    // analysing the old take keeps that one alive through its own pointer.
    capture_ = std::make_shared<const CapturedTake>();
    captureProfile_.clear();
    captureNetOnsets_.clear();
    phaseIsUnknown_ = !(setup.tempo && setup.tempo->beatSeconds());
    setErrorText(std::nullopt);
    setNotes({});
    setLevel(0);
    setElapsed(0);
    setOnsetCount(0);
    setLastDiagnostics(std::nullopt);
    setLastConfiguration(std::nullopt);
    setLastMedianCents(std::nullopt);
    setCaptureTempo(setup.tempo);
    setCounts({});
    setQuantisedOnsets({});
    setGridDivision(std::nullopt);
    setIsRefining(false);
    // Comes last, so that listeners to the state find the previous take's values already cleared.
    setState(State::recording);
}

void TranscriptionEngine::transcribeFile(const std::filesystem::path& path, std::optional<CaptureTempo> tempo)
{
    beginCapture(setupFor(tempo));
    setLastCaptureURL(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    // The job works on copies of the token, setup and path; the engine's members are touched only
    // in the closure it returns.
    worker_.post([this, token = captureToken_, setup = setup_, path]() -> TranscriptionWorker::Delivery {
        auto capture = std::make_shared<FileCapture>(captureFile(path, setup));
        return [this, token, capture] { takeFileCapture(token, *capture); };
    });
}

void TranscriptionEngine::takeFileCapture(std::int64_t token, FileCapture& capture)
{
    // If the file began as capture 3 and another has started since, the token is 4 and this result
    // is discarded.
    if (token != captureToken_)
        return;
    if (capture.failure) {
        switch (capture.failure->kind) {
        case CaptureFailure::Kind::unreadable:
            fail(localizedFormat("transcription.error.file",
                                 {readingText(capture.failure->reading).toStdString()}));
            return;
        case CaptureFailure::Kind::tooLong:
            fail(localized("transcription.error.fileTooLong"));
            return;
        case CaptureFailure::Kind::unusableRate:
            fail(localized("transcription.error.rate"));
            return;
        }
    }
    // Set before finishing, so that the pipeline is available to whoever reacts to the finished
    // state.
    pipeline_ = std::move(capture.pipeline);
    finishCapture(std::move(capture.take));
}

// Used once beginCapture has emptied the previous take, so going back to idle leaves no old notes
// behind.
void TranscriptionEngine::fail(const QString& text)
{
    pipeline_.reset();
    setState(State::idle);
    setErrorText(text);
}

void TranscriptionEngine::startRecording(std::optional<CaptureTempo> tempo)
{
    if (input_)
        return;
    switch (services_.microphone->status()) {
    case MicrophoneStatus::denied:
    case MicrophoneStatus::restricted:
        setErrorText(localized("transcription.error.micDenied"));
        return;
    case MicrophoneStatus::authorised:
        beginRecording(tempo);
        return;
    case MicrophoneStatus::undetermined:
        break;
    }
    // The answer may come after the engine is destroyed. The weak pointer has then expired, and
    // the callback returns before it touches a member.
    std::weak_ptr<bool> alive = alive_;
    services_.microphone->requestAccess([this, alive, tempo](bool granted) {
        if (!alive.lock())
            return;
        if (granted)
            beginRecording(tempo);
        else
            setErrorText(localized("transcription.error.micDenied"));
    });
}

void TranscriptionEngine::beginRecording(std::optional<CaptureTempo> tempo)
{
    // Checked again because another request may have started a capture while the microphone answer
    // was pending.
    if (input_)
        return;
    AudioHostService& service = *services_.host;
    if (!service.ensureStarted()) {
        const auto& failure = service.lastError();
        setErrorText(
            localizedFormat("transcription.error.audio", {localizedAudioHostError(failure).toStdString()}));
        return;
    }
    AudioHost& host = service.host();
    if (!host.hasInput()) {
        setErrorText(localized("transcription.error.noInput"));
        return;
    }
    const TranscriptionSetup setup = setupFor(tempo);
    // Kept in a local until every check has passed: a failure up to beginCapture leaves the
    // current take as it was, and beginCapture itself would release a pipeline already stored in
    // the member.
    std::shared_ptr<CapturePipeline> pipeline = setup.makePipeline(host.sampleRate());
    if (!pipeline) {
        setErrorText(localized("transcription.error.rate"));
        return;
    }
    auto input = std::make_unique<TranscriptionInput>(host, *pipeline, bufferSize_);
    if (!input->isTapping()) {
        setErrorText(localized("transcription.error.noInput"));
        return;
    }
    beginCapture(setup);
    setLastCaptureURL(std::nullopt);
    // Must follow beginCapture, which clears this text.
    setLastConfiguration(QString::fromStdString(pipeline->configurationDescription()));
    pipeline_ = std::move(pipeline);
    input_ = std::move(input);
    startDate_ = secondsSinceStart();
    watchConfiguration();
    uiTimer_ = std::make_unique<QTimer>();
    uiTimer_->setInterval(pollMilliseconds);
    connect(uiTimer_.get(), &QTimer::timeout, this, &TranscriptionEngine::pollInput);
    uiTimer_->start();
}

void TranscriptionEngine::watchConfiguration()
{
    // A stream that stops or moves to another device or channel ends the take there.
    configChangeObserver_ = std::make_unique<QObject>();
    // Serves as the context of the three connections, so releasing it in endInput removes them
    // together.
    QObject* observer = configChangeObserver_.get();
    connect(services_.host, &AudioHostService::runningChanged, observer, [this] { interrupt(); });
    connect(services_.devices, &AudioDeviceManager::audioDeviceChanged, observer, [this] { interrupt(); });
    connect(services_.devices, &AudioDeviceManager::audioChannelsChanged, observer, [this] { interrupt(); });
}

void TranscriptionEngine::interrupt()
{
    // Several notifications can follow from one device change; the first ends the input and the
    // later ones stop here.
    if (!input_)
        return;
    stopRecording();
    // Set after stopping, so it replaces any lost-input message from there. The notes taken so far
    // are kept and analysed.
    setErrorText(localized("transcription.error.interrupted"));
}

void TranscriptionEngine::endInput()
{
    // The timer and the notifications go first, so neither can reach an input that is being torn
    // down. The pipeline stays, as stopRecording still needs it.
    uiTimer_.reset();
    configChangeObserver_.reset();
    input_.reset();
}

void TranscriptionEngine::pollInput()
{
    CapturePipeline::Snapshot snapshot = pipeline_->snapshot();
    // Snapshot notes are appended to those already shown, whereas the onset count is a running
    // total and replaces the old one.
    if (!snapshot.notes.empty()) {
        std::vector<TranscribedNote> notes = notes_;
        notes.insert(notes.end(), snapshot.notes.begin(), snapshot.notes.end());
        setNotes(std::move(notes));
    }
    setLevel(snapshot.level);
    setOnsetCount(snapshot.onsetTotal);
    setElapsed(secondsSinceStart() - startDate_);
}

void TranscriptionEngine::stopRecording()
{
    if (!input_)
        return;
    // Stopping comes first, as it gives the frame count from which the take's length is worked
    // out.
    const std::int64_t frames = input_->stop();
    // Has to be read before endInput destroys the input.
    const bool lostInput = input_->lostInput();
    endInput();
    // The notes completed while the tap was emptied, then those only the end completes.
    pollInput();
    // At a native rate of 48000, 96000 frames make 2 seconds. This length, not the clock time
    // shown while recording, becomes the final elapsed time.
    const double duration = static_cast<double>(frames) / pipeline_->nativeRate();
    std::vector<TranscribedNote> detected = notes_;
    std::vector<TranscribedNote> ended = pipeline_->finish(duration);
    detected.insert(detected.end(), ended.begin(), ended.end());
    // The last poll has just published a level, which would otherwise stay on display.
    setLevel(0);
    finishCapture(collectCapture(*pipeline_, std::move(detected), duration));
    // Comes after finishing, so the take is kept and analysed even though some input was lost.
    if (lostInput)
        setErrorText(localized("transcription.error.inputLost"));
}

void TranscriptionEngine::finishCapture(CapturedTake take)
{
    capture_ = std::make_shared<const CapturedTake>(std::move(take));
    // Shows the collected take's own list, which is sorted by onset, in place of the notes
    // gathered by polling.
    setNotes(capture_->take.detected);
    setElapsed(capture_->take.duration);
    setOnsetCount(capture_->onsetCount);
    setLastDiagnostics(QString::fromStdString(capture_->diagnostics));
    setLastConfiguration(QString::fromStdString(capture_->configuration));
    setLastMedianCents(capture_->medianCents);
    setState(State::finished);
    startAnalysis();
}

void TranscriptionEngine::startAnalysis()
{
    setIsRefining(true);
    // The take is shared as const, so the worker can read it while the accessors serve it here,
    // without copying its signal.
    worker_.post(
        [this, token = captureToken_, setup = setup_, capture = capture_]() -> TranscriptionWorker::Delivery {
            auto refinement = std::make_shared<TakeRefinement>(refineTake(*capture, setup));
            return [this, token, refinement] { takeRefinement(token, *refinement); };
        });
}

void TranscriptionEngine::takeRefinement(std::int64_t token, TakeRefinement& refinement)
{
    // Also leaves the refining flag alone, since it now belongs to the newer capture.
    if (token != captureToken_)
        return;
    captureProfile_ = std::move(refinement.profile);
    captureNetOnsets_ = std::move(refinement.netOnsets);
    phaseIsUnknown_ = refinement.phaseIsUnknown;
    setNotes(std::move(refinement.notes));
    setCounts(refinement);
    setQuantisedOnsets(std::move(refinement.quantisedOnsets));
    setGridDivision(refinement.gridDivision);
    // Repeats a usable given tempo, or publishes the estimated one, which may be none.
    setCaptureTempo(refinement.tempo);
    // Cleared last, so that a listener waiting for the analysis finds all its results in place.
    setIsRefining(false);
}

// Counted from the clock's own epoch, so only the difference between two calls means anything, as
// with startDate_.
double TranscriptionEngine::secondsSinceStart() const
{
    return std::chrono::duration<double>(services_.clock->now().time_since_epoch()).count();
}

} // namespace qv
