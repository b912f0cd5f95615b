/*
 * Looks for further attacks in the gaps between successive onsets and adds them as notes. find
 * checks the input, then one Finder walks the gaps in order: scanGap steps through a gap for
 * clarity dips that are loud enough and keeps the deepest of each run, and judge tests that place
 * against the local rhythm and reads its pitch from the samples. Accepted notes and rejection
 * counts gather in the Finder across the gaps, and finish joins the notes to the input.
 */
#include "QuorvalenAudio/Transcription/ReattackFinder.h"

#include "Transcription/ClarityDips.h"
#include "Transcription/NoteListRules.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::ReattackFinder {

namespace {

using NoteListRules::upperMedian;

constexpr std::int64_t smallestWindow = 9;
constexpr double longestScan = 10000; // steps
constexpr double lowestNoteMargin = 0.85;
constexpr float readingMargin = 0.35f;

struct Candidate {
    double time = 0;
    ClarityDips::Dip dip;
};

// True when c lies a whole number of units, at least one, from both o and p, each within tolerance
// × unit. For o = 1.0, p = 2.0, unit = 0.5 and tolerance = 0.1, c = 1.52 passes (0.02 off on
// either side, 0.05 allowed), while 1.1 fails because k1 rounds to 0.
bool fitsUnit(double c, double o, double p, double unit, double tolerance)
{
    if (!std::isfinite(unit) || !(unit > 0))
        return false;
    const double k1 = std::round((c - o) / unit);
    const double k2 = std::round((p - c) / unit);
    return k1 >= 1 && std::abs(c - o - k1 * unit) <= tolerance * unit && k2 >= 1
           && std::abs(p - c - k2 * unit) <= tolerance * unit;
}

class Finder {
public:
    Finder(const std::vector<TranscribedNote>& notes, std::span<const float> samples,
           TakeTracker::PitchRange range, const Configuration& c, double sampleRate, double referenceA4);

    void scanGap(std::size_t j);
    Result finish();

private:
    std::optional<double> localInterval(std::size_t j) const;
    void judge(const Candidate& candidate, double o, double p, const std::vector<double>& units);

