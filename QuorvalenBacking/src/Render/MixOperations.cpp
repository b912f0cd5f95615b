#include "QuorvalenBacking/Render/MixOperations.h"

#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Render/BackingMix.h"
#include "QuorvalenBacking/Render/RenderJobs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>

namespace qv::BackingRenderer {

namespace {

// The loudness of every stem; silent ones are not filtered.
std::vector<double> stemLevels(std::span<const StemView> stems, double sampleRate, int threads)
{
    std::vector<double> levels(stems.size(), 0.0);
    std::vector<std::function<void()>> jobs;
    for (std::size_t g = 0; g < stems.size(); ++g) {
        jobs.emplace_back([&, g] {
            const StemView& stem = stems[g];
            if (!stem.silent())
                levels[g] = BackingMix::loudness(stem.pieces(0), stem.pieces(1), stem.frames(), sampleRate);
        });
    }
    runJobs(jobs, threads);
    return levels;
}

} // namespace

std::vector<double> groupGains(std::span<const StemView> stems, const BackingStyle& style,
                               const BackingMix& mix, double drumsBoost, double sampleRate, double brassTrim,
                               double guitarLift, int threads)
{
    auto targets = mix.targets(style);
    targets[static_cast<std::size_t>(index(Group::brass))] += brassTrim;
    targets[static_cast<std::size_t>(index(Group::guitar))] += guitarLift;
    std::vector<double> gains(stems.size(), 0.0);
    if (stems.empty())
        return gains;
    const std::vector<double> levels = stemLevels(stems, sampleRate, threads);
    const double drums = levels[0];
    gains[0] = drums > 0 ? std::pow(10.0, targets[0] / 20) : 0.0;
    const double reference = drums / drumsBoost;
    for (std::size_t g = 1; g < stems.size(); ++g) {
        double measured = levels[g];
        if (g == static_cast<std::size_t>(index(Group::percussion)) && measured > 0)
            measured = 0.07;
        const double target = g < targets.size() ? targets[g] : 0.0;
        gains[g] = BackingMix::matchGain(measured, reference, target);
    }
    return gains;
}

Stem mixDown(std::span<const StemView> stems, std::span<const double> gains)
{
    if (stems.empty())
        return {};
    Stem out = Stem::silence(stems.front().frames());
    for (std::size_t g = 0; g < stems.size() && g < gains.size(); ++g) {
        if (gains[g] != 0)
            stems[g].addTo(out.left, out.right, 0, static_cast<float>(gains[g]));
    }
    return out;
}

Stem gainEnvelope(Stem pair, std::span<const float> curve, double sampleRate)
{
    const auto window = static_cast<std::size_t>(std::max(std::floor(0.003 * sampleRate), 1.0));
    const std::size_t n = std::min(curve.size(), pair.left.size());
    // Minimum of curve[j … j + window], walking backwards with a monotonic queue; every entry
    // is written, so none is set beforehand.
    const auto lowest = std::make_unique_for_overwrite<float[]>(n);
    std::deque<std::size_t> queue;
    for (std::size_t j = n; j-- > 0;) {
        while (!queue.empty() && curve[queue.back()] >= curve[j])
            queue.pop_back();
        queue.push_back(j);
        while (queue.front() > j + window)
            queue.pop_front();
        lowest[j] = curve[queue.front()];
    }
    const double c = std::exp(-1.0 / (0.06 * sampleRate));
    double g = 1;
    for (std::size_t j = 0; j < n; ++j) {
        g = std::min(g + (1 - g) * (1 - c), static_cast<double>(lowest[j]));
        pair.left[j] = static_cast<float>(pair.left[j] * g);
        pair.right[j] = static_cast<float>(pair.right[j] * g);
    }
    return pair;
}

Stem lookAheadLimit(Stem pair, std::span<const float> ceilings, double sampleRate)
{
    return gainEnvelope(std::move(pair), ceilings, sampleRate);
}

double mixPeak(std::span<const StemView> stems, std::span<const double> gains)
{
    if (stems.empty())
        return 0;
    // Frame by frame, in blocks, so that no whole mix is held.
    constexpr std::size_t block = 4096;
    const auto frames = static_cast<std::size_t>(stems.front().frames());
    std::array<float, block> left{}, right{};
    double peak = 0;
    for (std::size_t start = 0; start < frames; start += block) {
        const std::size_t count = std::min(block, frames - start);
        std::fill_n(left.begin(), count, 0.0f);
        std::fill_n(right.begin(), count, 0.0f);
        for (std::size_t g = 0; g < stems.size() && g < gains.size(); ++g) {
            if (gains[g] != 0)
                stems[g].addTo(std::span(left).first(count), std::span(right).first(count),
                               static_cast<std::int64_t>(start), static_cast<float>(gains[g]));
        }
        for (std::size_t i = 0; i < count; ++i)
            peak = std::max(
                {peak, static_cast<double>(std::fabs(left[i])), static_cast<double>(std::fabs(right[i]))});
    }
    return peak;
}

namespace {

float drumsAllowance(float drum, float band, float ceiling)
{
    if (std::fabs(drum + band) <= ceiling || std::fabs(drum) <= 1e-9f)
        return 1;
    const float room = drum > 0 ? ceiling - band : ceiling + band;
    return std::max(std::min(1.0f, room / std::fabs(drum)), 0.0f);
}

} // namespace

void limitDrums(std::vector<StemView>& stems, std::span<const double> gains, float ceiling, double sampleRate)
{
    if (stems.empty() || gains.empty() || !(gains[0] > 0) || stems[0].frames() == 0)
        return;
    Stem drums = stems[0].copy();
    Stem band = Stem::silence(drums.frames());
    for (std::size_t g = 1; g < stems.size() && g < gains.size(); ++g) {
        if (gains[g] > 0)
            stems[g].addTo(band.left, band.right, 0, static_cast<float>(gains[g]));
    }
    const auto g0 = static_cast<float>(gains[0]);
    // Every entry of the curve is written, so none is set beforehand.
    const std::size_t n = drums.left.size();
    const auto curve = std::make_unique_for_overwrite<float[]>(n);
    for (std::size_t k = 0; k < n; ++k) {
        curve[k] = std::min(drumsAllowance(drums.left[k] * g0, band.left[k], ceiling),
                            drumsAllowance(drums.right[k] * g0, band.right[k], ceiling));
    }
    stems[0] = gainEnvelope(std::move(drums), std::span<const float>(curve.get(), n), sampleRate);
}

double strumStep(bool muted, double velocity, double jitter)
{
    const double base = muted ? 0.004 : 0.008 - 0.003 * velocity / 127;
    return std::clamp(base + std::clamp(jitter, -1.0, 1.0) * 0.001, 0.003, 0.008);
}

} // namespace qv::BackingRenderer
