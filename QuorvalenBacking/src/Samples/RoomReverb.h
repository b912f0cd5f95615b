#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Samples/RoomStream.h"

#include <array>
#include <cstddef>
#include <vector>

namespace qv::Room {

/// How one room kind sounds.
struct ReverbSettings {
    /// Feedback of the combs: the length of the tail.
    float feedback = 0.84F;
    /// 0 bright … 1 dark: the low-pass inside each comb's loop.
    float damping = 0.2F;
    /// Milliseconds before the room answers.
    double preDelay = 10;
    /// 0 mono … 1 fully decorrelated channels.
    float width = 1;
};

ReverbSettings settingsFor(RoomKind kind);

/// The reverberator of one call: six damped feedback combs in parallel per channel, then
/// three all-passes in series, the right channel's delays a little longer than the left's.
/// It runs at half the stem's rate (a room's tail holds little above a quarter of the rate,
/// and half the work keeps a song's stems quick); delay lengths are scaled from 44.1 kHz to
/// the tank's rate. [any thread, one call at a time]
class ReverbTank {
public:
    /// `tankRate` is half the rate of the stem.
    ReverbTank(const ReverbSettings& settings, double tankRate);

    /// in × dryGain + room × wetGain, frame by frame over the left channel's length, written
    /// over the input; the right channel is at least as long.
    void process(std::vector<float>& left, std::vector<float>& right, float dryGain, float wetGain);

    /// What multiplies the input, the room's own side and the other side's.
    struct Gains {
        float dry;
        float direct;
        float cross;
    };
    Gains gains(float dryGain, float wetGain) const;
    /// One step of the tank, which takes a pair of frames (`second` null for a lone last
    /// frame): each frame replaced by in × dryGain + room × wetGain.
    void step(float& firstLeft, float& firstRight, float* secondLeft, float* secondRight, const Gains& gains);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    struct Channel {
        std::array<Comb, 6> combs;
        std::array<AllPass, 3> allPasses;
    };

    float runChannel(Channel& channel, float input) const;

    ReverbSettings settings_;
    std::vector<float> preDelay_;
    std::size_t preDelayIndex_ = 0;
    Channel left_;
    Channel right_;
    float previousLeft_ = 0;
    float previousRight_ = 0;
};

/// The tank fully wet over a bus handed over block by block: a frame whose pair is still to
/// come waits for it. [one thread at a time]
class ReverbStream final : public RoomStream {
public:
    /// `sampleRate` is the stem's.
    ReverbStream(const ReverbSettings& settings, double sampleRate);

    void add(std::span<const float> busLeft, std::span<const float> busRight, std::int64_t at,
             std::span<float> left, std::span<float> right) override;
    void finish(std::span<float> left, std::span<float> right) override;

private:
    ReverbTank tank_;
    ReverbTank::Gains gains_;
    bool waiting_ = false;
    std::size_t waitingFrame_ = 0;
    float waitingLeft_ = 0;
    float waitingRight_ = 0;
};

} // namespace qv::Room