    // Held by reference, as is the configuration: both must outlive the Finder.
    const std::vector<TranscribedNote>& notes_;
    TakeTracker::PitchRange range_;
    const Configuration& c_;
    double referenceA4_;
    ClarityDips dips_;
    float velocity_ = 0;
    double loudness_ = 0;
    double lowest_ = 0;
    std::vector<TranscribedNote> added_;
    Result result_;
};

Finder::Finder(const std::vector<TranscribedNote>& notes, std::span<const float> samples,
               TakeTracker::PitchRange range, const Configuration& c, double sampleRate, double referenceA4)
    : notes_(notes), range_(range), c_(c), referenceA4_(referenceA4),
      dips_(samples, sampleRate, c.analysisWindow, c.step)
{
    std::vector<float> velocities;
    std::vector<double> loudness;
    for (const TranscribedNote& note : notes) {
        velocities.push_back(note.velocity());
        loudness.push_back(dips_.loudness(note.onset() + c.analysisWindow / 2));
    }
    velocity_ = upperMedian(std::move(velocities));
    loudness_ = upperMedian(std::move(loudness));
    // The lowest frequency to read: two of its periods must fit the window, and it stays a little
    // under the range's lowest note. At 44100 Hz with a window of 2048 samples, lower = 40 and A4
    // = 440, that is the larger of about 43 and 70 Hz.
    lowest_ =
        std::max(sampleRate / static_cast<double>(dips_.windowLength() / 2),
                 lowestNoteMargin * referenceA4 * std::exp2((static_cast<double>(range.lower) - 69) / 12));
}

// Gap j itself is left out, since an attack missing from it would make it too long and skew the
// median. Fewer than three usable neighbours give no rhythm, and the gap is then skipped.
std::optional<double> Finder::localInterval(std::size_t j) const
{
    const auto neighbours = static_cast<std::size_t>(std::max<std::int64_t>(0, c_.rhythmNeighbours));
    std::vector<double> intervals;
    for (std::size_t i = j >= neighbours ? j - neighbours : 0;
         i <= std::min(j + neighbours, notes_.size() - 2); ++i) {
        const double interval = notes_[i + 1].onset() - notes_[i].onset();
        if (i != j && std::isfinite(interval) && interval > 0)
            intervals.push_back(interval);
    }
    if (intervals.size() < 3)
        return std::nullopt;
    return upperMedian(std::move(intervals));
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
    // A new note needs about one unit on either side, so a gap well below two units is not
    // scanned. With units of 0.5 and 0.25 and a tolerance of 0.2, the gap must reach 1.8 × 0.25 =
    // 0.45 s.
    if (!(p - o >= (2 - c_.rhythmTolerance) * *std::min_element(units.begin(), units.end())))
        return;
    const double floor = c_.loudnessFloor * loudness_;
    std::optional<Candidate> pending;
    // Each y is computed from k, so rounding errors do not add up over a long gap.
    for (double k = 0, y = a; y <= b; ++k, y = a + k * c_.step) {
        std::optional<Candidate> place;
        if (dips_.loudness(y) >= floor) {
            const auto dip = dips_.dipAt(y, c_.step);
            if (dip.before >= c_.clarityFloor && dip.after >= c_.clarityFloor && dip.depth() >= c_.dip)
                place = Candidate{y, dip};
        }
        if (place) {
            // Of a run of qualifying places the deepest counts, the earliest of equals.
            if (!pending || place->dip.depth() > pending->dip.depth())
                pending = place;
        } else if (pending) {
            judge(*pending, o, p, units);
            pending.reset();
        }
    }
    // A run that lasts to the end of the gap has no failing place after it to close it.
    if (pending)
        judge(*pending, o, p, units);
}

void Finder::judge(const Candidate& candidate, double o, double p, const std::vector<double>& units)
{
    const double c = candidate.time;
    // Two runs can lie close together; the first one accepted keeps the place, and the other
    // enters neither rejection count.
    if (std::any_of(added_.begin(), added_.end(), [&](const TranscribedNote& note) {
            return std::abs(note.onset() - c) < c_.minimumSpacing;
        }))
        return;
    if (std::none_of(units.begin(), units.end(),
                     [&](double unit) { return fitsUnit(c, o, p, unit, c_.rhythmTolerance); })) {
        ++result_.rejectedForRhythm;
        return;
    }
    auto reading = dips_.readPitch(c, lowest_, c_.clarityFloor - readingMargin, referenceA4_, range_);
    if (!reading) {
        ++result_.rejectedForPitch;
        return;
    }
    // The note is built before the pitches are moved out of the reading below.
    added_.push_back(reading->newNote(c, std::max(c_.step, p - c), velocity_));
    const auto& dip = candidate.dip;
    result_.additions.push_back(
        {c, dip.before, dip.minimum, dip.after, std::move(reading->pitches), reading->note});
}

Result Finder::finish()
{
    result_.added = static_cast<std::int64_t>(added_.size());
    result_.notes = added_.empty() ? notes_ : NoteListRules::joined(notes_, added_);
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
    // With 0.0 as its first argument, std::max turns a NaN product into 0, which keeps the cast
    // defined and fails the window test.
    const auto window = static_cast<std::int64_t>(std::max(0.0, sampleRate * configuration.analysisWindow));
    if (notes.size() < 2 || !(sampleRate > 0) || !(configuration.step > 0)
        || !std::isfinite(notes.front().onset()) || !std::isfinite(notes.back().onset())
        || window < smallestWindow || static_cast<std::int64_t>(samples.size()) <= window)
        return Result{notes, 0, {}, 0, 0};
    Finder finder(notes, samples, pitchRange, configuration, sampleRate, referenceA4);
    for (std::size_t j = 0; j + 1 < notes.size(); ++j)
        finder.scanGap(j);
    return finder.finish();
}

} // namespace qv::ReattackFinder
