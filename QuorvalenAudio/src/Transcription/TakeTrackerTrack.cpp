/*
 * Turns samples into notes. track builds the frame profile, sets a silence floor below its loudest
 * frame, finds the onsets, drafts a note from the frames between each onset and the next, and
 * writes out the drafts that survive. The order matters: drafting compares bursts with the median
 * peak of all onsets, and writing needs all drafts, both to scale velocities and to lend pitches
 * to muted notes. Everything gathers in one Result, whose frames are read through a span, so they
 * must not be reassigned or resized once tracking has begun.
 */
#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include "Transcription/DecisionText.h"
#include "Transcription/NoteListRules.h"
#include "Transcription/TakeTrackerRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::TakeTracker {

namespace {

using namespace Rules;

// With this many clear frames an onset becomes a pitched note; with fewer it must pass as a muted
// burst or is dropped.
constexpr int fewestClearFrames = 3;
constexpr double peakSpan = 0.12;
constexpr double pitchSettle = 0.03;    // clear frames count from this long after the onset
constexpr double pitchSpan = 0.15;      // the note's pitch is read over its first clear frames
constexpr double silenceAfter = 0.05;   // a note ends at the first silent frame after this
constexpr double distinctPitch = 0.6;   // semitones between the sides of a re-attack
constexpr double reattackLevelDrop = 8; // dB a re-attack may sit below the note before it

// A note before rounding and the range check, with times in seconds. midi is empty exactly when
// muted is true; pitchOf fills the gap later.
struct Draft {
    double onset = 0;
    double end = 0;
    std::optional<double> midi;
    bool muted = false;
    float clarity = 0;
    double peak = 0;
};

// Only lo is clamped here, so the caller must keep hi inside the profile. An empty range gives 0.
float highestClarity(std::span<const Frame> frames, std::ptrdiff_t lo, std::ptrdiff_t hi)
{
    float highest = 0;
    for (std::ptrdiff_t k = std::max<std::ptrdiff_t>(lo, 0); k <= hi; ++k)
        highest = std::max(highest, frames[static_cast<std::size_t>(k)].clarity);
    return highest;
}

// A clarity dip inside a sustained note that a small level rise or a pitch change confirms.
bool isReattack(std::span<const Frame> frames, std::size_t at, const Configuration& c)
{
    const auto i = static_cast<std::ptrdiff_t>(at);
    const auto last = static_cast<std::ptrdiff_t>(frames.size()) - 1;
    // The two frames on each side of the dip belong to neither window. Before frame 3 there is no
    // earlier window, and the 0 then fails any positive clarity floor.
    const float before = i < 3 ? 0 : highestClarity(frames, i - 8, i - 3);
    const float after = highestClarity(frames, i + 3, std::min(i + 8, last));
    const double beforeLevel =
        highestLevel(frames, static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, i - 8)),
                     static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, i - 3)));
    const Frame& frame = frames[at];
    // Reads both neighbours, so at must be neither the first nor the last frame; the loop in
    // findOnsets ensures this. The depth is taken from the weaker side: 0.9 before, 0.8 after and
    // 0.5 in the dip give 0.3. Equal neighbours are allowed, so a flat dip can match on several
    // frames, which the spacing filter in findOnsets thins out.
    if (before < c.clarityFloor || after < c.clarityFloor || std::min(before, after) - frame.clarity < c.dip
        || frame.level < beforeLevel - reattackLevelDrop || frame.clarity > frames[at - 1].clarity
        || frame.clarity > frames[at + 1].clarity)
        return false;
    // The rise is measured from the frame just before the dip, over the dip and up to six frames
    // after it.
    double riseAfter = 0;
    for (std::ptrdiff_t k = i; k <= std::min(i + 6, last); ++k)
        riseAfter = std::max(riseAfter, frames[static_cast<std::size_t>(k)].level - frames[at - 1].level);
    const auto pitchBefore = medianPitch(frames, i - 8, i - 3, c.clarityFloor);
    const auto pitchAfter = medianPitch(frames, i + 3, i + 8, c.clarityFloor);
    // If either side has too few clear pitches for a median, the level rise alone decides. Medians
    // of 60.0 and 60.7 differ enough to confirm.
    return riseAfter >= c.reattackRiseDb
           || (pitchBefore && pitchAfter && std::abs(*pitchBefore - *pitchAfter) >= distinctPitch);
}

