#pragma once

#include "BackingPlayer/BackingTimeline.h"

#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Render/PreparedBacking.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace qv {

class BackingVoice;

/// Plays a rendered backing through the shared audio host: the count-in, the first pass, then
/// the loop without end, one voice per instrument group. While it plays it takes over a new
/// render or a head render at a boundary of the loop, at an exact sample and without a gap:
/// the old and new sound crossfade over a few milliseconds and the gains move sample by sample.
/// A head keeps looping until the next swap replaces it, and the count-in's ring-out sounds
/// once, never at the loop's start. [main thread]
class BackingPlayer {
public:
    /// The answer to a successful swap.
    struct Swap {
        /// Frame within the new loop at which the new material starts.
        std::int64_t phase = 0;
        /// Seconds from now until the swap is heard, never negative.
        double delay = 0;
        std::vector<double> gains{};
        /// Player sample time at which the new material starts.
        std::int64_t sample = 0;

        bool operator==(const Swap&) const = default;
    };

    /// Seconds over which the gains move when a full render takes over from a head.
    static constexpr double headGainRampSeconds = 0.6;

    explicit BackingPlayer(AudioHost& host);
    ~BackingPlayer();
    BackingPlayer(const BackingPlayer&) = delete;
    BackingPlayer& operator=(const BackingPlayer&) = delete;

    /// Stops and takes the render; plays nothing until `play`.
    void load(PreparedBacking prepared);
    /// Starts `lead` seconds from now at loop frame `startFrame` (limited to the loop), with
    /// the count-in first when asked; returns the host frame of the start. None when the host
    /// is not running or its rate is not the render's.
    std::optional<std::int64_t> play(std::int64_t startFrame, bool countIn, double lead);
    void stop();

    void setGains(const std::vector<double>& gains);
    /// Linear gain of the whole backing. [main thread]
    void setMasterGain(double gain);
    void setTrim(BackingRenderer::Group group, double db);
    void setMuted(BackingRenderer::Group group, bool muted);
    /// The user's trim and mute times the render's gain of group i: 0 when muted, at or
    /// below −60 dB, or without a gain.
    double volume(int group) const;

    /// The boundary a swap `lead` seconds ahead would land on.
    std::optional<SwapPoint> nextSwapPoint(std::span<const std::int64_t> boundaries, double lead) const;
    /// A render of the same lengths, continuing at the next boundary.
    /// `prepared` is taken only when the swap is made.
    std::optional<Swap> swapLoop(PreparedBacking&& prepared, std::span<const std::int64_t> boundaries,
                                 double lead);
    /// A render of another layout: the new loop starts at the same-numbered boundary.
    std::optional<Swap> swapTo(PreparedBacking&& prepared, std::span<const std::int64_t> boundaries,
                               std::span<const std::int64_t> newBoundaries, double lead);
    /// A head render from the point `at` (as `nextSwapPoint` chose it), looping until the next
    /// swap; none when playback reaches that point less than `lead` from now, or has passed it.
    std::optional<Swap> swapHead(const HeadBacking& head, std::span<const std::int64_t> boundaries,
                                 const SwapPoint& at, double lead);

    bool isPlaying() const { return playing_; }
    std::int64_t loopFrames() const { return timeline_.loopFrames; }
    std::int64_t countInFrames() const { return timeline_.countInFrames; }
    std::int64_t startPhase() const { return timeline_.startPhase; }
    std::int64_t loopOrigin() const { return timeline_.loopOrigin; }
    const std::vector<double>& gains() const { return gains_; }
    /// The full render the loop plays, under any head; null before the first load.
    const PreparedBacking* playingRender() const { return loaded_; }
    /// Player sample time now: frames since the start.
    std::int64_t now() const;
    /// Player sample time heard now: `now` less the output latency.
    std::int64_t heardTime() const;
    /// The loop frame heard now, after every swap that has sounded and before any still to
    /// come; none while stopped or during the count-in.
    std::optional<std::int64_t> heardLoopFrame() const;
    /// Materials held for the audio thread.
    std::size_t heldMaterials() const { return owned_.size(); }

    /// [main thread] Frees what the audio thread let go of.
    void releaseFinished();

private:
    const PreparedBacking* own(PreparedBacking prepared);
    const HeadMaterial* own(const HeadBacking& head);
    void retain(const BackingTimeline& timeline);
    // True when the material was freed.
    bool drop(const void* material);
    bool send(std::int64_t at, const BackingTimeline& timeline, std::int64_t rampFrames);
    void applyVolumes();
    std::optional<SwapPoint> pointAhead(std::span<const std::int64_t> boundaries, double lead) const;
    Swap answer(const SwapPoint& point, std::vector<double> gains) const;
    // The render is at the host's rate and has as many groups as the one playing.
    bool fitsPlaying(const PreparedBacking& prepared) const;
    // Hands `prepared` to the audio thread as `next` at the point and keeps it until released.
    std::optional<Swap> install(const SwapPoint& point, BackingTimeline next, PreparedBacking prepared);
    static std::array<float, BackingRenderer::groupCount> floatGains(const std::vector<double>& gains);

    struct Owned {
        std::shared_ptr<const void> object;
        int references = 0;
    };

    AudioHost& host_;
    std::shared_ptr<BackingVoice> voice_;
    AudioClientHandle handle_;
    using OwnedMaterials = std::map<const void*, Owned>;
    // Shared with the voice, which the host frees only after the audio thread let go of it.
    std::shared_ptr<OwnedMaterials> ownedStore_ = std::make_shared<OwnedMaterials>();
    OwnedMaterials& owned_ = *ownedStore_;
    // The timeline as the audio thread will have it once every sent command has applied.
    BackingTimeline timeline_{};
    // The timeline sounding until player time `pendingFrom_`, when the last send takes over.
    BackingTimeline sounding_{};
    std::int64_t pendingFrom_ = 0;
    const PreparedBacking* loaded_ = nullptr;
    std::vector<double> gains_ = std::vector<double>(BackingRenderer::groupCount, 1.0);
    std::array<double, BackingRenderer::groupCount> trims_{};
    std::array<bool, BackingRenderer::groupCount> muted_{false, false, true, false, false, false, false};
    std::int64_t startHostFrame_ = 0;
    bool playing_ = false;
};

} // namespace qv
