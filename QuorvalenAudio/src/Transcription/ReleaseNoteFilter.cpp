/*
 * Drops notes that begin without a real rise in level, judging each one against the last note
 * kept. The notes are sorted, levels and clarity around each onset are read from the profile, and
 * every note after the first leaves a decision with its measurements, whether it stays or goes.
 * With too few frames or notes, or a frame step that is not positive, the sorted list comes back
 * whole and without decisions.
 */
#include "QuorvalenAudio/Transcription/ReleaseNoteFilter.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/ProfileView.h"

namespace qv::ReleaseNoteFilter {

namespace {

constexpr std::size_t fewestFrames = 11;
constexpr double steadyFall = -3.0; // dB a sustained note may lose across a same-pitch note

} // namespace

const Configuration& Configuration::standard()
{
    static const Configuration value{};
    return value;
}

Result filter(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
              const Configuration& configuration)
{
    const Configuration& c = configuration;
    Result result{notes, {}, {}};
    NoteListRules::sortByOnset(result.notes);
    if (profile.size() < fewestFrames || notes.size() < 2 || !(profile[1].time - profile[0].time > 0))
        return result;
    const ProfileView view(profile);
    std::vector<TranscribedNote> kept{result.notes.front()};
    for (std::size_t k = 1; k < result.notes.size(); ++k) {
        const TranscribedNote& note = result.notes[k];
        // This is the last kept note, not the last one seen, so after a removal the gap and pitch
        // are still measured from the survivor. The reference points into kept and must not be
        // used after the push_back below, which can move its elements.
        const TranscribedNote& previous = kept.back();
        const double t = note.onset();
        const double before = view.meanLevel(t - 0.04, t - 0.01);
        Decision decision{t,
                          note.midiNote(),
                          view.highestLevel(t - 0.01, t + 0.04) - before,
                          view.meanLevel(t + 0.07, t + 0.09) - before,
                          previous.midiNote(),
                          t - previous.onset(),
                          view.lowestClarity(t - 0.03, t + 0.05),
                          false};
        const bool quietStart = decision.gap >= c.minimumGap && decision.rise < c.maximumRise;
        // A change of pitch while the level drops. fall is negative for a loss: from -30 dB to -38
        // dB it is -8, which passes when minimumFall is below 8.
        const bool released = !previous.isRest() && note.midiNote() != previous.midiNote()
                              && decision.fall < -c.minimumFall && quietStart;
        // A repeat of the same pitch that stays clear and loses less than 3 dB. Without a
        // samePitchClarityFloor this rule is off, and testing it first guards the dereference.
        const bool sustained = c.samePitchClarityFloor && !previous.isRest() && !note.isMuted()
                               && note.midiNote() == previous.midiNote()
                               && decision.clarity >= *c.samePitchClarityFloor && decision.fall > steadyFall
                               && quietStart;
        decision.removed = released || sustained;
        if (decision.removed)
            result.removed.push_back({t, note.midiNote()});
        else
            kept.push_back(note);
        result.decisions.push_back(decision);
    }
    if (!result.removed.empty())
        result.notes = std::move(kept);
    return result;
}

} // namespace qv::ReleaseNoteFilter