std::vector<double> findOnsets(std::span<const Frame> frames, double floor, const Configuration& c)
{
    std::vector<double> onsets;
    std::size_t i = 1;
    while (i + 1 < frames.size()) {
        // Only the current frame must be above the floor; the low that a rise starts from may well
        // be below it.
        if (frames[i].level <= floor) {
            ++i;
            continue;
        }
        if (const Rise rise = riseAt(frames, i, c); rise.decibels >= c.riseDb) {
            // The onset is dated from the low before the rise, not from the frame that reached the
            // threshold: a low at 1.00 s with a window of 0.04 gives 1.02.
            onsets.push_back(frames[rise.from].time + c.window / 2);
            // Skips the rest of the climb, as each further climbing frame could pass the same test
            // and report the attack again.
            i = pastRise(frames, i);
            continue;
        }
        if (isReattack(frames, i, c))
            onsets.push_back(frames[i].time);
        ++i;
    }
    // Rise onsets are shifted by half a window and re-attacks are not, so the list can be out of
    // order, and the filter below compares neighbours in time.
    std::sort(onsets.begin(), onsets.end());
    std::vector<double> kept;
    for (const double onset : onsets) {
        // Spacing counts from the last onset kept, not the last one seen: with 0.05, onsets at
        // 1.00, 1.03 and 1.06 leave 1.00 and 1.06.
        if (kept.empty() || onset - kept.back() >= c.minimumSpacing)
            kept.push_back(onset);
    }
    return kept;
}

double medianPeakOf(std::span<const Frame> frames, const std::vector<double>& onsets, double hop)
{
    std::vector<double> peaks;
    for (std::size_t k = 0; k < onsets.size(); ++k) {
        const double t = onsets[k];
        // The span is cut at the next onset so that the later peak of a close successor does not
        // count for this one.
        const double until = k + 1 < onsets.size() ? std::min(t + peakSpan, onsets[k + 1]) : t + peakSpan;
        const std::size_t from = indexOf(frames, hop, t);
        peaks.push_back(highestLevel(frames, from, std::max(indexOf(frames, hop, until), from)));
    }
    std::sort(peaks.begin(), peaks.end());
    // Needs at least one onset, which track checks first. With two peaks this picks the louder.
    return peaks[peaks.size() / 2];
}

// Holds references, so the configuration and the result must outlive it. Its const methods still
// change the result through that reference.
struct Tracking {
    std::span<const Frame> frames;
    PitchRange range;
    const Configuration& c;
    double floor;
    double medianPeak;
    Result& result;

    std::optional<Draft> draft(double t, double next) const;
    Draft pitched(double t, double end, double peak, std::span<const Frame> range) const;
};

std::optional<Draft> Tracking::draft(double t, double next) const
{
    const std::size_t lo = indexOf(frames, c.hop, t);
    // For a next onset found by a rise, subtracting half a window undoes the shift from findOnsets
    // and leads back to the low before it. The max keeps at least one frame when two onsets lie
    // very close.
    const std::size_t hi = std::max(indexOf(frames, c.hop, next - c.window / 2), lo);
    const double peak = highestLevel(frames, lo, hi);
    const auto region = frames.subspan(lo, hi - lo + 1);
    double end = next;
    const auto silent = std::find_if(region.begin(), region.end(), [&](const Frame& frame) {
        // Quiet frames right after the onset do not end the note, since the attack may still be
        // building.
        return frame.time > t + silenceAfter && frame.level < floor;
    });
    if (silent != region.end())
        end = std::min(silent->time, next);
    const auto clear = std::count_if(region.begin(), region.end(), [&](const Frame& frame) {
        return frame.time >= t + pitchSettle && frame.midi && frame.clarity >= c.clarityFloor;
    });
    if (clear >= fewestClearFrames)
        return pitched(t, end, peak, region);
    const Burst burst = burstOf(frames, lo, hi, t, peak);
    const std::string text = burstText(burst, peak, medianPeak) + ", " + std::to_string(clear) + " nets";
    if (!isMuted(burst, peak, medianPeak, c)) {
        ++result.dropped;
        result.decisions.push_back({t, "écartée — " + text});
        return std::nullopt;
    }
    result.decisions.push_back({t, "x — " + text});
    // The muted note is cut to the longest muted duration: with 0.1, an onset at 2.0 and an end at
    // 2.5 become 2.0 to 2.1.
    return Draft{t, std::min(t + c.mutedMaxDuration, end), std::nullopt, true, burst.clarity, peak};
}

