/*
 * Refines a note list in a chain of passes, each reading the list the one before it left. Options
 * switch the passes on, and those that read the frame profile are skipped when it is empty. Passes
 * that run also leave counts or decisions in the Result, even when they change no note. refine()
 * builds one Refiner for a single run; reclassifyDeadNotes() is a step of that run and can also be
 * called by itself.
 */
#include "QuorvalenAudio/Transcription/CrowdedNoteFilter.h"
#include "QuorvalenAudio/Transcription/NoteTail.h"
#include "QuorvalenAudio/Transcription/RetriggerFilter.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"

#include "Transcription/NoteListRules.h"

namespace qv::TakeAnalysis {

namespace {

// Runs the passes in their fixed order on the current list; a pass's notes are taken over
// only when its record shows a change.
class Refiner {
public:
    // Copies the notes but keeps references to the take, profile, attacks and options, which must
    // outlive the Refiner; refine() uses it within one expression, so they do.
    Refiner(const std::vector<TranscribedNote>& notes, const Take& take,
            const std::vector<TakeTracker::Frame>& profile,
            const std::vector<NetNoteFinder::Attack>& netOnsets, const Options& options)
        : take_(take), profile_(profile), netOnsets_(netOnsets), o_(options)
    {
        r_.notes = notes;
    }

    Result run();

private:
    void correctPitches();
    void filterNotes();
    void readProfile();
    void findMissedNotes();
    void markDeadNotes();
    void finish();

