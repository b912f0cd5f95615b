/*
 * Measures how clear the pitch is around a moment of a recording, to show whether it dips there,
 * and reads the pitch just after a moment from several windows that must agree. Clarity is
 * estimated on first request and kept per frame, so repeated queries cost nothing more. The
 * samples are viewed, not copied, and must outlive the object.
 */
#include "Transcription/ClarityDips.h"

#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"
#include "Transcription/NoteListRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

constexpr double clarityLowest = 40;
constexpr double highestFrequency = 500;
constexpr float peakAcceptance = 0.9f;
constexpr double readingSpread = 0.5;
constexpr double readingOffsets[] = {0.02, 0.03, 0.04, 0.05, 0.06};
constexpr std::size_t fewestReadings = 3;

} // namespace

ClarityDips::ClarityDips(std::span<const float> samples, double sampleRate, double window, double step)
    : samples_(samples), rate_(sampleRate), window_(static_cast<std::int64_t>(sampleRate * window)),
      hop_(std::max<std::int64_t>(1, static_cast<std::int64_t>(sampleRate * step)))
{
    // One slot per whole window, NaN meaning not yet estimated: 1000 samples with a window of 400
    // and a hop of 100 give 7 slots, the last starting at 600.
    clarities_.assign(
        static_cast<std::size_t>((static_cast<std::int64_t>(samples.size()) - window_) / hop_ + 1),
        std::numeric_limits<float>::quiet_NaN());
}

double ClarityDips::loudness(double time) const
{
    const auto count = static_cast<std::int64_t>(samples_.size());
    // Centred on the time, but near the start the window slides to begin at 0 rather than being
    // cut; at the end it is cut, and the mean covers what remains.
    const std::int64_t start =
        std::max<std::int64_t>(0, static_cast<std::int64_t>(time * rate_) - window_ / 2);
    const std::int64_t end = std::min(start + window_, count);
    if (end <= start)
        return 0;
    double sum = 0;
    for (std::int64_t i = start; i < end; ++i)
        sum += static_cast<double>(samples_[static_cast<std::size_t>(i)])
               * samples_[static_cast<std::size_t>(i)];
    return std::sqrt(sum / static_cast<double>(end - start));
}

float ClarityDips::clarity(double time)
{
    const double frame =
        std::trunc((time * rate_ - static_cast<double>(window_) / 2) / static_cast<double>(hop_));
    // Written as a negated test so that a NaN time also gives 0 instead of an index.
    if (!(frame >= 0) || frame >= static_cast<double>(clarities_.size()))
        return 0;
    float& clarity = clarities_[static_cast<std::size_t>(frame)];
    if (std::isnan(clarity)) {
        const auto estimate = TranscriptionPitchDSP::estimate(
            samples_.subspan(static_cast<std::size_t>(frame) * static_cast<std::size_t>(hop_),
                             static_cast<std::size_t>(window_)),
            rate_, clarityLowest, highestFrequency, 0, peakAcceptance);
        // A failed estimate is stored as 0, so it isn't tried again.
        clarity = estimate ? estimate->clarity : 0.0f;
    }
    return clarity;
}

// Compares the best clarity on either side with the worst in between. With a step of 0.01 s, that
// is 0.12 to 0.06 s before, 0.12 to 0.24 s after, and 0.04 s before to 0.08 s after for the
// minimum.
ClarityDips::Dip ClarityDips::dipAt(double time, double step)
{
    Dip dip;
    for (int i = -12; i <= -6; ++i)
        dip.before = std::max(dip.before, clarity(time + i * step));
    for (int i = 12; i <= 24; ++i)
        dip.after = std::max(dip.after, clarity(time + i * step));
    for (int i = -4; i <= 8; ++i)
        dip.minimum = std::min(dip.minimum, clarity(time + i * step));
    return dip;
}

std::optional<ClarityDips::Reading> ClarityDips::readPitch(double time, double lowestFrequency,
                                                           float threshold, double referenceA4,
                                                           NoteSegmenter::PitchRange range) const
{
    std::vector<double> pitches;
    std::vector<float> clarities;
    for (const double offset : readingOffsets) {
        const auto start = static_cast<std::int64_t>((time + offset) * rate_);
        if (start < 0 || start + window_ > static_cast<std::int64_t>(samples_.size()))
            continue;
        const auto estimate = TranscriptionPitchDSP::estimate(
            samples_.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(window_)), rate_,
            lowestFrequency, highestFrequency, threshold, peakAcceptance);
        if (!estimate || !(estimate->frequency > 0) || estimate->isAtSearchBoundary)
            continue;
        // Twelve semitones per octave, with 69 at the reference: 220 Hz against a reference of 440
        // gives 57.
        const double midi = 12 * std::log2(estimate->frequency / referenceA4) + 69;
        if (!std::isfinite(midi))
            continue;
        pitches.push_back(midi);
        clarities.push_back(estimate->clarity);
    }
    if (pitches.size() < fewestReadings)
        return std::nullopt;
    std::sort(pitches.begin(), pitches.end());
    // The list is sorted, so this is the full spread: one stray reading rejects them all.
    if (pitches.back() - pitches.front() > readingSpread)
        return std::nullopt;
    // With an even count this takes the upper middle one, the third of four.
    const double median = pitches[pitches.size() / 2];
    const double nearest = std::round(median);
    if (!range.contains(static_cast<std::int64_t>(nearest)))
        return std::nullopt;
    // Cents run from the nearest note and may be negative: a median of 59.7 gives note 60 and -30
    // cents.
    return Reading{std::move(pitches), median, static_cast<std::int64_t>(nearest),
                   static_cast<std::int64_t>(std::round((median - nearest) * 100)),
                   NoteListRules::upperMedian(std::move(clarities))};
}

TranscribedNote ClarityDips::Reading::newNote(double onset, double duration, float velocity) const
{
    auto fields = NoteListRules::freshNote(onset, duration);
    fields.midiNote = note;
    fields.cents = cents;
    fields.velocity = velocity;
    fields.confidence = clarity;
    return TranscribedNote(std::move(fields));
}

} // namespace qv
