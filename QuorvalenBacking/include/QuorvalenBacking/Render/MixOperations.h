#pragma once

#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Render/StemView.h"

#include <span>
#include <vector>

namespace qv {

struct BackingMix;
struct BackingStyle;

namespace BackingRenderer {

/// One gain per stem: the drums at their target, every other group levelled to its target
/// against the drums loudness divided by `drumsBoost`; silent groups get 0. A non-silent
/// percussion stem counts as loudness 0.07 whatever it measures. The stems are measured on
/// `threads` threads. [any thread]
std::vector<double> groupGains(std::span<const StemView> stems, const BackingStyle& style,
                               const BackingMix& mix, double drumsBoost, double sampleRate, double brassTrim,
                               double guitarLift, int threads = 1);

/// The sum of every stem whose gain is not 0, times that gain, as long as the first stem.
Stem mixDown(std::span<const StemView> stems, std::span<const double> gains);

/// Multiplies both channels by a gain that follows the lowest value of `curve` over the next
/// 3 ms at once and recovers towards 1 with a 60 ms time constant. [any thread]
Stem gainEnvelope(Stem pair, std::span<const float> curve, double sampleRate);

/// The same smoothing with per-frame ceiling gains.
Stem lookAheadLimit(Stem pair, std::span<const float> ceilings, double sampleRate);

/// The largest absolute sample of the mix, as long as the first stem; 0 for an empty mix.
double mixPeak(std::span<const StemView> stems, std::span<const double> gains);

/// Lowers the drums (stems[0]) where drums plus the rest of the band would pass `ceiling`. The
/// lowered frames become the drums view's head; past the last of them it reads its body still.
void limitDrums(std::vector<StemView>& stems, std::span<const double> gains, float ceiling,
                double sampleRate);

/// Seconds between successive strings of a strum; `jitter` is clamped to −1…1.
double strumStep(bool muted, double velocity, double jitter);

} // namespace BackingRenderer

} // namespace qv