    const Take& take_;
    const std::vector<TakeTracker::Frame>& profile_;
    const std::vector<NetNoteFinder::Attack>& netOnsets_;
    const Options& o_;
    Result r_;
};

// Passes 1 to 4: pitches read again, retriggers and crowded notes removed, pitch context.
void Refiner::correctPitches()
{
    // secondPass stays empty without a signal or a rate, which tells a skipped review from one
    // that corrected nothing.
    if (o_.secondPass && !take_.signal.empty() && take_.sampleRate > 0) {
        r_.secondPass =
            SecondPass::review(r_.notes, take_.signal, take_.pitchRange, take_.sampleRate, take_.referenceA4);
        if (r_.secondPass->corrected > 0)
            r_.notes = r_.secondPass->notes;
    }
    if (o_.retrigger) {
        auto filtered = RetriggerFilter::filter(r_.notes);
        r_.retriggerRemoved = filtered.removed;
        if (filtered.removed > 0)
            r_.notes = std::move(filtered.notes);
    }
    if (o_.crowded) {
        // Copied before the crowding filter runs, so the Result still holds the full list when
        // notes are removed.
        r_.crowdedInput = r_.notes;
        auto filtered = CrowdedNoteFilter::filter(r_.notes, o_.crowdConfidenceCeiling, o_.crowdingRatio);
        r_.crowdedRemoved = filtered.removed;
        if (filtered.removed > 0)
            r_.notes = std::move(filtered.notes);
    }
    if (o_.pitchContext) {
        auto context = PitchContext::apply(r_.notes, o_.pitchContextConfiguration);
        r_.reseated = context.reseated;
        if (context.reseated > 0)
            r_.notes = std::move(context.notes);
    }
}

// Passes 5 to 7: onsets reseated, release notes removed, short notes reread.
void Refiner::filterNotes()
{
    if (profile_.empty())
        return;
    if (o_.onsetReseat) {
        auto reseat = OnsetReseat::reseat(r_.notes, profile_, OnsetReseat::Configuration());
        // Copied, not moved: the test below reads this list, and a moved-from list could look
        // empty and discard the new notes.
        r_.reseatedOnsets = reseat.moved;
        if (!reseat.moved.empty())
            r_.notes = std::move(reseat.notes);
    }
    if (o_.releaseNotes) {
        auto filtered = ReleaseNoteFilter::filter(r_.notes, profile_, o_.releaseNoteFilter);
        r_.releaseDecisions = std::move(filtered.decisions);
        if (!filtered.removed.empty())
            r_.notes = std::move(filtered.notes);
    }
    if (o_.pitchReread) {
        auto reread = PitchReread::reread(r_.notes, profile_, take_.pitchRange, o_.pitchRereadConfiguration);
        r_.pitchRereads = reread.changed;
        if (!reread.changed.empty())
            r_.notes = std::move(reread.notes);
    }
}

// Passes 8 and 9: mutes from the envelope, then the tracker's refinement against the profile.
void Refiner::readProfile()
{
    if (o_.mutes) {
        auto mutes = MuteDetector::detect(r_.notes, take_.envelope, o_.muteDetector);
        r_.muted = mutes.muted;
        r_.muteMeasurements = std::move(mutes.measurements);
        if (mutes.muted > 0)
            r_.notes = std::move(mutes.notes);
    }
    if (o_.profileRefinement && !profile_.empty()) {
        // A profile from gaps() was measured with this same standard configuration. The tracker
        // turns times into frame indices with its hop, so another hop would make it look at the
        // wrong frames.
        r_.refinement =
            TakeTracker::refine(r_.notes, profile_, take_.pitchRange, TakeTracker::Configuration::standard());
        if (r_.refinement->pitchCorrections > 0 || r_.refinement->addedMutes > 0)
            r_.notes = r_.refinement->notes;
    }
}

// Passes 10 and 11: notes behind level rises and network attacks.
void Refiner::findMissedNotes()
{
    if (profile_.empty())
        return;
    if (o_.riseNotes) {
        auto found =
            RiseNoteFinder::find(r_.notes, profile_, take_.pitchRange, RiseNoteFinder::Configuration());
        r_.riseNotes = found.added;
        r_.advancedOnsets = found.advanced;
        // An advanced onset counts as a change too, so the found list is taken over even when no
        // note was added.
        if (!found.added.empty() || !found.advanced.empty())
            r_.notes = std::move(found.notes);
    }
    if (o_.netNotes && !netOnsets_.empty()) {
        auto found = NetNoteFinder::find(r_.notes, netOnsets_, profile_, take_.pitchRange.lower,
                                         take_.pitchRange.upper, take_.detectorOnsets, o_.netNoteFinder);
        r_.netNotes = found.added;
        r_.netAdvanced = found.advanced;
        r_.netDecisions = std::move(found.decisions);
        if (!found.added.empty() || !found.advanced.empty())
            r_.notes = std::move(found.notes);
    }
}

// Pass 12, on a take whose notes are mostly clear.
void Refiner::markDeadNotes()
{
    if (!o_.deadNotes || profile_.empty() || take_.signal.empty())
        return;
    // Features are matched to notes by index, so the copy that is measured must also be the one
    // that is marked. When the pass stops early, r_.notes keeps its former order.
    std::vector<TranscribedNote> sorted = r_.notes;
    NoteListRules::sortByOnset(sorted);
    const auto features = DeadNoteFeatures::measure(sorted, take_.signal, profile_, take_.sampleRate);
    r_.takeClarity = DeadNoteFeatures::takeClarity(features);
    // The clarity is already stored, so the Result shows why the pass stopped: 0.4 against a limit
    // of 0.5 leaves the notes alone.
    if (r_.takeClarity < o_.deadNotesTakeClarity)
        return;
    if (o_.deadNotesReplace) {
        r_.notes = reclassifyDeadNotes(sorted, features);
        return;
    }
    auto marking = DeadNoteFeatures::markDead(sorted, features);
    r_.deadAdded = marking.muted;
    if (marking.muted > 0)
        r_.notes = std::move(marking.notes);
}

// Passes 13 and 14: ghost strings, then the last note's tail.
void Refiner::finish()
{
    if (o_.ghostStrings && !profile_.empty()) {
        r_.ghost = GhostString::resolve(r_.notes, profile_, take_.openStrings);
        if (r_.ghost->placed > 0 || r_.ghost->borrowed > 0)
            r_.notes = r_.ghost->notes;
    }
    // Runs last, because earlier passes can add notes and so change which note is the last one.
    if (o_.tail) {
        auto tail = NoteTail::extendLastNote(r_.notes, take_.envelope, take_.duration);
        r_.tailExtended = tail.changed;
        if (tail.changed)
            r_.notes = std::move(tail.notes);
    }
}

Result Refiner::run()
{
    correctPitches();
    filterNotes();
    readProfile();
    findMissedNotes();
    markDeadNotes();
    finish();
    // A member is not moved implicitly on return, so the explicit move avoids a copy. It leaves r_
    // emptied, so run() is good for one call per Refiner.
    return std::move(r_);
}

} // namespace

Result refine(const std::vector<TranscribedNote>& notes, const Take& take,
              const std::vector<TakeTracker::Frame>& profile,
              const std::vector<NetNoteFinder::Attack>& netOnsets, const Options& options)
{
    return Refiner(notes, take, profile, netOnsets, options).run();
}

// Sets a note's mute flag from the features at the same index, so both lists must share one order.
// A note without a verdict stays as it is: flags muted, clear, clear with verdicts not dead, none,
// dead become clear, clear, muted.
std::vector<TranscribedNote> reclassifyDeadNotes(const std::vector<TranscribedNote>& notes,
                                                 std::span<const DeadNoteFeatures::Features> features)
{
    std::vector<TranscribedNote> result;
    for (std::size_t k = 0; k < std::min(notes.size(), features.size()); ++k) {
        const auto dead = features[k].isDead();
        if (dead && *dead != notes[k].isMuted())
            result.push_back(notes[k].withMuted(*dead));
        else
            result.push_back(notes[k]);
    }
    return result;
}

} // namespace qv::TakeAnalysis
