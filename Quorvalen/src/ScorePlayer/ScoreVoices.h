#pragma once

#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/SampleBuffer.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace qv {

// The score player's voices in the shared audio host. Each voice is a queue of buffers,
// each due at a host frame: a buffer starts at its frame, or when the one before it on
// the same voice ends if that is later, so that a busy voice delays a note rather than
// dropping it. Buffers play at their declared rate against the stream's, which
// transposes a note rendered for another rate. `clear` drops everything queued at once.
class ScoreVoices final : public AudioClient {
public:
    static constexpr int maximumVoices = 16;

    explicit ScoreVoices(int voiceCount);
    ~ScoreVoices() override;

    // [main thread] Queues a buffer on a voice at a host frame (none: as soon as the voice
    // is free). The buffer stays alive until the voice has played or dropped it.
    void schedule(int voice, SampleBufferPtr buffer, std::optional<std::int64_t> frame);
    // [main thread] Drops every buffer queued or sounding on every voice.
    void clear();
    // [main thread] Hands queued buffers that did not fit the voices' rings over to them,
    // and releases buffers the audio thread no longer uses.
    void serviceMainThread() override;

    int voiceCount() const { return voiceCount_; }
    // [main thread] Buffers queued and not yet started or dropped, as far as the main
    // thread knows.
    std::size_t backlog() const;

    void prepare(double sampleRate, int maximumFrames) override;
    // [audio thread] QV_REALTIME
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override;
    void streamStopped() override;

private:
    struct Entry {
        const SampleBuffer* buffer = nullptr;
        std::int64_t frame = -1; // -1: as soon as the voice is free
        std::uint32_t generation = 0;
    };
    struct Voice {
        SpscRing<Entry, 256> ring;
        // Audio thread.
        std::optional<Entry> next;
        const SampleBuffer* playing = nullptr;
        std::uint32_t playingGeneration = 0;
        double position = 0;
        double step = 1;
    };

    void renderVoice(Voice& voice, const AudioRenderContext& context, float* left, float* right) noexcept;
    void dropOlderThan(Voice& voice, std::uint32_t generation) noexcept;
    void flushBacklog();

    int voiceCount_;
    double sampleRate_ = 48000;
    std::unique_ptr<std::array<Voice, maximumVoices>> voices_;
    std::atomic<std::uint32_t> generation_{0};
    std::atomic<std::uint32_t> seenGeneration_{0};
    std::uint32_t audioGeneration_ = 0;

    // Main thread: entries waiting for room in a ring, and the buffers of each generation
    // kept alive while the audio thread may read them.
    std::array<std::deque<Entry>, maximumVoices> backlog_;
    std::map<std::uint32_t, std::map<const SampleBuffer*, SampleBufferPtr>> retained_;
};

} // namespace qv
