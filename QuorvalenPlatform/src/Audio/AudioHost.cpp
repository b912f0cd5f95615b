/*
 * Runs the main-thread side of the audio engine: it opens and closes the stream, owns the clients
 * and taps, and posts commands that hand the graph raw pointers to them. Starting first stops the
 * current stream, then openedStream() sizes the graph, clock and clients before the driver starts.
 * With no stream, or offline, no audio thread runs the graph, so commands are applied at once.
 * While a stream runs, removed clients and taps wait in the retired list until enough callbacks
 * have passed.
 */
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include "AudioGraph.h"
#include "RtAudioStream.h"
#include "StreamCloser.h"

#include <algorithm>
#include <vector>

namespace qv {

struct AudioHost::ClientRecord {
    std::shared_ptr<AudioClient> client;
};

// Keeps removed objects alive while the graph may still point at them. An entry holds either a
// client or a tap, and the other pointer is null.
struct AudioHost::Retired {
    struct Entry {
        std::shared_ptr<AudioClient> client;
        std::shared_ptr<InputTap> tap;
        std::int64_t releaseAfter = 0;
    };
    std::vector<Entry> entries;
};

namespace {

// Lower bound for the frame count the graph and clients are prepared for: blocks of 256 prepare
// 1024, blocks of 2048 prepare 2048.
constexpr int minimumScratchFrames = 1024;

} // namespace

AudioHost::AudioHost()
    : graph_(std::make_unique<AudioGraph>(clock_)), closer_(std::make_unique<StreamCloser>()),
      clients_(std::make_unique<ClientRecord[]>(maximumClients)), retired_(std::make_unique<Retired>())
{
    graph_->configure(sampleRate_, std::max(blockFrames_, minimumScratchFrames));
}

AudioHost::~AudioHost()
{
    // Whoever owns the clients is going away with the host: a completion reported now could
    // reach an object that is already gone, so the clients are not told the stream stopped.
    closing_ = true;
    stop();
}

PreparedStream::PreparedStream() = default;
PreparedStream::~PreparedStream() = default;

// Carries an error in place of a stream; startPrepared() returns it before it looks at the driver
// or the opened format, both unset here.
std::shared_ptr<PreparedStream> PreparedStream::failed(AudioHostError error)
{
    auto prepared = std::make_shared<PreparedStream>();
    prepared->error_ = std::move(error);
    return prepared;
}

namespace {

AudioHostError notAnswering()
{
    return AudioHostError{AudioHostErrorCode::notAnswering, "the audio server does not answer"};
}

} // namespace

// The old stream is closed before the new one is opened. If it did not stop in time, or an
// abandoned one is still awaited, nothing new is opened.
std::optional<AudioHostError> AudioHost::start(const AudioStreamRequest& request)
{
    if (!stop() || closer_->isAwaitingAbandoned())
        return notAnswering();
    return startPrepared(prepareStream(request));
}

// The current stream is stopped even when `prepared` carries an error, so a failed preparation
// leaves the host without a stream.
std::optional<AudioHostError> AudioHost::start(std::shared_ptr<PreparedStream> prepared)
{
    if (!stop() || closer_->isAwaitingAbandoned())
        return notAnswering();
    return startPrepared(std::move(prepared));
}

// Opens a stream without starting it or changing the host's own format fields; startPrepared()
// takes those over. On failure the driver is dropped and the result holds the error.
std::shared_ptr<PreparedStream> AudioHost::prepareStream(const AudioStreamRequest& request)
{
    auto prepared = std::make_shared<PreparedStream>();
    prepared->driver_ = std::make_unique<RtAudioStream>(*graph_);
    prepared->opened_ = std::make_unique<OpenedStream>();
    prepared->error_ = prepared->driver_->open(request, *prepared->opened_);
    if (prepared->error_)
        prepared->driver_.reset();
    return prepared;
}

std::optional<AudioHostError> AudioHost::startPrepared(std::shared_ptr<PreparedStream> prepared)
{
    if (prepared->error_)
        return prepared->error_;
    driver_ = std::move(prepared->driver_);
    const OpenedStream& opened = *prepared->opened_;
    backend_ = opened.backend;
    openedStream(opened.sampleRate, opened.blockFrames, opened.inputChannels, opened.outputChannels,
                 opened.latencyFrames);
    // Callbacks may begin inside this call, so openedStream() has to come first. On failure the
    // clients it prepared are told that the stream stopped.
    if (auto error = driver_->start()) {
        driver_.reset();
        afterStreamStopped();
        return error;
    }
    running_ = true;
    return std::nullopt;
}

// Sets up one input, two outputs and no latency without a driver; the caller's thread then runs
// the cycles. A block of at least 1 frame keeps the loop in renderOffline() advancing.
void AudioHost::startOffline(double sampleRate, int blockFrames)
{
    stop();
    openedStream(sampleRate, std::max(blockFrames, 1), 1, 2, 0);
    offline_ = true;
    running_ = true;
}

// Needs the audio thread idle, because configure() allocates the graph's scratch. The format is
// stored before prepareClients() reads it, and pending commands are applied last so that clients
// are prepared before they are attached.
void AudioHost::openedStream(double sampleRate, int blockFrames, int inputs, int outputs,
                             std::int64_t latency)
{
    sampleRate_ = sampleRate;
    blockFrames_ = blockFrames;
    inputChannels_ = inputs;
    outputChannels_ = outputs;
    graph_->configure(sampleRate, std::max(blockFrames, minimumScratchFrames));
    clock_.configure(sampleRate, latency);
    prepareClients();
    graph_->applyCommands();
}

void AudioHost::prepareClients()
{
    for (int slot = 0; slot < maximumClients; ++slot) {
        if (clients_[slot].client)
            clients_[slot].client->prepare(sampleRate_, std::max(blockFrames_, minimumScratchFrames));
    }
}

// Clients are told only if a stream was running, so a second call does not notify them again.
// False means the driver did not close in time.
bool AudioHost::stop()
{
    const bool stoppedInTime = closer_->close(std::move(driver_), defaultStopTimeout);
    if (running_)
        afterStreamStopped();
    return stoppedInTime;
}

bool AudioHost::isAwaitingAbandonedStream() const
{
    return closer_->isAwaitingAbandoned();
}

void AudioHost::afterStreamStopped()
{
    running_ = false;
    offline_ = false;
    graph_->applyCommands();
    releaseRetired(true);
    if (closing_)
        return;
    for (int slot = 0; slot < maximumClients; ++slot) {
        if (clients_[slot].client)
            clients_[slot].client->streamStopped();
    }
}

// Renders blocks of blockFrames_ with a shorter last one: 1200 frames at 512 give 512, 512 and
// 176. `input`, when not null, must hold `frames` mono samples. Outside offline mode the result is
// empty.
OfflineRender AudioHost::renderOffline(std::int64_t frames, const float* input)
{
    OfflineRender render;
    if (!offline_ || frames <= 0)
        return render;
    render.left.resize(static_cast<std::size_t>(frames));
    render.right.resize(static_cast<std::size_t>(frames));
    for (std::int64_t done = 0; done < frames; done += blockFrames_) {
        const int block = static_cast<int>(std::min<std::int64_t>(blockFrames_, frames - done));
        renderOfflineCycle(render.left.data() + done, render.right.data() + done, block,
                           input ? input + done : nullptr);
        pump();
    }
    return render;
}

void AudioHost::renderOfflineCycle(float* left, float* right, int frames, const float* input) noexcept
{
    if (!offline_ || frames <= 0)
        return;
    float* outputs[2] = {left, right};
    const float* inputs[1] = {input};
    graph_->process(inputs, input ? 1 : 0, outputs, 2, frames, false);
}

AudioClientHandle AudioHost::addClient(std::shared_ptr<AudioClient> client, bool running, float gain)
{
    if (!client)
        return {};
    for (int slot = 0; slot < maximumClients; ++slot) {
        if (clients_[slot].client)
            continue;
        // Preparation, running state and gain come before the command, since the audio thread may
        // use the client as soon as it is attached.
        client->prepare(sampleRate_, std::max(blockFrames_, minimumScratchFrames));
        auto& graphSlot = graph_->slot(slot);
        graphSlot.running.store(running, std::memory_order_relaxed);
        graphSlot.gain.store(gain, std::memory_order_relaxed);
        if (!graph_->post({GraphCommand::Type::attachClient, slot, client.get(), nullptr}))
            return {};
        clients_[slot].client = std::move(client);
        if (!running_ || offline_)
            graph_->applyCommands();
        return {slot};
    }
    return {};
}

void AudioHost::removeClient(AudioClientHandle handle)
{
    if (!handle.isValid() || handle.slot >= maximumClients || !clients_[handle.slot].client)
        return;
    // With a full ring the graph keeps its pointer, so the host keeps ownership too and the client
    // stays attached.
    if (!graph_->post({GraphCommand::Type::detachClient, handle.slot, nullptr, nullptr}))
        return;
    graph_->slot(handle.slot).running.store(false, std::memory_order_relaxed);
    // Waits two callbacks, as the cycle under way may have missed the command: removed at count
    // 100, the client is released from 102 on.
    retired_->entries.push_back({std::move(clients_[handle.slot].client), nullptr, callbackCount() + 2});
    clients_[handle.slot].client.reset();
    releaseRetired(!running_ || offline_);
}

void AudioHost::setClientRunning(AudioClientHandle handle, bool running)
{
    if (handle.isValid() && handle.slot < maximumClients)
        graph_->slot(handle.slot).running.store(running, std::memory_order_relaxed);
}

bool AudioHost::isClientRunning(AudioClientHandle handle) const
{
    return handle.isValid() && handle.slot < maximumClients
           && graph_->slot(handle.slot).running.load(std::memory_order_relaxed);
}

void AudioHost::setClientGain(AudioClientHandle handle, float gain)
{
    if (handle.isValid() && handle.slot < maximumClients)
        graph_->slot(handle.slot).gain.store(gain, std::memory_order_relaxed);
}

bool AudioHost::addInputTap(std::shared_ptr<InputTap> tap)
{
    for (int slot = 0; tap && slot < maximumTaps; ++slot) {
        if (taps_[slot])
            continue;
        if (!graph_->post({GraphCommand::Type::attachTap, slot, nullptr, tap.get()}))
            return false;
        taps_[slot] = std::move(tap);
        if (!running_ || offline_)
            graph_->applyCommands();
        return true;
    }
    return false;
}

// Goes through every slot, so a tap added twice is detached from both. A slot whose command cannot
// be posted keeps its tap.
void AudioHost::removeInputTap(const std::shared_ptr<InputTap>& tap)
{
    for (int slot = 0; tap && slot < maximumTaps; ++slot) {
        if (taps_[slot] != tap || !graph_->post({GraphCommand::Type::detachTap, slot, nullptr, nullptr}))
            continue;
        retired_->entries.push_back({nullptr, std::move(taps_[slot]), callbackCount() + 2});
        taps_[slot].reset();
    }
    releaseRetired(!running_ || offline_);
}

void AudioHost::setInputChannel(int channel)
{
    graph_->inputChannel.store(channel, std::memory_order_relaxed);
}

void AudioHost::setOutputPair(int pairIndex)
{
    graph_->outputPair.store(pairIndex, std::memory_order_relaxed);
}

void AudioHost::pump()
{
    releaseRetired(!running_ || offline_);
    for (int slot = 0; slot < maximumClients; ++slot) {
        if (clients_[slot].client)
            clients_[slot].client->serviceMainThread();
    }
}

// With the audio thread idle, pending detach commands are applied first, so the graph drops its
// pointers before the entries are destroyed. Otherwise an entry goes once the callback count
// reaches its releaseAfter.
void AudioHost::releaseRetired(bool audioThreadIdle)
{
    if (audioThreadIdle)
        graph_->applyCommands();
    const auto done = callbackCount();
    auto& entries = retired_->entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Retired::Entry& entry) {
                                     return audioThreadIdle || done >= entry.releaseAfter;
                                 }),
                  entries.end());
}

std::int64_t AudioHost::callbackCount() const
{
    return graph_->callbacks.load(std::memory_order_acquire);
}

std::int64_t AudioHost::xrunCount() const
{
    return graph_->xruns.load(std::memory_order_relaxed);
}

std::int64_t AudioHost::currentFrame() const
{
    return graph_->frame();
}

// Reads and clears in one exchange, so a peak the audio thread raises in between is not lost.
float AudioHost::takeOutputPeak()
{
    return graph_->outputPeak.exchange(0.0f, std::memory_order_relaxed);
}

float AudioHost::takeInputPeak()
{
    return graph_->inputPeak.exchange(0.0f, std::memory_order_relaxed);
}

} // namespace qv
