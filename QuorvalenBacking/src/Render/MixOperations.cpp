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
#include <utility>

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

// A limiter's gain frame by frame: the lowest value of its curve over the frame and the next 3 ms
// at once, recovering towards 1 with a 60 ms time constant. The curve is fed in frame order; a
// frame's gain is known once the curve up to `window()` frames past it (or to its end) is fed.
class LookAheadGain {
public:
    explicit LookAheadGain(double sampleRate)
        : window_(static_cast<std::size_t>(std::max(std::floor(0.003 * sampleRate), 1.0))),
          c_(std::exp(-1.0 / (0.06 * sampleRate)))
    {
    }

    std::size_t window() const { return window_; }

    // The curve at frame `k`, one past the frame fed before.
    void feed(std::size_t k, float value)
    {
        while (!lowest_.empty() && lowest_.back().second >= value)
            lowest_.pop_back();
        lowest_.emplace_back(k, value);
    }

    // The gain at frame `j`, one past the frame asked before.
    double next(std::size_t j)
    {
        while (lowest_.front().first < j)
            lowest_.pop_front();
        g_ = std::min(g_ + (1 - g_) * (1 - c_), static_cast<double>(lowest_.front().second));
        return g_;
    }

private:
    std::size_t window_;
    double c_;
    double g_ = 1;
    // The frames fed whose value is below every later one's: the lowest first.
    std::deque<std::pair<std::size_t, float>> lowest_;
};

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
    const std::size_t n = std::min(curve.size(), pair.left.size());
    LookAheadGain gain(sampleRate);
    std::size_t fed = 0;
    for (std::size_t j = 0; j < n; ++j) {
        for (; fed < n && fed <= j + gain.window(); ++fed)
            gain.feed(fed, curve[fed]);
        const double g = gain.next(j);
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

// What the drums may keep of each frame under the ceiling beside the rest of the band, frame by
// frame in order; the band is mixed a block at a time, so that no whole-song mix is held.
class DrumsAllowances {
public:
    DrumsAllowances(std::span<const StemView> stems, std::span<const double> gains, float ceiling)
        : stems_(stems), gains_(gains), ceiling_(ceiling), drumsGain_(static_cast<float>(gains[0]))
    {
    }

    // The allowance of frame `k`, one past the frame asked before.
    float next(std::int64_t k)
    {
        if (k >= start_ + block)
            mixBand(k);
        const auto i = static_cast<std::size_t>(k - start_);
        const StemView& drums = stems_[0];
        return std::min(drumsAllowance(drums.at(0, k) * drumsGain_, left_[i], ceiling_),
                        drumsAllowance(drums.at(1, k) * drumsGain_, right_[i], ceiling_));
    }

private:
    static constexpr std::int64_t block = 4096;

    void mixBand(std::int64_t start)
    {
        start_ = start;
        left_.fill(0.0f);
        right_.fill(0.0f);
        for (std::size_t g = 1; g < stems_.size() && g < gains_.size(); ++g) {
            if (gains_[g] > 0)
                stems_[g].addTo(left_, right_, start, static_cast<float>(gains_[g]));
        }
    }

    std::span<const StemView> stems_;
    std::span<const double> gains_;
    float ceiling_;
    float drumsGain_;
    std::int64_t start_ = -block;
    std::array<float, block> left_{};
    std::array<float, block> right_{};
};

// Runs the drums limiter over stems[0] and gives `visit` each frame's limited left and right
// samples in frame order, until it returns false.
template <typename Visit>
void limitedDrums(std::span<const StemView> stems, std::span<const double> gains, float ceiling,
                  double sampleRate, Visit visit)
{
    const StemView& drums = stems[0];
    const std::int64_t n = drums.frames();
    const auto allowances = std::make_unique<DrumsAllowances>(stems, gains, ceiling);
    LookAheadGain gain(sampleRate);
    const auto window = static_cast<std::int64_t>(gain.window());
    std::int64_t fed = 0;
    for (std::int64_t j = 0; j < n; ++j) {
        for (; fed < n && fed <= j + window; ++fed)
            gain.feed(static_cast<std::size_t>(fed), allowances->next(fed));
        const double g = gain.next(static_cast<std::size_t>(j));
        if (!visit(j, static_cast<float>(drums.at(0, j) * g), static_cast<float>(drums.at(1, j) * g)))
            return;
    }
}

} // namespace

void limitDrums(std::vector<StemView>& stems, std::span<const double> gains, float ceiling, double sampleRate)
{
    if (stems.empty() || gains.empty() || !(gains[0] > 0) || stems[0].frames() == 0)
        return;
    const StemView drums = stems[0];
    // Past the last frame the limiter lowers, the drums are the stem's own: the limited frames
    // become the view's head (at least as long as its own), the body stays shared. The limiter
    // runs twice, first to find that frame, so that no whole-song copy is made.
    std::int64_t lowered = -1;
    limitedDrums(stems, gains, ceiling, sampleRate, [&](std::int64_t j, float left, float right) {
        if (left != drums.at(0, j) || right != drums.at(1, j))
            lowered = j;
        return true;
    });
    const std::int64_t length = std::max(lowered + 1, drums.head().frames());
    Stem head;
    head.left.reserve(static_cast<std::size_t>(length));
    head.right.reserve(static_cast<std::size_t>(length));
    limitedDrums(stems, gains, ceiling, sampleRate, [&](std::int64_t j, float left, float right) {
        if (j >= length)
            return false;
        head.left.push_back(left);
        head.right.push_back(right);
        return true;
    });
    stems[0] = drums.withHead(std::move(head));
}

double strumStep(bool muted, double velocity, double jitter)
{
    const double base = muted ? 0.004 : 0.008 - 0.003 * velocity / 127;
    return std::clamp(base + std::clamp(jitter, -1.0, 1.0) * 0.001, 0.003, 0.008);
}

} // namespace qv::BackingRenderer
