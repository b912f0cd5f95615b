#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <atomic>
#include <memory>
#include <optional>

class RtAudio;

namespace qv {

class AudioGraph;

// What a device stream turned out to be once open.
struct OpenedStream {
    double sampleRate = 48000.0;
    int blockFrames = 256;
    int inputChannels = 0;
    int outputChannels = 2;
    std::int64_t latencyFrames = 0;
    AudioBackend backend = AudioBackend::alsa;
};

// One RtAudio duplex stream (float, non-interleaved) whose callback runs the graph.
class RtAudioStream {
public:
    static constexpr int maximumChannels = 64;

    explicit RtAudioStream(AudioGraph& graph);
    ~RtAudioStream();

    // [any thread, before start] Opens the stream the request names; never throws.
    std::optional<AudioHostError> open(const AudioStreamRequest& request, OpenedStream& opened);
    // [main thread]
    std::optional<AudioHostError> start();
    // [main thread] Cuts the callback off the graph: once this returns, the callback (if
    // it ever runs again) writes silence and touches nothing else, so the graph may be
    // reused while the stream itself is still being stopped.
    void detachFromGraph();
    // [any thread] Stops and closes the device stream; returns once the callback can no
    // longer run. May block as long as the audio server does not answer.
    void shutDown();
    // [main thread] shutDown, then forgets the devices the stream held.
    void close();
    AudioBackend backend() const { return backend_; }

private:
    // The part of open that may throw, once the devices are listed and the library is made.
    std::optional<AudioHostError> openOn(const AudioDeviceList& listed, const AudioStreamRequest& request,
                                         OpenedStream& opened);
    static int callback(void* output, void* input, unsigned frames, double time, unsigned status, void* user);

    AudioGraph& graph_;
    std::unique_ptr<RtAudio> audio_;
    AudioBackend backend_ = AudioBackend::alsa;
    int inputs_ = 0;
    int outputs_ = 0;
    std::atomic<bool> detached_{false};
    std::atomic<bool> inCallback_{false};
    const float* inputPointers_[maximumChannels] = {};
    float* outputPointers_[maximumChannels] = {};
};

} // namespace qv
