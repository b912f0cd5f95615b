#pragma once

#include "Metronome/MetronomePattern.h"

#include "QuorvalenPlatform/Audio/AudioClient.h"
#include "QuorvalenPlatform/Audio/SpscRing.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qv {

// The metronome's voice in the shared audio host. The clicks are scheduled inside the
// render callback at exact host frames: slot k after the pattern's anchor sounds at
// anchor + round(k × slot length), so no error builds up however long it runs, and a
// click still sounding when the next one is due is cut by it. Commands from the main
// thread arrive through a ring and take effect at the start of the next cycle; the
// beats played come back through another ring.
class MetronomeClient final : public AudioClient {
public:
    // One accent or beat click as played.
    struct Beat {
        std::uint32_t generation = 0;
        int group = 0;
        std::int64_t frame = 0;
    };
    using BeatHandler = std::function<void(const Beat&)>;

    MetronomeClient();
    ~MetronomeClient() override;

    // [main thread] The first slot of the bar sounds at once.
    void start(const MetronomePattern& pattern, std::uint32_t generation);
    // [main thread] Same position in the bar; the next slot sounds at once and the
    // following ones at the pattern's interval.
    void retime(const MetronomePattern& pattern);
    // [main thread] Drops the pattern and cuts a sounding click.
    void stop();
    // [main thread] One beat click at once, cutting what sounds; the pattern goes on.
    void preview();
    void setAccentEnabled(bool enabled) { accentEnabled_.store(enabled, std::memory_order_relaxed); }
    // [main thread] Synthesises the three clicks of a sound (ClickSynthesis index) at the
    // stream's rate and hands them to the audio thread in one swap.
    void setSound(int soundIndex);
    // [main thread] Called from the host's main-thread turn with every beat played.
    void setBeatHandler(BeatHandler handler) { beatHandler_ = std::move(handler); }

    void prepare(double sampleRate, int maximumFrames) override;
    void render(const AudioRenderContext& context, float* left, float* right) noexcept override;
    void serviceMainThread() override;
    void streamStopped() override;

private:
    struct Clicks {
        std::vector<float> accent, normal, subdivision;
    };
    struct Command {
        enum Kind : std::uint8_t { start, retime, stop, preview } kind = stop;
        std::uint32_t generation = 0;
        MetronomePattern pattern;
    };

    std::unique_ptr<Clicks> makeClicks() const;
    void post(const Command& command);
    void apply(const Command& command, std::int64_t cycleStart) noexcept;
    void takeNewClicks() noexcept;
    const std::vector<float>* clickFor(MetronomePattern::Click click) const noexcept;
    void sound(const std::vector<float>* click) noexcept;
    void playVoice(float* left, float* right, int from, int to) noexcept;
    std::int64_t slotFrame() const noexcept;
    void playSlot(std::int64_t frame) noexcept;

    // Main thread.
    int soundIndex_ = 0;
    double sampleRate_ = 48000;
    BeatHandler beatHandler_;
    std::atomic<Clicks*> pendingClicks_{nullptr};

    // Audio thread (and the main thread while the stream is stopped).
    std::unique_ptr<Clicks> clicks_;
    MetronomePattern pattern_;
    bool running_ = false;
    bool resync_ = false;
    std::uint32_t generation_ = 0;
    std::int64_t anchor_ = 0;      // host frame of slot 0 of the anchored series
    std::int64_t sinceAnchor_ = 0; // slots played since the anchor
    int slot_ = 0;                 // index in the bar of the next slot
    const std::vector<float>* voice_ = nullptr;
    std::size_t voicePosition_ = 0;
    std::atomic<bool> accentEnabled_{true};

    SpscRing<Command, 16> commands_;
    SpscRing<Clicks*, 8> retiredClicks_;
    SpscRing<Beat, 256> beats_;
};

} // namespace qv
