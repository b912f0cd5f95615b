/*
 * Rereads the pitch of short notes from the take's profile and corrects those on which the frames
 * agree. The notes are sorted by onset first, because a note's span ends where the next begins;
 * the last note has no such end and stays as it is. A note changes only when enough clear frames
 * lie within half a semitone of each other and their median names another pitch inside the range.
 */
#include "QuorvalenAudio/Transcription/PitchReread.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/ProfileView.h"

#include <algorithm>
#include <cmath>

namespace qv::PitchReread {

namespace {

constexpr std::size_t fewestFrames = 11;
constexpr double attackSkip = 0.02;  // the attack's frames are left out …
constexpr double releaseSkip = 0.03; // … and so are those running into the next note
constexpr double agreement = 0.5;    // semitones the readings may spread

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result reread(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> frames,
              TakeTracker::PitchRange pitchRange, const Configuration& configuration)
{
    Result result{notes, {}};
    NoteListRules::sortByOnset(result.notes);
    // ProfileView divides by the hop between the first two frames, so a hop that is zero, negative
    // or NaN must end here.
    if (frames.size() < fewestFrames || notes.size() < 2 || !(frames[1].time - frames[0].time > 0))
        return result;
    const ProfileView view(frames);
    for (std::size_t k = 0; k + 1 < result.notes.size(); ++k) {
        TranscribedNote& note = result.notes[k];
        const double next = result.notes[k + 1].onset();
        if (note.isMuted() || note.isRest() || !(next - note.onset() < configuration.maximumLength))
            continue;
        std::vector<double> values;
        // With a hop of 0.01 s from time 0, a note at 1.00 followed by one at 1.30 is read from
        // frame 102 to frame 127.
        for (std::size_t i = view.frameOf(note.onset() + attackSkip); i <= view.frameOf(next - releaseSkip);
             ++i) {
            const auto& frame = view[i];
            if (frame.midi && frame.clarity >= configuration.clarity)
                values.push_back(*frame.midi);
        }
        std::sort(values.begin(), values.end());
        if (values.empty() || static_cast<std::int64_t>(values.size()) < configuration.minimumFrames
            || values.back() - values.front() > agreement)
            continue;
        const auto reading = static_cast<std::int64_t>(std::round(values[values.size() / 2]));
        if (reading == note.midiNote() || !pitchRange.contains(reading))
            continue;
        result.changed.push_back({note.onset(), note.midiNote(), reading});
        // The position belonged to the old pitch, so it is cleared along with the change.
        note = note.updating({.midiNote = reading, .position = std::optional<TabPosition>{}});
    }
    return result;
}

} // namespace qv::PitchReread
