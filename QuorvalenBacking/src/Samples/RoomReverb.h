#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"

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
};

} // namespace qv::Room