Draft Tracking::pitched(double t, double end, double peak, std::span<const Frame> region) const
{
    std::vector<Frame> clear;
    std::vector<Frame> early;
    for (const Frame& frame : region) {
        // Must stay the same test as the count in draft. That count guarantees at least three
        // frames here, and clear.front() and the medians below rely on it.
        if (frame.time >= t + pitchSettle && frame.midi && frame.clarity >= c.clarityFloor)
            clear.push_back(frame);
        // A lower clarity is enough here, but the pitch must round to a note within the range,
        // because it may replace the note's own pitch.
        if (frame.time >= t + earlyFrom && frame.time <= t + earlyTo && frame.clarity >= faintClarity
            && frame.midi && range.contains(static_cast<std::int64_t>(std::round(*frame.midi))))
            early.push_back(frame);
    }
    // The span runs from the first clear frame, not from the onset, so that first frame is always
    // included.
    const auto settled = std::find_if(clear.begin(), clear.end(), [&](const Frame& frame) {
        return frame.time > clear.front().time + pitchSpan;
    });
    std::vector<double> pitches;
    std::vector<float> clarities;
    for (auto frame = clear.begin(); frame != settled; ++frame) {
        pitches.push_back(*frame->midi);
        clarities.push_back(frame->clarity);
    }
    std::sort(pitches.begin(), pitches.end());
    std::sort(clarities.begin(), clarities.end());
    const double pitch = pitches[pitches.size() / 2];
    Draft draft{t, end, pitch, false, clarities[clarities.size() / 2], peak};
    // A pitch of 79.02 with an early frame at 60 lies 19.02 semitones above it, which is 12 ×
    // log2(3), so the note becomes 60. The clarity still comes from the clear frames.
    if (const auto harmonic = harmonicBelow(pitch, early)) {
        draft.midi = harmonic->midi;
        ++result.harmonicCorrections;
    }
    return draft;
}

// A muted draft sounds at the pitch of the next pitched one, else of the last one before it.
std::optional<double> pitchOf(const std::vector<Draft>& drafts, std::size_t k)
{
    if (drafts[k].midi)
        return drafts[k].midi;
    for (std::size_t j = k + 1; j < drafts.size(); ++j) {
        if (drafts[j].midi)
            return drafts[j].midi;
    }
    // The test comes before the decrement, so this visits k − 1 down to 0 without the unsigned
    // index wrapping, and does nothing for k = 0.
    for (std::size_t j = k; j-- > 0;) {
        if (drafts[j].midi)
            return drafts[j].midi;
    }
    return std::nullopt;
}

void writeNotes(const std::vector<Draft>& drafts, PitchRange range, const Configuration& c, Result& result)
{
    double loudest = -std::numeric_limits<double>::infinity();
    // Includes drafts that the range check below rejects, so a rejected loud draft still lowers
    // the velocity of the others.
    for (const Draft& draft : drafts)
        loudest = std::max(loudest, draft.peak);
    for (std::size_t k = 0; k < drafts.size(); ++k) {
        const Draft& draft = drafts[k];
        const auto pitch = pitchOf(drafts, k);
        if (!pitch)
            continue;
        const double nearest = std::round(*pitch);
        // The rounded note is tested, so 39.6 is judged as 40.
        if (!range.contains(static_cast<std::int64_t>(nearest))) {
            ++result.dropped;
            continue;
        }
        // A note lasts at least one hop, even when its end falls on or before its onset.
        auto fields = NoteListRules::freshNote(draft.onset, std::max(draft.end - draft.onset, c.hop));
        fields.midiNote = static_cast<std::int64_t>(nearest);
        // 60.3 becomes note 60 with 30 cents, and 60.7 becomes note 61 with −30. A muted note
        // borrows its pitch, so it carries no cents.
        fields.cents = draft.muted ? 0 : static_cast<std::int64_t>(std::round((*pitch - nearest) * 100));
        fields.velocity = velocityOf(draft.peak, loudest);
        fields.confidence = draft.muted ? 0.5f : draft.clarity;
        fields.isMuted = draft.muted;
        result.notes.emplace_back(std::move(fields));
    }
}

} // namespace

Result track(std::span<const float> samples, PitchRange pitchRange, const Configuration& configuration,
             double sampleRate, double referenceA4)
{
    Result result;
    result.frames = frames(samples, pitchRange, configuration, sampleRate, referenceA4);
    const std::span<const Frame> profile = result.frames;
    // A short take returns with its frames but no notes. Past this point the profile is not empty,
    // so the maximum below can be dereferenced.
    if (profile.size() < fewestFrames)
        return result;
    const double top = std::max_element(profile.begin(), profile.end(), [](const Frame& a, const Frame& b) {
                           return a.level < b.level;
                       })->level;
    const double floor = top - configuration.silenceBelowPeakDb;
    result.onsets = findOnsets(profile, floor, configuration);
    if (result.onsets.empty())
        return result;
    const Tracking tracking{
        profile, pitchRange, configuration, floor, medianPeakOf(profile, result.onsets, configuration.hop),
        result};
    std::vector<Draft> drafts;
    for (std::size_t k = 0; k < result.onsets.size(); ++k) {
        // The last note has no successor and runs at most to the time of the last frame.
        const double next = k + 1 < result.onsets.size() ? result.onsets[k + 1] : profile.back().time;
        if (auto draft = tracking.draft(result.onsets[k], next))
            drafts.push_back(*draft);
    }
    writeNotes(drafts, pitchRange, configuration, result);
    return result;
}

} // namespace qv::TakeTracker
