/*
 * Derives curve shapes, sweep frequencies, echoes, meter levels and captions from a pedal's knob
 * values, without drawing anything. Knobs are read by fixed position, so each function relies on
 * the knob order of the pedal it serves. Most of them read raw values, while the drive curve and
 * the gain-reduction meter also use a knob's own range to bring a value to a common scale. Floors
 * on several inputs keep the pictures visible at the lowest settings.
 */
#include "Pedals/PedalDisplayMath.h"

#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qv {

float valueAt(const std::vector<float>& values, std::size_t index)
{
    return index < values.size() ? values[index] : 0.0f;
}

namespace {

// A missing knob gives 0, but a missing value is passed as 0 through the knob's own range.
float normalizedAt(const PedalSpec& spec, const std::vector<float>& values, std::size_t index)
{
    return index < spec.knobs.size() ? spec.knobs[index].normalized(valueAt(values, index)) : 0.0f;
}

// The top of the sweep divided by its 250 Hz bottom: 4.48 at range 0 (1120 Hz) and 11.2 at range 1
// (2800 Hz). Raising it to an exponent from 0 to 1 walks from bottom to top in equal musical
// steps.
float envelopeBase(const std::vector<float>& values)
{
    return ((valueAt(values, 1) * 0.7f + 0.3f) * 2400.0f + 400.0f) / 250.0f;
}

const char* captionKey(PedalDisplay::Kind kind)
{
    using Kind = PedalDisplay::Kind;
    switch (kind) {
    case Kind::lfo:
        return "pedalwindow.display.lfo";
    case Kind::creative:
        return "pedalwindow.display.creative";
    case Kind::saturation:
        return "pedalwindow.display.saturation";
    case Kind::compressor:
        return "pedalwindow.display.compressor";
    case Kind::gate:
        return "pedalwindow.display.gate";
    case Kind::delay:
        return "pedalwindow.display.delay";
    case Kind::reverb:
        return "pedalwindow.display.reverb";
    case Kind::octave:
        return "pedalwindow.display.octave";
    case Kind::eq:
        return "pedalwindow.display.eq";
    // Both filters share the caption after the switch, the only one that takes a number.
    case Kind::wah:
    case Kind::envelope:
        break;
    }
    return "pedalwindow.display.filter";
}

} // namespace

SaturationShape saturationShape(const PedalSpec& spec, const std::vector<float>& values)
{
    if (spec.design.id == QLatin1String("Boost")) {
        const float gain = normalizedAt(spec, values, 0);
        // The single knob drives both numbers, with the bend held to a quarter: gain 0.8 gives
        // amount 0.2 and level 0.8.
        return {0.25f * gain, gain};
    }
    return {normalizedAt(spec, values, 0), normalizedAt(spec, values, 2)};
}

float wahTop(const std::vector<float>& values)
{
    // The floor keeps the top above the 350 Hz bottom: 387 Hz at range 0, 2200 Hz at range 1.
    return std::max(valueAt(values, 1), 0.02f) * 1850.0f + 350.0f;
}

float wahCenter(const std::vector<float>& values)
{
    // The geometric mean of bottom and top, which is the middle of the sweep on a logarithmic
    // axis.
    return std::sqrt(350.0f * wahTop(values));
}

float envelopeCenter(const std::vector<float>& values)
{
    return 250.0f * std::sqrt(envelopeBase(values));
}

std::pair<float, float> envelopeSweep(const std::vector<float>& values)
{
    const float base = envelopeBase(values);
    // Half the width of the sweep as an exponent: 0.075 at sensitivity 0, and 0.5, the full sweep,
    // at 1. Both ends lie evenly around 0.5, the exponent of envelopeCenter.
    const float sensitivity = (valueAt(values, 0) * 0.85f + 0.15f) * 0.5f;
    return {250.0f * std::pow(base, std::max(0.5f - sensitivity, 0.0f)),
            250.0f * std::pow(base, std::min(0.5f + sensitivity, 1.0f))};
}

std::vector<Echo> delayEchoes(const std::vector<float>& values, float seconds)
{
    const float step = std::max(valueAt(values, 0) / 1000.0f, 0.05f);
    // The floor lies above the 0.02 cut-off below, so a mix of 0 still shows a first echo.
    const float first = std::max(valueAt(values, 2), 0.05f);
    std::vector<Echo> echoes;
    float factor = first;
    // With 500 ms, feedback 0.5 and mix 0.4 the heights are 0.4, 0.2, 0.1, 0.05 and 0.025; the
    // sixth, 0.0125, ends the loop. At feedback 1 nothing decays, so the time limit or the cap of
    // 63 ends it.
    for (int k = 1; echoes.size() < 63; ++k) {
        const float time = float(k) * step;
        if (time > seconds || factor <= 0.02f)
            break;
        echoes.push_back({time, factor});
        factor *= valueAt(values, 1);
    }
    return echoes;
}

float gainReductionLevel(const PedalSpec& spec, const std::vector<float>& values, bool isOn)
{
    if (!isOn || spec.knobs.empty())
        return 0.0f;
    const bool hasRatio = spec.knobs.size() > 1 && spec.knobs[1].label == QLatin1String("RATIO");
    // Maps ratios 1 to 20 onto 0 to 1; a pedal without a ratio knob counts as halfway.
    const float factor = hasRatio ? (valueAt(values, 1) - 1.0f) / 19.0f : 0.5f;
    // Ratio 4 with the first knob at its middle gives about 0.25, which lights segments 0, 1 and
    // 2.
    const float level = (factor * 0.6f + 0.4f) * (1.0f - normalizedAt(spec, values, 0));
    return std::max(std::min(level, 1.0f), 0.0f);
}

bool gainReductionSegmentLit(float level, int segment)
{
    // The strict comparison leaves the whole meter dark at level 0.
    return level > float(segment) / 10.0f;
}

QString reverbLegend(const std::vector<float>& values, const Localizer& localizer)
{
    const double decay = std::max(valueAt(values, 0), 0.1f);
    return QStringLiteral("PRE-DELAY %1 ms \u00B7 DECAY %2 s")
        .arg(std::lround(valueAt(values, 3)))
        .arg(decimalText(decay, 1, localizer));
}

QString displayCaption(const PedalSpec& spec, const std::vector<float>& values)
{
    const PedalDisplay::Kind kind = spec.design.display.kind;
    if (kind == PedalDisplay::Kind::wah || kind == PedalDisplay::Kind::envelope) {
        const float center = kind == PedalDisplay::Kind::wah ? wahCenter(values) : envelopeCenter(values);
        // The frequency is cut, not rounded: 836.66 shows as 836.
        return localizedFormat(captionKey(kind),
                               {FormatArgument(static_cast<std::int64_t>(std::trunc(center)))});
    }
    return localized(captionKey(kind));
}

} // namespace qv
