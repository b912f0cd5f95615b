/*
 * Moves a note's onset later when the sound that starts it rises only after the transcribed onset.
 * For each note that is not a rest, reseat() limits a search window and asks Reseater for the
 * first large enough rise in level. That rise counts only if the pitch before it was unclear or
 * foreign and the pitch after it is clearly the note's own. The note is then shortened from its
 * front, a note that led into it is lengthened to match, and the old and new onsets are recorded
 * in moved.
 */
#include "QuorvalenAudio/Transcription/OnsetReseat.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/ProfileView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::OnsetReseat {

namespace {

constexpr std::size_t fewestFrames = 5;
constexpr std::size_t fewestSearchFrames = 4;
constexpr double clearSpan = 0.06;   // seconds of clear frames after the rise
constexpr double clearSearch = 0.08; // seconds after the rise within which they begin
constexpr double nextGuard = 0.03;
constexpr double otherPitch = 0.75; // semitones from the note's pitch
constexpr double ownPitch = 0.5;    // semitones
constexpr double shortestNote = 0.02;
constexpr double touching = 0.005; // a note ending this close to an onset leads into it
constexpr std::size_t earliestFrames = 3;

// Converts a length in frames to a count no smaller than atLeast; negative lengths count as zero.
std::size_t rounded(double frames, std::size_t atLeast)
{
    return std::max(atLeast, static_cast<std::size_t>(std::max(0.0, std::round(frames))));
}

float medianClarity(const ProfileView& view, std::size_t first, std::size_t end)
{
    std::vector<float> clarities;
    for (std::size_t k = first; k < end; ++k)
        clarities.push_back(view[k].clarity);
    // An empty range has clarity 0, the least clear value, rather than being an error.
    return clarities.empty() ? 0.0f : NoteListRules::upperMedian(std::move(clarities));
}

// Frames without a pitch, or below the given clarity, are left out; the result is empty when none
// remain.
std::optional<double> medianPitch(const ProfileView& view, std::size_t first, std::size_t end, float clarity)
{
    std::vector<double> pitches;
    for (std::size_t k = first; k < end; ++k) {
        if (view[k].midi && view[k].clarity >= clarity)
            pitches.push_back(*view[k].midi);
    }
    if (pitches.empty())
        return std::nullopt;
    return NoteListRules::upperMedian(std::move(pitches));
}

std::size_t countPitched(const ProfileView& view, std::size_t first, std::size_t end, float clarity)
{
    std::size_t count = 0;
    for (std::size_t k = first; k < end; ++k)
        count += view[k].midi && view[k].clarity >= clarity ? 1 : 0;
    return count;
}

class Reseater {
public:
    // view_ is declared before the counts, so hop() is usable when they are initialised. The
    // configuration is kept by reference and must outlive this object.
    Reseater(std::span<const TakeTracker::Frame> profile, const Configuration& c)
        : view_(profile), c_(c), clearFrames_(rounded(clearSpan / view_.hop(), 0)),
          searchFrames_(rounded(clearSearch / view_.hop(), 0)),
          riseFrames_(rounded(c.riseSpan / view_.hop(), 1))
    {
    }

    /// The frame where the note really starts; none when its onset is not suspect.
    std::optional<std::size_t> riseOf(const TranscribedNote& note, double searchEnd) const;

private:
    bool isSuspect(const TranscribedNote& note, std::size_t s, std::size_t p) const;
    bool isClearAfter(const TranscribedNote& note, std::size_t j) const;

