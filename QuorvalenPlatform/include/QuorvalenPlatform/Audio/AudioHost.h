#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"
#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/AudioHostError.h"
#include "QuorvalenPlatform/Audio/HostClock.h"
#include "QuorvalenPlatform/Audio/InputTap.h"
#include "QuorvalenPlatform/Audio/OfflineRender.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace qv {

class AudioGraph;
class RtAudioStream;
class StreamCloser;
struct OpenedStream;

// What the host opens: which server, which devices, which block size.
struct AudioStreamRequest {
    AudioBackend backend = AudioBackend::automatic;
    std::string deviceName; // empty: the server's default input and output
    unsigned bufferFrames = 256;
    unsigned preferredSampleRate = 0; // 0: the device's own rate
    std::string clientName = "Quorvalen";
    // The devices just listed on their server, each with its server index: the stream is
    // opened on them without asking the server for its devices again. Empty: they are
    // asked for.
    std::optional<AudioDeviceList> knownDevices;
};

// Identifies a client attached to the host.
struct AudioClientHandle {
    int slot = -1;
    bool isValid() const { return slot >= 0; }
    bool operator==(const AudioClientHandle&) const = default;
};

// A device stream opened off the main thread and not started yet, or why it did not open.
// Dropping it closes the stream.
class PreparedStream {
public:
    PreparedStream();
    ~PreparedStream();
    PreparedStream(const PreparedStream&) = delete;
    PreparedStream& operator=(const PreparedStream&) = delete;

    const std::optional<AudioHostError>& error() const { return error_; }
    // A stream that did not open, for `error`.
    static std::shared_ptr<PreparedStream> failed(AudioHostError error);

private:
    friend class AudioHost;
    std::unique_ptr<RtAudioStream> driver_;
    std::unique_ptr<OpenedStream> opened_;
    std::optional<AudioHostError> error_;
};

// The one real-time host of the application: a single duplex stream that every engine
// joins as a client. Each cycle takes the input, picks the selected input channel, feeds
// it to the input taps and to every client, sums the running clients with their gains
// and writes the sum to the selected output pair. The same graph renders offline,
// frame-exact, without any device.
class AudioHost {
public:
    static constexpr int maximumClients = 32;
    static constexpr int maximumTaps = 8;
    // How long stop waits for the audio server before abandoning the stream.
    static constexpr std::chrono::milliseconds defaultStopTimeout{3000};

    AudioHost();
    ~AudioHost();
    AudioHost(const AudioHost&) = delete;
    AudioHost& operator=(const AudioHost&) = delete;

    // [main thread] Opens and starts the device stream, replacing a running one. Never
    // throws: a missing or busy device comes back as an error and leaves the host
    // stopped. While a stream that did not stop is still pending, the server is not
    // answering and this fails at once with `notAnswering` rather than wait on it.
    std::optional<AudioHostError> start(const AudioStreamRequest& request);
    // [any thread] The slow half of start, for a worker: lists the devices unless the
    // request brings them, and opens the stream without starting it. Touches nothing of
    // the host's state.
    std::shared_ptr<PreparedStream> prepareStream(const AudioStreamRequest& request);
    // [main thread] Starts a stream that prepareStream opened, replacing a running one; the
    // same outcome as start.
    std::optional<AudioHostError> start(std::shared_ptr<PreparedStream> prepared);
    // [main thread] Switches to offline rendering at that rate and block size; the host
    // then counts as running and renderOffline drives it.
    void startOffline(double sampleRate, int blockFrames = 256);
    // [main thread] Stops the stream; clients keep their slots and are told to drop what
    // they had scheduled. Returns within the stop timeout even when the audio server
    // hangs: false then, the stream being abandoned (the graph is cut off from it at
    // once, and it is freed if the server ever lets it stop).
    bool stop();
    // [main thread] True while an abandoned stream has still not stopped.
    bool isAwaitingAbandonedStream() const;

    // [main thread] Renders `frames` frames through the graph on the calling thread; the
    // optional input is the selected input channel's signal. Only after startOffline.
    OfflineRender renderOffline(std::int64_t frames, const float* input = nullptr);
    // [stand-in audio thread, main thread waiting] One offline cycle into the caller's
    // buffers, without the main thread's turn that renderOffline adds after each block:
    // lets a test run the graph on a thread of its own, as a device would. Only after
    // startOffline. QV_REALTIME
    void renderOfflineCycle(float* left, float* right, int frames, const float* input = nullptr) noexcept;

    bool isRunning() const { return running_; }
    bool isOffline() const { return offline_; }
    bool hasInput() const { return inputChannels_ > 0; }
    double sampleRate() const { return sampleRate_; }
    int blockFrames() const { return blockFrames_; }
    int inputChannelCount() const { return inputChannels_; }
    int outputChannelCount() const { return outputChannels_; }
    AudioBackend backend() const { return backend_; }

    // [main thread] Attaches a client, prepared at the current rate. Invalid handle when
    // every slot is taken.
    AudioClientHandle addClient(std::shared_ptr<AudioClient> client, bool running = true, float gain = 1.0f);
    // [main thread] Detaches a client; the host keeps it alive until the audio thread has
    // certainly let go of it, then releases it on the main thread.
    void removeClient(AudioClientHandle handle);
    // [any thread] A client that is not running is skipped by the audio thread.
    void setClientRunning(AudioClientHandle handle, bool running);
    bool isClientRunning(AudioClientHandle handle) const;
    // [any thread] Linear gain of a client in the sum.
    void setClientGain(AudioClientHandle handle, float gain);

    // [main thread] Input taps receive the selected input channel every cycle.
    bool addInputTap(std::shared_ptr<InputTap> tap);
    void removeInputTap(const std::shared_ptr<InputTap>& tap);

    // [any thread] Zero-based input channel and output pair. An input channel beyond the open
    // stream's reads its last channel (a negative one its first); an output pair beyond it
    // falls back to the first pair.
    void setInputChannel(int channel);
    void setOutputPair(int pairIndex);

    // [main thread] The host's regular main-thread turn: releases what the audio thread
    // let go of and lets clients deliver their completions.
    void pump();

    const HostClock& clock() const { return clock_; }
    // [any thread] Diagnostics of the stream.
    std::int64_t callbackCount() const;
    std::int64_t xrunCount() const;
    std::int64_t currentFrame() const;
    // [any thread] Largest absolute output sample since the last call; resets it.
    float takeOutputPeak();
    float takeInputPeak();

private:
    struct ClientRecord;
    std::optional<AudioHostError> startPrepared(std::shared_ptr<PreparedStream> prepared);
    void openedStream(double sampleRate, int blockFrames, int inputs, int outputs, std::int64_t latency);
    void prepareClients();
    void afterStreamStopped();
    void releaseRetired(bool audioThreadIdle);

    std::unique_ptr<AudioGraph> graph_;
    std::unique_ptr<RtAudioStream> driver_;
    std::unique_ptr<StreamCloser> closer_;
    std::unique_ptr<ClientRecord[]> clients_;
    struct Retired;
    std::unique_ptr<Retired> retired_;
    std::shared_ptr<InputTap> taps_[maximumTaps];
    HostClock clock_;
    bool running_ = false;
    bool offline_ = false;
    bool closing_ = false; // set by the destructor: clients are no longer told of a stop
    double sampleRate_ = 48000.0;
    int blockFrames_ = 256;
    int inputChannels_ = 0;
    int outputChannels_ = 2;
    AudioBackend backend_ = AudioBackend::automatic;
};

} // namespace qv
