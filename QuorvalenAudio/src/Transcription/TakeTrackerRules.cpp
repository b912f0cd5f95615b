/*
 * Measures stretches of a take's frame profile: it finds peaks and medians, judges whether a short
 * burst counts as muted, and measures how steeply the level rises. Times become indices in
 * indexOf, whose results bound the ranges that highestLevel reads; burstOf feeds both isMuted and
 * burstText. No state is kept between calls. indexOf reads the first frame, so the profile must
 * not be empty.
 */
#include "Transcription/TakeTrackerRules.h"

#include "Transcription/DecisionText.h"

#include <algorithm>

namespace qv::TakeTracker::Rules {

std::size_t indexOf(std::span<const Frame> frames, double hop, double t)
{
    // With hop 0.01 and a first frame at 0, t = 0.128 gives 12.8 and so index 13.
    const double index = std::round((t - frames.front().time) / hop);
    const auto last = static_cast<double>(frames.size() - 1);
    // NaN would pass through clamp unchanged, and casting it to an integer is undefined, so it
    // becomes 0 first.
    return static_cast<std::size_t>(std::clamp(std::isnan(index) ? 0.0 : index, 0.0, last));
}

double highestLevel(std::span<const Frame> frames, std::size_t lo, std::size_t hi)
{
    double highest = -120;
    bool any = false;
    for (std::size_t k = lo; k <= hi && k < frames.size(); ++k) {
        // The first frame replaces the −120 start value, so a range lying wholly below −120 still
        // yields its own maximum.
        highest = any ? std::max(highest, frames[k].level) : frames[k].level;
        any = true;
    }
    return highest;
}

double peakAfter(std::span<const Frame> frames, double hop, double t)
{
    const std::size_t from = indexOf(frames, hop, t);
    return highestLevel(frames, from, std::max(indexOf(frames, hop, t + 0.12), from));
}

std::optional<double> medianPitch(std::span<const Frame> frames, std::ptrdiff_t lo, std::ptrdiff_t hi,
                                  float clarityFloor)
{
    lo = std::max<std::ptrdiff_t>(lo, 0);
    hi = std::min(hi, static_cast<std::ptrdiff_t>(frames.size()) - 1);
    std::vector<double> pitches;
    for (std::ptrdiff_t k = lo; k <= hi; ++k) {
        const Frame& frame = frames[static_cast<std::size_t>(k)];
        if (frame.midi && frame.clarity >= clarityFloor)
            pitches.push_back(*frame.midi);
    }
    if (pitches.size() < 2)
        return std::nullopt;
    std::sort(pitches.begin(), pitches.end());
    return pitches[pitches.size() / 2];
}

Burst burstOf(std::span<const Frame> frames, std::size_t lo, std::size_t hi, double t, double peak)
{
    Burst burst;
    std::optional<double> firstLoud;
    double lastLoud = 0;
    for (std::size_t k = lo; k <= hi && k < frames.size(); ++k) {
        const Frame& frame = frames[k];
        if (frame.level >= peak - 15) {
            firstLoud = firstLoud.value_or(frame.time);
            lastLoud = frame.time;
        }
        if (frame.time <= t + 0.1 && frame.level >= peak - 6)
            burst.clarity = std::max(burst.clarity, frame.clarity);
    }
    // A single loud frame gives length 0. Quieter frames between two loud ones count towards the
    // length.
    burst.length = firstLoud ? lastLoud - *firstLoud : 0;
    return burst;
}

bool isMuted(const Burst& burst, double peak, double medianPeak, const Configuration& c)
{
    return burst.length >= c.mutedMinDuration && burst.length <= c.mutedMaxDuration
           && burst.clarity <= c.mutedMaxClarity && peak >= medianPeak - c.mutedLevelWithinDb;
}

std::string burstText(const Burst& burst, double peak, double medianPeak)
{
    return "salve " + fixedText(burst.length * 1000, 0) + " ms, clarté " + fixedText(burst.clarity, 2)
           + ", pic " + fixedText(peak, 1) + " dB (médiane " + fixedText(medianPeak, 1) + ")";
}

float velocityOf(double peak, double reference)
{
    // A peak equal to the reference gives 1, one 15 dB below gives 0.5, and from 27 dB below on it
    // stays at 0.1.
    return static_cast<float>(std::clamp((peak - reference) / 30 + 1, 0.1, 1.0));
}

Rise riseAt(std::span<const Frame> frames, std::size_t i, const Configuration& c)
{
    const auto span = static_cast<std::size_t>(std::max(1.0, std::round(c.riseSpan / c.hop)));
    // Starting at i itself means a falling or flat level gives a rise of 0, never a negative one;
    // so does i = 0.
    std::size_t from = i;
    for (std::size_t k = i >= span ? i - span : 0; k < i; ++k) {
        if (frames[k].level < frames[from].level)
            from = k; // strictly lower only: the earliest of equal lows stays
    }
    return {frames[i].level - frames[from].level, from};
}

std::size_t pastRise(std::span<const Frame> frames, std::size_t i)
{
    // Moves on by at least one frame, so a loop that continues from the result always advances.
    for (++i; i < frames.size() && frames[i].level > frames[i - 1].level; ++i) {
    }
    return i;
}

} // namespace qv::TakeTracker::Rules
