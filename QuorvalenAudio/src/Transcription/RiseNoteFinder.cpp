/*
 * Finds rises in level that no note accounts for and explains each by a clear, steady pitch
 * following it. find sorts the notes and takes the median of their peak levels as a loudness
 * reference, then a Finder scans the profile frame by frame. Where the next note already has that
 * pitch and follows closely, it is moved back to the rise; otherwise a new note is added. The scan
 * works on the Finder's own copy of the notes, and finish joins the additions to it at the end.
 */
#include "QuorvalenAudio/Transcription/RiseNoteFinder.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/ProfileView.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qv::RiseNoteFinder {

namespace {

using NoteListRules::upperMedian;

constexpr std::size_t fewestFrames = 11;
constexpr double peakSpan = 0.12;      // a note's level is its highest in this span
constexpr double searchSeconds = 0.08; // the clear pitch begins this soon after the rise
constexpr double steadySpread = 0.5;   // semitones
constexpr double advanceReach = 0.25;  // a note of the pitch this soon after the rise moves to it
constexpr float advanceMargin = 0.1f;  // clarity below `clarity` allowed on the way to it
constexpr double lastNoteSeconds = 0.25;
constexpr float addedConfidence = 0.8f;

// Converts a length in frames to a whole count with a lower limit: 0.08 s at a 0.01 s step gives
// 8.
std::size_t rounded(double frames, std::size_t atLeast)
{
    return std::max(atLeast, static_cast<std::size_t>(std::max(0.0, std::round(frames))));
}

struct Pitch {
    double value = 0;
    std::size_t first = 0; // the first clear frame
};

// Holds the state of one scan; scan runs once and finish follows it. notes_ must arrive sorted and
// not empty, since the searches for the next note and the median velocity depend on it. The
// configuration is kept by reference and has to outlive the object. view_ is declared before the
// frame counts because their initialisers read its hop.
class Finder {
public:
    Finder(std::vector<TranscribedNote> notes, std::span<const TakeTracker::Frame> profile,
           TakeTracker::PitchRange range, const Configuration& c, double medianLevel)
        : notes_(std::move(notes)), view_(profile), range_(range), c_(c), medianLevel_(medianLevel),
          rise_(rounded(c.riseSpan / view_.hop(), 1)), search_(rounded(searchSeconds / view_.hop(), 0)),
          held_(rounded(c.held / view_.hop(), 2))
    {
        std::vector<float> velocities;
        for (const TranscribedNote& note : notes_)
            velocities.push_back(note.velocity());
        velocity_ = upperMedian(std::move(velocities));
    }

    void scan();
    Result finish();

private:
    bool rises(std::size_t m) const;
    bool isNearNote(double t) const;
    std::optional<Pitch> clearPitch(std::size_t m) const;
    bool advance(double t, std::int64_t midi, std::size_t first);
    void add(double t, std::int64_t midi, double pitch);

