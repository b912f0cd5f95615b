#pragma once

#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/SampleBuffer.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

using VoiceId = std::uint64_t;

// One buffer to sound on a voice.
struct VoiceRequest {
    SampleBufferPtr buffer;
    std::optional<std::int64_t> startFrame; // host sample time; none: as soon as possible
    double rate = 1.0;                      // playback rate: 2 sounds an octave higher
    float gain = 1.0f;
    bool loop = false;
    int group = 0; // voices of one group can be stopped together
};

// A client with a fixed pool of voices, each playing one buffer at a variable rate with
// four-point Hermite interpolation. A voice plays to the end of its buffer (or loops)
// unless stopped; its completion is reported on the main thread, where its buffer is
// released.
class SamplePlayer : public AudioClient {
public:
    explicit SamplePlayer(int voiceCount = 32);
    ~SamplePlayer() override;

    // [main thread] Starts a voice. None when the command queue is full; when every voice
    // is busy the request finishes at once without sounding.
    std::optional<VoiceId> play(VoiceRequest request, std::function<void()> onFinished = {});
    // [main thread] Moves the voice's gain to `gain` over a few milliseconds.
    void setGain(VoiceId id, float gain);
    // [main thread] Fades the voice out over `fadeSeconds` and ends it.
    void stop(VoiceId id, double fadeSeconds = 0.005);
    void stopGroup(int group, double fadeSeconds = 0.005);
    void stopAll(double fadeSeconds = 0.005);
    // [main thread] Voices started and not yet reported finished.
    std::size_t activeVoiceCount() const { return pending_.size(); }

    void prepare(double sampleRate, int maximumFrames) override;
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override;
    void serviceMainThread() override;
    void streamStopped() override;

private:
    struct Command;
    struct Voice;
    struct Pending {
        SampleBufferPtr buffer;
        std::function<void()> onFinished;
    };

    void apply(const Command& command, std::int64_t hostFrame) noexcept;
    void start(const Command& command) noexcept;
    void renderVoice(Voice& voice, const AudioRenderContext& context, float* left, float* right) noexcept;
    void finish(Voice& voice) noexcept;
    int fadeFrames(double seconds) const;
    bool post(const Command& command);

    std::vector<Voice> voices_;
    std::unique_ptr<SpscRing<Command, 512>> commands_;
    std::unique_ptr<SpscRing<VoiceId, 1024>> finished_;
    std::unordered_map<VoiceId, Pending> pending_;
    VoiceId nextId_ = 1;
    double sampleRate_ = 48000.0;
};

} // namespace qv
