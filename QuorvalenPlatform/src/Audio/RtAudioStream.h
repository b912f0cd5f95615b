#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"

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

    // [main thread] Opens the stream the request names; never throws.
    std::optional<AudioHostError> open(const AudioStreamRequest& request, OpenedStream& opened);
    // [main thread]
    std::optional<AudioHostError> start();
    // [main thread] Stops and closes; returns once the callback can no longer run.
    void close();

private:
    static int callback(void* output, void* input, unsigned frames, double time, unsigned status, void* user);

    AudioGraph& graph_;
    std::unique_ptr<RtAudio> audio_;
    AudioBackend backend_ = AudioBackend::alsa;
    int inputs_ = 0;
    int outputs_ = 0;
    const float* inputPointers_[maximumChannels] = {};
    float* outputPointers_[maximumChannels] = {};
};

} // namespace qv
