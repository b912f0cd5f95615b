/*
 * Runs a listening session: a worker thread reads samples from a tap on the audio host, pushes
 * them through a pitch analyser and leaves the newest reading in a one-place mailbox. The main
 * thread empties that mailbox under a mutex, while the mains value crosses between the threads as
 * an atomic. The destructor joins the worker before it detaches anything from the host.
 */
#include "Tuner/TunerCapture.h"

#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"
#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/InputTap.h"

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace qv {

namespace {

constexpr std::size_t tapFrames = 65536;
constexpr std::size_t readFrames = 2048;
constexpr auto pollInterval = std::chrono::milliseconds(5);
// The input reaches the output at this gain while the tuner listens through an interface.
constexpr float monitorGain = 0.25f;

} // namespace

// Sends the selected input channel to both output channels.
class MonitorClient final : public AudioClient {
public:
    void prepare(double, int) override {}
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override
    {
        if (!context.input)
            return;
        // Adds to the buffers instead of overwriting them, so what they already hold stays. The
        // gain is not applied here but handed over with addClient().
        for (int i = 0; i < context.frames; ++i) {
            left[i] += context.input[i];
            right[i] += context.input[i];
        }
    }
};

TunerCapture::TunerCapture(AudioHost& host, bool monitorInput, std::function<void()> onInput,
                           std::optional<double> knownMains)
    : host_(host), tap_(std::make_shared<InputTap>(tapFrames)), onInput_(std::move(onInput)),
      sampleRate_(host.sampleRate()), knownMains_(knownMains), mains_(knownMains.value_or(0.0))
{
    isTapping_ = host_.addInputTap(tap_);
    if (isTapping_ && monitorInput) {
        monitor_ = std::make_shared<MonitorClient>();
        monitorHandle_ = host_.addClient(monitor_, true, monitorGain);
    }
    // Started last, when the members that analyse() uses are all set.
    if (isTapping_)
        worker_ = std::thread([this] { analyse(); });
}

TunerCapture::~TunerCapture()
{
    {
        // Set under the mutex the worker waits with, so the notification cannot fall between its
        // check of the flag and its sleep.
        std::lock_guard lock(wakeMutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    if (monitorHandle_.isValid())
        host_.removeClient(monitorHandle_);
    if (isTapping_)
        host_.removeInputTap(tap_);
}

std::optional<PendingReading> TunerCapture::takePending()
{
    std::lock_guard lock(pendingMutex_);
    // Empties the mailbox, so a reading is handed out once.
    return std::exchange(pending_, std::nullopt);
}

std::optional<double> TunerCapture::mains() const
{
    const double mains = mains_.load();
    return mains > 0 ? std::optional(mains) : std::nullopt;
}

void TunerCapture::analyse()
{
    PitchAnalyzer analyzer(sampleRate_, knownMains_);
    std::vector<float> block(readFrames);
    // Behind by more than this, the analysis drops the past and starts again from the
    // newest window, so that a busy machine delays no reading and splices no signal.
    const auto keep = static_cast<std::size_t>(PitchAnalyzer::windowFrames)
                      * static_cast<std::size_t>(std::llround(sampleRate_ / analyzer.analysisRate()));
    while (!stopping_) {
        // Two windows of backlog are tolerated, but a skip cuts it to one, so that the next small
        // delay does not force another skip.
        if (tap_->skipToLatest(2 * keep) > 0) {
            tap_->skipToLatest(keep);
            analyzer.restartAfterGap();
        }
        const auto count = tap_->read(block.data(), block.size());
        if (count == 0) {
            std::unique_lock lock(wakeMutex_);
            // An empty tap is polled again after 5 ms; stopping ends the wait early.
            wake_.wait_for(lock, pollInterval, [this] { return stopping_.load(); });
            continue;
        }
        if (onInput_)
            onInput_();
        analyzer.push(block.data(), static_cast<int>(count), [this](const PitchReading& reading) {
            std::lock_guard lock(pendingMutex_);
            // Overwrites a reading not yet fetched: if one block yields three, the main thread
            // sees the third. No note is stored as 0, which replaces an older note too.
            pending_ = PendingReading{reading.frequency.value_or(0.0)};
        });
        mains_ = analyzer.mains().value_or(0.0);
    }
}

} // namespace qv
