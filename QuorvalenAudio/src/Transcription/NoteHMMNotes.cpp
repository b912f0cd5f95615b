/*
 * Turns a decoded state sequence into notes with times, pitch, velocity and confidence. A single
 * pass looks for the frames where a note starts, finds the end of each and measures the frames
 * between. Muted notes have no pitch of their own, so they are filled in last, once all their
 * neighbours are known.
 */
#include "Transcription/NoteHMMModel.h"

#include <algorithm>
#include <cmath>

namespace qv::NoteHMM {

namespace {

// Pitches count toward a note's pitch only once its attack has settled.
constexpr double settleSeconds = 0.04;

// Takes a copy because it sorts. The list must not be empty.
template <typename T> T upperMedianOf(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A note starts on entering a first attack, or when one sustain passes straight into another,
// which is a legato change. A sustain reached from another pitch's attack is no new start, since
// the state before it is not a sustain.
bool startsPitched(const std::vector<int>& states, std::size_t i)
{
    const int state = states[i];
    if (isFirstAttack(state))
        return i == 0 || states[i - 1] != state;
    return isSustain(state) && i > 0 && isSustain(states[i - 1]) && states[i - 1] != state;
}

// The first frame after i that no longer belongs to the note starting at i.
std::size_t endOf(const std::vector<int>& states, std::size_t i)
{
    // A muted note ends at any other state. A pitched one runs through its own later attack stages
    // and sustain, and the frame that ends it by a new attack or a legato change is also where the
    // next note starts, so the two meet without a gap.
    const bool mute = states[i] == mutedState;
    for (std::size_t e = i + 1; e < states.size(); ++e) {
        const int state = states[e];
        const bool ends =
            mute ? state != mutedState
                 : state == silenceState || state == mutedState || isFirstAttack(state)
                       || (isSustain(state) && isSustain(states[e - 1]) && states[e - 1] != state);
        if (ends)
            return e;
    }
    return states.size();
}

TranscribedNote::Fields newNote(double onset, double duration)
{
    TranscribedNote::Fields fields;
    // The id is random, so decoding the same take again gives its notes new ids.
    fields.id = Uuid::random();
    fields.onset = onset;
    fields.duration = duration;
    return fields;
}

TranscribedNote pitchedNote(std::span<const TakeTracker::Frame> frames, const std::vector<int>& states,
                            std::size_t i, std::size_t e, TranscribedNote::Fields fields,
                            const Evidence& evidence, int lowest, int highest)
{
    // The first sustain names the pitch, because the attack may have been that of another pitch.
    // Only a note cut off during its attack falls back on the attack's pitch.
    const auto sustained =
        std::find_if(states.begin() + static_cast<long>(i), states.begin() + static_cast<long>(e), isSustain);
    const int statePitch =
        lowest + pitchIndexOf(sustained != states.begin() + static_cast<long>(e) ? *sustained : states[i]);
    std::vector<double> pitches;
    std::vector<float> clarities;
    double loudest = frames[i].level;
    for (std::size_t k = i; k < e; ++k) {
        const TakeTracker::Frame& frame = frames[k];
        // A note too short or too unclear to give any reading here keeps the pitch of its state,
        // with 0 cents.
        if (frame.midi && frame.clarity >= 0.85f && frame.time >= frames[i].time + settleSeconds)
            pitches.push_back(*frame.midi);
        clarities.push_back(frame.clarity);
        loudest = std::max(loudest, frame.level);
    }
    const double pitch = pitches.empty() ? statePitch : upperMedianOf(std::move(pitches));
    // A median of 59.6 becomes note 60 with -40 cents, and 60.3 becomes 60 with 30.
    const double nearest = std::round(pitch);
    fields.midiNote = nearest < lowest || nearest > highest ? statePitch : static_cast<std::int64_t>(nearest);
    fields.cents = static_cast<std::int64_t>(std::round((pitch - nearest) * 100));
    // The take's loudest frame gives 1, 15 dB below it gives 0.5, and from 27 dB below it stays at
    // 0.1.
    fields.velocity = static_cast<float>(std::max(0.1, std::min(1.0, (loudest - evidence.peak) / 30 + 1)));
    // Never empty, since a note's end lies at least one frame after its start.
    fields.confidence = upperMedianOf(std::move(clarities));
    return TranscribedNote(std::move(fields));
}

// A muted note takes the pitch of the next unmuted note, or of the last one before it.
void pitchMutedNotes(std::vector<TranscribedNote>& notes)
{
    for (std::size_t n = 0; n < notes.size(); ++n) {
        if (!notes[n].isMuted())
            continue;
        // Relies on the notes being in time order. Later muted notes are skipped, so a run of them
        // all take the same following pitch.
        auto next = std::find_if(notes.begin() + static_cast<long>(n) + 1, notes.end(),
                                 [](const TranscribedNote& note) { return !note.isMuted(); });
        if (next == notes.end()) {
            // Skipping size - n elements from the back lands on note n - 1: with 5 notes and n =
            // 3, two are skipped and the search starts at index 2.
            const auto before =
                std::find_if(notes.rbegin() + static_cast<long>(notes.size() - n), notes.rend(),
                             [](const TranscribedNote& note) { return !note.isMuted(); });
            // When every note is muted, each keeps the lowest pitch it was given at first.
            if (before == notes.rend())
                continue;
            notes[n] = notes[n].updating({.midiNote = before->midiNote()});
            continue;
        }
        notes[n] = notes[n].updating({.midiNote = next->midiNote()});
    }
}

} // namespace

std::vector<TranscribedNote> readNotes(std::span<const TakeTracker::Frame> frames,
                                       const std::vector<int>& states, const Evidence& evidence, int lowest,
                                       int highest)
{
    std::vector<TranscribedNote> notes;
    // The sequence must not be empty, or this unsigned subtraction wraps round.
    const std::size_t last = states.size() - 1;
    for (std::size_t i = 0; i < states.size(); ++i) {
        // Only the first frame of a muted run counts, so the run makes one note.
        const bool mute = states[i] == mutedState && (i == 0 || states[i - 1] != mutedState);
        if (!mute && !startsPitched(states, i))
            continue;
        const std::size_t e = endOf(states, i);
        // Boundaries lie halfway between frames: with a hop of 0.01, a note starting at the frame
        // of 1.00 begins at 0.995.
        const double onset = frames[i].time - evidence.hop / 2;
        const double end = frames[std::min(e, last)].time - evidence.hop / 2;
        // A note that starts on the last frame has its start and end at the same time, and is
        // given one hop so that no duration is zero.
        TranscribedNote::Fields fields = newNote(onset, std::max(evidence.hop, end - onset));
        if (mute) {
            // Provisional, until pitchMutedNotes finds an unmuted neighbour. Velocity and
            // confidence are fixed values, not measured ones.
            fields.midiNote = lowest;
            fields.isMuted = true;
            fields.velocity = 0.5f;
            fields.confidence = 0.5f;
            notes.emplace_back(std::move(fields));
        } else {
            notes.push_back(pitchedNote(frames, states, i, e, std::move(fields), evidence, lowest, highest));
        }
    }
    pitchMutedNotes(notes);
    return notes;
}

} // namespace qv::NoteHMM