    ProfileView view_;
    const Configuration& c_;
    std::size_t clearFrames_;
    std::size_t searchFrames_;
    std::size_t riseFrames_;
};

// Only the first sufficient rise is judged. If it fails the tests, the note stays where it is and
// later rises are not tried.
std::optional<std::size_t> Reseater::riseOf(const TranscribedNote& note, double searchEnd) const
{
    const std::size_t s = view_.frameOf(note.onset());
    const std::size_t e = view_.frameOf(searchEnd);
    if (e < s + fewestSearchFrames)
        return std::nullopt;
    // Starting two frames after the onset leaves at least one frame for the valley. With the onset
    // at frame 10 and a rise span of 3, frame 12 is compared with frame 11 alone, and frame 20
    // with the lowest of 17 to 19.
    for (std::size_t j = s + 2; j <= e; ++j) {
        const std::size_t lower = std::max(s + 1, j >= riseFrames_ ? j - riseFrames_ : 0);
        std::size_t valley = j;
        for (std::size_t k = lower; k < j; ++k) {
            if (valley == j || view_[k].level < view_[valley].level)
                valley = k;
        }
        if (view_[j].level - view_[valley].level < c_.riseDb)
            continue;
        if (!isSuspect(note, s, std::max(s + 1, valley)) || !isClearAfter(note, j))
            return std::nullopt;
        return j;
    }
    return std::nullopt;
}

// Before the rise the pitch was unclear, or clearly another note.
bool Reseater::isSuspect(const TranscribedNote& note, std::size_t s, std::size_t p) const
{
    const auto midi = static_cast<double>(note.midiNote());
    const auto farFrom = [&](std::size_t end, float clarity) {
        const auto pitch = medianPitch(view_, s, end, clarity);
        // The count uses the same filter as the median, so reaching 2 guarantees that pitch holds
        // a value before it is read.
        return countPitched(view_, s, end, clarity) >= 2 && std::abs(*pitch - midi) >= otherPitch;
    };
    // Three grounds for suspicion: a clear foreign pitch up to the valley, a low median clarity
    // there, or a foreign pitch in the first three frames. The last accepts less clear frames, so
    // a short remnant of the previous note is still noticed.
    return farFrom(p, c_.clearClarity) || medianClarity(view_, s, p) < c_.confusedClarity
           || farFrom(std::min(s + earliestFrames, p), c_.confusedClarity);
}

// After the rise the note's own pitch is clear.
bool Reseater::isClearAfter(const TranscribedNote& note, std::size_t j) const
{
    std::size_t k = j;
    const std::size_t last = std::min(j + searchFrames_, view_.size() - 1);
    // The attack itself may be noisy, so clarity is allowed to begin some frames after the rise,
    // up to searchFrames_.
    while (k <= last && view_[k].clarity < c_.clearClarity)
        ++k;
    if (k > last)
        return false;
    // One clear frame is not enough: the median over the following span must be clear too, and its
    // pitch within half a semitone. For note 60, a median of 60.4 passes and 60.6 does not.
    const std::size_t end = std::min(k + clearFrames_, view_.size());
    const auto pitch = medianPitch(view_, k, end, c_.clearClarity);
    return medianClarity(view_, k, end) >= c_.clearClarity && pitch
           && std::abs(*pitch - static_cast<double>(note.midiNote())) <= ownPitch;
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result reseat(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
              const Configuration& configuration)
{
    Result result{notes, {}};
    NoteListRules::sortByOnset(result.notes);
    // Written as a negation so that a NaN time step is refused along with zero and negative ones.
    // The notes come back sorted even when nothing can be moved.
    if (profile.size() < fewestFrames || !(profile[1].time - profile[0].time > 0) || notes.empty())
        return result;
    const Reseater reseater(profile, configuration);
    auto& list = result.notes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TranscribedNote& note = list[i];
        if (note.isRest())
            continue;
        const double t = note.onset();
        double searchEnd = t + configuration.window;
        // Stops short of the next onset, so that the next note's attack is not taken for this
        // one's.
        if (i + 1 < list.size())
            searchEnd = std::min(searchEnd, list[i + 1].onset() - nextGuard);
        const auto rise = reseater.riseOf(note, searchEnd);
        if (!rise)
            continue;
        const double onset = profile[*rise].time;
        const double shift = onset - t;
        if (!(shift > 0))
            continue;
        // The end stays in place: an onset of 1.00 lasting 0.50 with a rise at 1.06 becomes 1.06
        // lasting 0.44. Only the shortestNote floor can push the end later. note refers to this
        // same element, so t and shift have to be computed before the assignment.
        list[i] = NoteListRules::retimed(note, onset, std::max(shortestNote, note.duration() - shift));
        // A previous note that ended at the old onset is extended by the same shift, so that no
        // gap opens between the two.
        if (i > 0 && std::abs(list[i - 1].endTime() - t) < touching)
            list[i - 1] = list[i - 1].withDuration(list[i - 1].duration() + shift);
        result.moved.push_back({t, onset});
    }
    return result;
}

} // namespace qv::OnsetReseat
