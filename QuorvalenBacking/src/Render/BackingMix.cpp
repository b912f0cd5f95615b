/*
 * Measures how loud audio is, turns measurements into gains, and writes and reads the mix settings
 * as JSON. For loudness, each channel runs through a high shelf and then a high-pass; the squared
 * output is summed over both channels and becomes a linear root mean square. Such linear figures
 * can go straight into matchGain, where only the offset is in dB. The recurrence exists twice,
 * sample by sample in filteredEnergy and two channels at once in PairedEnergy, so a change to one
 * has to be made in the other to keep their sums equal.
 */
#include "QuorvalenBacking/Render/BackingMix.h"

#include "QuorvalenBacking/Core/BackingStyle.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace qv {

namespace {

// Dividing by a0 here lets the filter loops leave it out: it is 1 afterwards and has no place
// among the five results, which are b0, b1, b2, a1 and a2 in that order.
BackingMix::KWeighting normalisedSection(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

BackingMix::KWeighting BackingMix::KWeighting::highShelf(double sampleRate)
{
    // The sample rate enters through k alone; the tangent makes up for the frequency warping of
    // the bilinear transform, so the shelf stays at the same pitch at other rates.
    const double k = std::tan(5284.078578647628 / sampleRate);
    const double vh = 1.5848647011308556;
    const double vb = 1.2587209302328275;
    const double q = 0.7071752369554196;
    const double a0 = 1 + k / q + k * k;
    // At 0 Hz numerator and denominator both sum to 4k², a gain of 1; at half the sample rate the
    // gain is vh, about +4 dB.
    return normalisedSection(vh + vb * k / q + k * k, 2 * (k * k - vh), vh - vb * k / q + k * k, a0,
                             2 * (k * k - 1), 1 - k / q + k * k);
}

BackingMix::KWeighting BackingMix::KWeighting::highPass(double sampleRate)
{
    const double k = std::tan(119.8061151453059 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    // The numerator 1, -2, 1 sums to zero, so a constant offset is removed entirely, while the
    // gain at half the sample rate is 1.
    return normalisedSection(1, -2, 1, a0, 2 * (k * k - 1), 1 - k / q + k * k);
}

double BackingMix::KWeighting::filteredEnergy(std::span<const float> samples,
                                              std::span<const KWeighting> stages)
{
    struct State {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    // The filters start from silence on each call, and there is state for four stages: later ones
    // are ignored. Without stages the result is the plain energy.
    std::array<State, 4> states{};
    const std::size_t count = std::min(stages.size(), states.size());
    double sum = 0;
    for (const float sample : samples) {
        double x = sample;
        for (std::size_t s = 0; s < count; ++s) {
            const KWeighting& c = stages[s];
            State& z = states[s];
            const double y = c.b0 * x + c.b1 * z.x1 + c.b2 * z.x2 - c.a1 * z.y1 - c.a2 * z.y2;
            // The older value has to be moved on before the newer one is overwritten, or both
            // delays would hold the same sample.
            z.x2 = z.x1;
            z.x1 = x;
            z.y2 = z.y1;
            z.y1 = y;
            x = y;
        }
        sum += x * x;
    }
    return sum;
}

// The order is drums, keys, bass, guitar, brass, strings, percussion, the same as the list of
// silent groups in renderArrangement. With keys at -5, drumsUnder 3 and keysUnder 2, the keys'
// target is -5 + 3 - 2 = -4.
std::array<double, 7> BackingMix::targets(const BackingStyle& style) const
{
    const double du = style.drumsUnder;
    return {drums,          keys + du - style.keysUnder,
            bass + du,      guitar + du - style.guitarUnder,
            brass + du,     strings + du,
            percussion + du};
}

double BackingMix::matchGain(double measured, double reference, double offsetDB)
{
    // Written as a negated comparison so that NaN is caught along with zero: a silent stem gets
    // gain 0, not a division by zero.
    if (!(measured > 0))
        return 0;
    // With nothing to match against, the stem keeps its level.
    if (!(reference > 0))
        return 1;
    // Measured 0.1 against a reference of 0.2 with an offset of -20 dB gives 0.2 * 0.1 / 0.1 =
    // 0.2.
    return reference * std::pow(10.0, offsetDB / 20) / measured;
}

// Unweighted level, the two channels averaged by power: a constant 1 on the left alone gives
// 0.707. The left length rules, so the right channel must be at least as long.
double BackingMix::rms(std::span<const float> left, std::span<const float> right)
{
    if (left.empty())
        return 0;
    double sum = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double l = left[i];
        const double r = right[i];
        sum += (l * l + r * r) / 2;
    }
    return std::sqrt(sum / static_cast<double>(left.size()));
}

namespace {

// The two weighting stages of two channels in one pass, one channel in each lane of a pair of
// doubles: each lane makes the same sums in the same order as filteredEnergy, and the filter
// state carries on from one piece of a channel to the next.
class PairedEnergy {
    using Pair = double __attribute__((vector_size(16)));

public:
    explicit PairedEnergy(double sampleRate)
        : s1_(lanes(BackingMix::KWeighting::highShelf(sampleRate))),
          s2_(lanes(BackingMix::KWeighting::highPass(sampleRate)))
    {
    }

    void step(float left, float right)
    {
        const Pair x{left, right};
        const Pair a = s1_.b0 * x + s1_.b1 * ax1_ + s1_.b2 * ax2_ - s1_.a1 * ay1_ - s1_.a2 * ay2_;
        ax2_ = ax1_;
        ax1_ = x;
        ay2_ = ay1_;
        ay1_ = a;
        // The second stage reads the first stage's fresh output, so the order of the two blocks
        // matters.
        const Pair b = s2_.b0 * a + s2_.b1 * bx1_ + s2_.b2 * bx2_ - s2_.a1 * by1_ - s2_.a2 * by2_;
        bx2_ = bx1_;
        bx1_ = a;
        by2_ = by1_;
        by1_ = b;
        sum_ += b * b;
    }
    std::pair<double, double> sums() const { return {sum_[0], sum_[1]}; }

private:
    struct Stage {
        Pair b0, b1, b2, a1, a2;
    };
    static Stage lanes(const BackingMix::KWeighting& s)
    {
        return {Pair{s.b0, s.b0}, Pair{s.b1, s.b1}, Pair{s.b2, s.b2}, Pair{s.a1, s.a1}, Pair{s.a2, s.a2}};
    }

    Stage s1_, s2_;
    Pair ax1_{}, ax2_{}, ay1_{}, ay2_{};
    Pair bx1_{}, bx2_{}, by1_{}, by2_{};
    Pair sum_{};
};

// One channel's weighted energy, in the first lane.
double channelEnergy(std::span<const std::span<const float>> pieces, std::int64_t frames, double sampleRate)
{
    PairedEnergy energy(sampleRate);
    std::int64_t held = 0;
    for (const std::span<const float> piece : pieces) {
        for (const float sample : piece)
            energy.step(sample, 0.0f);
        held += static_cast<std::int64_t>(piece.size());
    }
    // Silence up to `frames` lets the filters ring out and counts a short channel over the full
    // length. Pieces longer than `frames` are not cut.
    for (; held < frames; ++held)
        energy.step(0.0f, 0.0f);
    return energy.sums().first;
}

// Both channels' weighted energies. Channels cut into pieces of the same lengths are filtered
// side by side, in the two lanes of one pass.
std::pair<double, double> stereoEnergy(std::span<const std::span<const float>> left,
                                       std::span<const std::span<const float>> right, std::int64_t frames,
                                       double sampleRate)
{
    // The piece lengths must agree one by one, not just in total: 100 + 300 against 400 goes
    // through two separate passes.
    const bool paired = left.size() == right.size()
                        && std::equal(left.begin(), left.end(), right.begin(),
                                      [](const auto& a, const auto& b) { return a.size() == b.size(); });
    if (!paired)
        return {channelEnergy(left, frames, sampleRate), channelEnergy(right, frames, sampleRate)};
    PairedEnergy energy(sampleRate);
    std::int64_t held = 0;
    for (std::size_t p = 0; p < left.size(); ++p) {
        const std::span<const float> a = left[p];
        const std::span<const float> b = right[p];
        for (std::size_t i = 0; i < a.size(); ++i)
            energy.step(a[i], b[i]);
        held += static_cast<std::int64_t>(a.size());
    }
    for (; held < frames; ++held)
        energy.step(0.0f, 0.0f);
    return energy.sums();
}

} // namespace

double BackingMix::loudness(std::span<const float> left, std::span<const float> right, double sampleRate)
{
    const std::array leftPieces{left};
    const std::array rightPieces{right};
    return loudness(leftPieces, rightPieces, static_cast<std::int64_t>(left.size()), sampleRate);
}

double BackingMix::loudness(std::span<const std::span<const float>> left,
                            std::span<const std::span<const float>> right, std::int64_t frames,
                            double sampleRate)
{
    // Also keeps the division below from seeing a zero count.
    if (frames <= 0)
        return 0;
    const auto [l, r] = stereoEnergy(left, right, frames, sampleRate);
    return std::sqrt((l + r) / (2.0 * static_cast<double>(frames)));
}

std::string BackingMix::toJson() const
{
    const nlohmann::ordered_json json{
        {"drums", drums},           {"keys", keys},          {"bass", bass},
        {"guitar", guitar},         {"brass", brass},        {"strings", strings},
        {"percussion", percussion}, {"bassMuted", bassMuted}};
    return json.dump();
}

std::optional<BackingMix> BackingMix::fromJson(const std::string& text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    BackingMix mix;
    // A missing optional level keeps the default of the new mix, but one that is present and not a
    // number fails the whole text, as a null would.
    const auto level = [&json](const char* key, double& field, bool required) {
        const auto found = json.find(key);
        if (found == json.end())
            return !required;
        if (!found->is_number())
            return false;
        field = found->get<double>();
        return true;
    };
    const auto muted = json.find("bassMuted");
    if (muted == json.end() || !muted->is_boolean())
        return std::nullopt;
    mix.bassMuted = muted->get<bool>();
    // Levels already stored when a later one fails do no harm: the half-filled mix is dropped, and
    // the caller gets nothing.
    const bool ok = level("drums", mix.drums, true) && level("keys", mix.keys, true)
                    && level("bass", mix.bass, true) && level("guitar", mix.guitar, false)
                    && level("brass", mix.brass, false) && level("strings", mix.strings, false)
                    && level("percussion", mix.percussion, false);
    return ok ? std::optional<BackingMix>(mix) : std::nullopt;
}

} // namespace qv