    std::vector<TranscribedNote> notes_;
    ProfileView view_;
    TakeTracker::PitchRange range_;
    const Configuration& c_;
    double medianLevel_;
    std::size_t rise_;
    std::size_t search_;
    std::size_t held_;
    float velocity_ = 0;
    std::vector<TranscribedNote> added_;
    Result result_;
};

// Compares frame m with the quietest of the rise_ frames before it, so a slow climb counts as well
// as a sudden one. m must be at least rise_, or the index would wrap around.
bool Finder::rises(std::size_t m) const
{
    double lowest = view_[m - rise_].level;
    for (std::size_t k = m - rise_; k < m; ++k)
        lowest = std::min(lowest, view_[k].level);
    return view_[m].level - lowest >= c_.riseDb;
}

// Checks the added notes too, so that one attack does not yield two notes. A note moved by advance
// counts at its new onset.
bool Finder::isNearNote(double t) const
{
    const auto near = [&](const TranscribedNote& note) {
        return std::abs(note.onset() - t) < c_.minimumSpacing;
    };
    return std::any_of(notes_.begin(), notes_.end(), near) || std::any_of(added_.begin(), added_.end(), near);
}

// Skips up to search_ unclear frames after the rise, then demands held_ clear frames in a row,
// each with a pitch. It reads as far as frame m + search_ + held_ - 1, which the loop condition in
// scan keeps inside the profile.
std::optional<Pitch> Finder::clearPitch(std::size_t m) const
{
    std::size_t first = m;
    while (first <= m + search_ && view_[first].clarity < c_.clarity)
        ++first;
    if (first > m + search_)
        return std::nullopt;
    std::vector<double> values;
    double loudest = view_[first].level;
    for (std::size_t k = first; k < first + held_; ++k) {
        const auto& frame = view_[k];
        if (frame.clarity < c_.clarity)
            return std::nullopt;
        if (!frame.midi)
            return std::nullopt;
        values.push_back(*frame.midi);
        loudest = std::max(loudest, frame.level);
    }
    // Sorting gives both the spread and the median. Pitches 60.0, 60.1 and 60.4 pass and give
    // 60.1; with 60.6 in place of 60.4 the spread exceeds half a semitone and the stretch is
    // refused.
    std::sort(values.begin(), values.end());
    if (values.back() - values.front() > steadySpread || loudest < medianLevel_ - c_.belowMedianDb)
        return std::nullopt;
    return Pitch{values[held_ / 2], first};
}

// The next note, at this pitch and soon after the rise with a clear stretch and no second
// attack from the pitch to it, really began at the rise: it keeps its end.
bool Finder::advance(double t, std::int64_t midi, std::size_t first)
{
    const auto next =
        std::find_if(notes_.begin(), notes_.end(), [&](const auto& note) { return note.onset() > t; });
    if (next == notes_.end() || next->isMuted() || next->midiNote() != midi
        || !(next->onset() - t < advanceReach))
        return false;
    const std::size_t until = view_.frameOf(next->onset());
    if (until < first)
        return false;
    // Every frame from the first clear one to the note's onset must stay nearly clear, and no
    // single step before it may climb by half of riseDb or more, as that would be an attack of its
    // own.
    for (std::size_t k = first; k <= until; ++k) {
        if (view_[k].clarity < c_.clarity - advanceMargin
            || (k < until && !(view_[k + 1].level - view_[k].level < 0.5 * c_.riseDb)))
            return false;
    }
    // The old onset is recorded before the note is overwritten. A note at 1.20 s lasting 0.5 s and
    // moved to 1.05 s lasts 0.65 s and still ends at 1.70 s. The order of notes_ holds, since all
    // notes before it start at or before t.
    result_.advanced.push_back({next->onset(), t});
    *next = NoteListRules::retimed(*next, t, next->onset() - t + next->duration());
    return true;
}

// Lets the new note run to the next existing onset, or for lastNoteSeconds when none follows, and
// for at least one frame step. A pitch of 60.3 is stored as note 60 with 30 cents.
void Finder::add(double t, std::int64_t midi, double pitch)
{
    const auto next =
        std::find_if(notes_.begin(), notes_.end(), [&](const auto& note) { return note.onset() > t; });
    const double end = next != notes_.end() ? next->onset() : t + lastNoteSeconds;
    auto fields = NoteListRules::freshNote(t, end - t >= view_.hop() ? end - t : view_.hop());
    fields.midiNote = midi;
    fields.cents = static_cast<std::int64_t>(std::round((pitch - static_cast<double>(midi)) * 100));
    fields.velocity = velocity_;
    fields.confidence = addedConfidence;
    added_.emplace_back(std::move(fields));
    result_.added.push_back({t, midi});
}

void Finder::scan()
{
    std::size_t m = rise_;
    while (m + search_ + held_ < view_.size()) {
        const double t = view_[m].time;
        if (!rises(m) || isNearNote(t)) {
            ++m;
            continue;
        }
        const auto pitch = clearPitch(m);
        const double nearest = pitch ? std::round(pitch->value) : 0;
        // The range is tested on the rounded note, so a pitch of 59.6 counts as 60.
        if (!pitch || !range_.contains(static_cast<std::int64_t>(nearest))) {
            ++m;
            continue;
        }
        const auto midi = static_cast<std::int64_t>(nearest);
        if (!advance(t, midi, pitch->first))
            add(t, midi, pitch->value);
        // Resumes beyond the stretch just used, so its frames are not tested as rises again. With
        // the first clear frame at 103 and held_ at 5, the scan goes on at 109.
        m = pitch->first + held_ + 1;
    }
}

// Moves the notes and the result out, so it can be called only once.
Result Finder::finish()
{
    const bool changed = !added_.empty() || !result_.advanced.empty();
    result_.notes = changed ? NoteListRules::joined(std::move(notes_), added_) : std::move(notes_);
    return std::move(result_);
}

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result find(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
            TakeTracker::PitchRange pitchRange, const Configuration& configuration)
{
    std::vector<TranscribedNote> sorted = notes;
    NoteListRules::sortByOnset(sorted);
    if (profile.size() < fewestFrames || sorted.size() < 2 || !(profile[1].time - profile[0].time > 0))
        return Result{std::move(sorted), {}, {}};
    const ProfileView view(profile);
    std::vector<double> levels;
    // Muted notes do not count towards the median level; if all are muted there is no reference
    // and the search is left out.
    for (const TranscribedNote& note : sorted) {
        if (!note.isMuted())
            levels.push_back(view.highestLevel(note.onset(), note.onset() + peakSpan));
    }
    if (levels.empty())
        return Result{std::move(sorted), {}, {}};
    Finder finder(std::move(sorted), profile, pitchRange, configuration, upperMedian(std::move(levels)));
    finder.scan();
    return finder.finish();
}

} // namespace qv::RiseNoteFinder
