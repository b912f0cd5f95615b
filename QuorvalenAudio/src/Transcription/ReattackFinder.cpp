#include "QuorvalenAudio/Transcription/ReattackFinder.h"

#include "QuorvalenAudio/Transcription/TranscriptionPitchDSP.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qv::ReattackFinder {

namespace {

constexpr std::size_t smallestWindow = 9;
constexpr double longestScan = 10000; // steps
constexpr double gridLowest = 40;
constexpr double highestFrequency = 500;
constexpr float peakAcceptance = 0.9f;
constexpr double lowestNoteMargin = 0.85;
constexpr float readingMargin = 0.35f;
constexpr double readingSpread = 0.5;
constexpr double readingOffsets[] = {0.02, 0.03, 0.04, 0.05, 0.06};

template <typename T> T upperMedian(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Reading {
    std::vector<double> pitches; // sorted
    double median = 0;
    std::int64_t note = 0;
    float clarity = 0;
};

struct Candidate {
    double time = 0;
    float before = 0;
    float minimum = 0;
    float after = 0;
    float depth() const { return std::min(before, after) - minimum; }
};

class Finder {
public:
    Finder(const std::vector<TranscribedNote>& notes, std::span<const float> samples, TakeTracker::PitchRange range,
           const Configuration& c, double sampleRate, double referenceA4);

    void scanGap(std::size_t j);
    Result finish();

private:
    double rms(std::int64_t start) const;
    double loudnessAt(double time) const { return rms(static_cast<std::int64_t>(time * rate_) - window_ / 2); }
    float clarityAt(double time);
    std::optional<double> localInterval(std::size_t j) const;
    std::optional<Reading> readPitch(double time) const;
    void judge(const Candidate& candidate, double o, double p, const std::vector<double>& units);

    const std::vector<TranscribedNote>& notes_;
    std::span<const float> samples_;
    TakeTracker::PitchRange range_;
    const Configuration& c_;
    double rate_;
    double referenceA4_;
    std::int64_t window_;
    std::int64_t gridStep_;
    std::vector<float> grid_; // NaN until measured
    float velocity_ = 0;
    double loudness_ = 0;
    double lowest_ = 0;
    std::vector<TranscribedNote> added_;
    Result result_;
};

Finder::Finder(const std::vector<TranscribedNote>& notes, std::span<const float> samples,
               TakeTracker::PitchRange range, const Configuration& c, double sampleRate, double referenceA4)
    : notes_(notes), samples_(samples), range_(range), c_(c), rate_(sampleRate), referenceA4_(referenceA4),
      window_(static_cast<std::int64_t>(sampleRate * c.analysisWindow)),
      gridStep_(std::max<std::int64_t>(1, static_cast<std::int64_t>(sampleRate * c.step)))
{
    grid_.assign(static_cast<std::size_t>((static_cast<std::int64_t>(samples.size()) - window_) / gridStep_ + 1),
                 std::numeric_limits<float>::quiet_NaN());
    std::vector<float> velocities;
    std::vector<double> loudness;
    for (const TranscribedNote& note : notes) {
        velocities.push_back(note.velocity());
        loudness.push_back(loudnessAt(note.onset() + c.analysisWindow / 2));
    }
    velocity_ = upperMedian(velocities);
    loudness_ = upperMedian(loudness);
    lowest_ = std::max(sampleRate / static_cast<double>(window_ / 2),
                       lowestNoteMargin * referenceA4 * std::exp2((static_cast<double>(range.lower) - 69) / 12));
}

double Finder::rms(std::int64_t start) const
{
    const auto count = static_cast<std::int64_t>(samples_.size());
    start = std::max<std::int64_t>(0, start);
    const std::int64_t end = std::min(start + window_, count);
    if (end <= start)
        return 0;
    double sum = 0;
    for (std::int64_t i = start; i < end; ++i)
        sum += static_cast<double>(samples_[static_cast<std::size_t>(i)]) * samples_[static_cast<std::size_t>(i)];
    return std::sqrt(sum / static_cast<double>(end - start));
}

// Every window's pitch estimate is made once, for all the places and gaps that read it.
float Finder::clarityAt(double time)
{
    const double cell = std::trunc((time * rate_ - static_cast<double>(window_ / 2)) / static_cast<double>(gridStep_));
    if (!(cell >= 0) || cell >= static_cast<double>(grid_.size()))
        return 0;
    float& clarity = grid_[static_cast<std::size_t>(cell)];
    if (std::isnan(clarity)) {
        const auto estimate = TranscriptionPitchDSP::estimate(
            samples_.subspan(static_cast<std::size_t>(cell) * static_cast<std::size_t>(gridStep_),
                             static_cast<std::size_t>(window_)),
            rate_, gridLowest, highestFrequency, 0, peakAcceptance);
        clarity = estimate ? estimate->clarity : 0.0f;
    }
    return clarity;
}

std::optional<double> Finder::localInterval(std::size_t j) const
{
    const auto neighbours = static_cast<std::size_t>(std::max<std::int64_t>(0, c_.rhythmNeighbours));
    std::vector<double> intervals;
    for (std::size_t i = j >= neighbours ? j - neighbours : 0; i <= std::min(j + neighbours, notes_.size() - 2); ++i) {
        const double interval = notes_[i + 1].onset() - notes_[i].onset();
        if (i != j && std::isfinite(interval) && interval > 0)
            intervals.push_back(interval);
    }
    if (intervals.size() < 3)
        return std::nullopt;
    return upperMedian(intervals);
}

std::optional<Reading> Finder::readPitch(double time) const
{
    std::vector<double> pitches;
    std::vector<float> clarities;
    for (const double offset : readingOffsets) {
        const auto start = static_cast<std::int64_t>((time + offset) * rate_);
        if (start < 0 || start + window_ > static_cast<std::int64_t>(samples_.size()))
            continue;
        const auto estimate = TranscriptionPitchDSP::estimate(
            samples_.subspan(static_cast<std::size_t>(start), static_cast<std::size_t>(window_)), rate_, lowest_,
            highestFrequency, c_.clarityFloor - readingMargin, peakAcceptance);
        if (!estimate || !(estimate->frequency > 0) || estimate->isAtSearchBoundary)
            continue;
        const double midi = 12 * std::log2(estimate->frequency / referenceA4_) + 69;
        if (!std::isfinite(midi))
            continue;
        pitches.push_back(midi);
        clarities.push_back(estimate->clarity);
    }
    if (pitches.size() < 3)
        return std::nullopt;
    std::sort(pitches.begin(), pitches.end());
    if (pitches.back() - pitches.front() > readingSpread)
        return std::nullopt;
    const double median = pitches[pitches.size() / 2];
    const auto note = static_cast<std::int64_t>(std::round(median));
    if (!range_.contains(note))
        return std::nullopt;
    return Reading{pitches, median, note, upperMedian(clarities)};
}

void Finder::scanGap(std::size_t j)
{
    const double o = notes_[j].onset();
    const double p = notes_[j + 1].onset();
    const double a = o + c_.minimumSpacing;
    const double b = p - c_.minimumSpacing;
    if (!(b > a) || !((b - a) / c_.step <= longestScan))
        return;
    const auto interval = localInterval(j);
    if (!interval)
        return;
    std::vector<double> units{*interval};
    if (*interval / 2 >= c_.minimumSpacing)
        units.push_back(*interval / 2);
    if (!(p - o >= (2 - c_.rhythmTolerance) * *std::min_element(units.begin(), units.end())))
        return;
    const double floor = c_.loudnessFloor * loudness_;
    std::optional<Candidate> pending;
    for (double k = 0, y = a; y <= b; ++k, y = a + k * c_.step) {
        std::optional<Candidate> place;
        if (loudnessAt(y) >= floor) {
            Candidate measured{y, 0, 1, 0};
            for (int i = -12; i <= -6; ++i)
                measured.before = std::max(measured.before, clarityAt(y + i * c_.step));
            for (int i = 12; i <= 24; ++i)
                measured.after = std::max(measured.after, clarityAt(y + i * c_.step));
            for (int i = -4; i <= 8; ++i)
                measured.minimum = std::min(measured.minimum, clarityAt(y + i * c_.step));
            if (measured.before >= c_.clarityFloor && measured.after >= c_.clarityFloor && measured.depth() >= c_.dip)
                place = measured;
        }
        if (place) {
            if (!pending || place->depth() > pending->depth())
                pending = place;
        } else if (pending) {
            judge(*pending, o, p, units);
            pending.reset();
        }
    }
    if (pending)
        judge(*pending, o, p, units);
}

bool fits(double c, double o, double p, double unit, double tolerance)
{
    if (!std::isfinite(unit) || !(unit > 0))
        return false;
    const double k1 = std::round((c - o) / unit);
    const double k2 = std::round((p - c) / unit);
    return k1 >= 1 && std::abs(c - o - k1 * unit) <= tolerance * unit && k2 >= 1
           && std::abs(p - c - k2 * unit) <= tolerance * unit;
}

void Finder::judge(const Candidate& candidate, double o, double p, const std::vector<double>& units)
{
    const double c = candidate.time;
    if (std::any_of(added_.begin(), added_.end(),
                    [&](const TranscribedNote& note) { return std::abs(note.onset() - c) < c_.minimumSpacing; }))
        return;
    if (std::none_of(units.begin(), units.end(),
                     [&](double unit) { return fits(c, o, p, unit, c_.rhythmTolerance); })) {
        ++result_.rejectedForRhythm;
        return;
    }
    auto reading = readPitch(c);
    if (!reading) {
        ++result_.rejectedForPitch;
        return;
    }
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = reading->note;
    fields.cents = static_cast<std::int64_t>(std::round((reading->median - std::round(reading->median)) * 100));
    fields.onset = c;
    fields.duration = std::max(c_.step, p - c);
    fields.velocity = velocity_;
    fields.confidence = reading->clarity;
    added_.emplace_back(std::move(fields));
    result_.additions.push_back(
        {c, candidate.before, candidate.minimum, candidate.after, std::move(reading->pitches), reading->note});
}

Result Finder::finish()
{
    if (added_.empty()) {
        result_.notes = notes_;
        return std::move(result_);
    }
    result_.added = static_cast<std::int64_t>(added_.size());
    result_.notes = notes_;
    result_.notes.insert(result_.notes.end(), added_.begin(), added_.end());
    std::stable_sort(result_.notes.begin(), result_.notes.end(),
                     [](const auto& a, const auto& b) { return a.onset() < b.onset(); });
    for (std::size_t k = 1; k < result_.notes.size(); ++k) {
        const double gap = result_.notes[k].onset() - result_.notes[k - 1].onset();
        if (gap > 0 && gap < result_.notes[k - 1].duration())
            result_.notes[k - 1] = result_.notes[k - 1].withDuration(gap);
    }
    return std::move(result_);
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result find(const std::vector<TranscribedNote>& notes, std::span<const float> samples,
            TakeTracker::PitchRange pitchRange, const Configuration& configuration, double sampleRate,
            double referenceA4)
{
    const auto window = static_cast<std::int64_t>(std::max(0.0, sampleRate * configuration.analysisWindow));
    if (notes.size() < 2 || !(sampleRate > 0) || !(configuration.step > 0) || !std::isfinite(notes.front().onset())
        || !std::isfinite(notes.back().onset()) || window < static_cast<std::int64_t>(smallestWindow)
        || static_cast<std::int64_t>(samples.size()) <= window)
        return Result{notes, 0, {}, 0, 0};
    Finder finder(notes, samples, pitchRange, configuration, sampleRate, referenceA4);
    for (std::size_t j = 0; j + 1 < notes.size(); ++j)
        finder.scanGap(j);
    return finder.finish();
}

} // namespace qv::ReattackFinder
