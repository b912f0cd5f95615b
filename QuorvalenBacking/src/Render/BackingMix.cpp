#include "QuorvalenBacking/Render/BackingMix.h"

#include "QuorvalenBacking/Arrangement/BackingStyle.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace qv {

namespace {

BackingMix::KWeighting normalisedSection(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

} // namespace

BackingMix::KWeighting BackingMix::KWeighting::highShelf(double sampleRate)
{
    const double k = std::tan(5284.078578647628 / sampleRate);
    const double vh = 1.5848647011308556;
    const double vb = 1.2587209302328275;
    const double q = 0.7071752369554196;
    const double a0 = 1 + k / q + k * k;
    return normalisedSection(vh + vb * k / q + k * k, 2 * (k * k - vh), vh - vb * k / q + k * k, a0,
                             2 * (k * k - 1), 1 - k / q + k * k);
}

BackingMix::KWeighting BackingMix::KWeighting::highPass(double sampleRate)
{
    const double k = std::tan(119.8061151453059 / sampleRate);
    const double q = 0.5003270373238773;
    const double a0 = 1 + k / q + k * k;
    return normalisedSection(1, -2, 1, a0, 2 * (k * k - 1), 1 - k / q + k * k);
}

double BackingMix::KWeighting::filteredEnergy(std::span<const float> samples, std::span<const KWeighting> stages)
{
    struct State {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };
    std::array<State, 4> states{};
    const std::size_t count = std::min(stages.size(), states.size());
    double sum = 0;
    for (const float sample : samples) {
        double x = sample;
        for (std::size_t s = 0; s < count; ++s) {
            const KWeighting& c = stages[s];
            State& z = states[s];
            const double y = c.b0 * x + c.b1 * z.x1 + c.b2 * z.x2 - c.a1 * z.y1 - c.a2 * z.y2;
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

std::array<double, 7> BackingMix::targets(const BackingStyle& style) const
{
    const double du = style.drumsUnder;
    return {drums,        keys + du - style.keysUnder, bass + du, guitar + du - style.guitarUnder,
            brass + du,   strings + du,                percussion + du};
}

double BackingMix::matchGain(double measured, double reference, double offsetDB)
{
    if (!(measured > 0))
        return 0;
    if (!(reference > 0))
        return 1;
    return reference * std::pow(10.0, offsetDB / 20) / measured;
}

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

// The two weighting stages in one pass, the same sums in the same order as filteredEnergy.
double weightedEnergy(std::span<const float> samples, const BackingMix::KWeighting& s1,
                      const BackingMix::KWeighting& s2)
{
    double ax1 = 0, ax2 = 0, ay1 = 0, ay2 = 0;
    double bx1 = 0, bx2 = 0, by1 = 0, by2 = 0;
    double sum = 0;
    for (const float sample : samples) {
        const double x = sample;
        const double a = s1.b0 * x + s1.b1 * ax1 + s1.b2 * ax2 - s1.a1 * ay1 - s1.a2 * ay2;
        ax2 = ax1;
        ax1 = x;
        ay2 = ay1;
        ay1 = a;
        const double b = s2.b0 * a + s2.b1 * bx1 + s2.b2 * bx2 - s2.a1 * by1 - s2.a2 * by2;
        bx2 = bx1;
        bx1 = a;
        by2 = by1;
        by1 = b;
        sum += b * b;
    }
    return sum;
}

} // namespace

double BackingMix::loudness(std::span<const float> left, std::span<const float> right, double sampleRate)
{
    if (left.empty())
        return 0;
    const KWeighting shelf = KWeighting::highShelf(sampleRate);
    const KWeighting pass = KWeighting::highPass(sampleRate);
    const double energy = weightedEnergy(left, shelf, pass) + weightedEnergy(right, shelf, pass);
    return std::sqrt(energy / (2.0 * static_cast<double>(left.size())));
}

std::string BackingMix::toJson() const
{
    const nlohmann::ordered_json json{{"drums", drums},   {"keys", keys},       {"bass", bass},
                                      {"guitar", guitar}, {"brass", brass},     {"strings", strings},
                                      {"percussion", percussion}, {"bassMuted", bassMuted}};
    return json.dump();
}

std::optional<BackingMix> BackingMix::fromJson(const std::string& text)
{
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    BackingMix mix;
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
    const bool ok = level("drums", mix.drums, true) && level("keys", mix.keys, true) && level("bass", mix.bass, true)
                    && level("guitar", mix.guitar, false) && level("brass", mix.brass, false)
                    && level("strings", mix.strings, false) && level("percussion", mix.percussion, false);
    return ok ? std::optional<BackingMix>(mix) : std::nullopt;
}

} // namespace qv
