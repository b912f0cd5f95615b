/*
 * Corrects notes written at a harmonic and adds muted notes missing from the list, reading both
 * from the frame profile. refine() first lowers pitches and gathers the peak levels of the unmuted
 * notes, whose median is the yardstick for mutes. candidateMutes() then lists level rises, and
 * muteAt() accepts or rejects each against the sorted notes and the mutes already added. The
 * frames must have been made with the same hop as the configuration passed in, since it converts
 * times to indices.
 */
#include "QuorvalenAudio/Transcription/TakeTracker.h"

#include "Transcription/NoteListRules.h"
#include "Transcription/TakeTrackerRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv::TakeTracker {

namespace {

using namespace Rules;

constexpr double sameReading = 0.3;    // semitones within which frames agree on a fundamental
constexpr double candidateSlackDb = 6; // candidate rises may be this much quieter than a mute

bool isFaintPitch(const Frame& frame)
{
    return frame.clarity >= faintClarity && frame.midi;
}

// The note lowered to the fundamental its early frames show, when two of them agree on it.
std::optional<TranscribedNote> lowered(const TranscribedNote& note, std::span<const Frame> frames,
                                       PitchRange range, const Configuration& c,
                                       std::vector<TranscriptionDecision>& decisions)
{
    const std::size_t lo = indexOf(frames, c.hop, note.onset() + earlyFrom);
    const std::size_t hi = indexOf(frames, c.hop, note.onset() + earlyTo);
    std::vector<Frame> candidates;
    for (std::size_t k = lo; k <= hi; ++k) {
        if (isFaintPitch(frames[k]) && range.contains(static_cast<std::int64_t>(std::round(*frames[k].midi))))
            candidates.push_back(frames[k]);
    }
    const double pitch = static_cast<double>(note.midiNote()) + static_cast<double>(note.cents()) / 100;
    const auto harmonic = harmonicBelow(pitch, candidates);
    if (!harmonic)
        return std::nullopt;
    std::ptrdiff_t agreeing = 0;
    for (std::size_t k = lo; k <= hi; ++k)
        agreeing += isFaintPitch(frames[k]) && std::abs(*frames[k].midi - harmonic->midi) <= sameReading;
    const std::string number = std::to_string(harmonic->number);
    // One frame may be a stray reading, so two must lie within 0.3 semitones of the fundamental
    // before the note is changed; the rejection is still logged.
    if (agreeing < 2) {
        decisions.push_back({note.onset(), "harmonique " + number + " écartée : un seul relevé"});
        return std::nullopt;
    }
    auto fields = note.fields();
    // A fundamental of 39.7 becomes note 40 at -30 cents.
    const double nearest = std::round(harmonic->midi);
    fields.midiNote = static_cast<std::int64_t>(nearest);
    fields.cents = static_cast<std::int64_t>(std::round((harmonic->midi - nearest) * 100));
    // The position belonged to the old pitch; kept, it would point to a fret that sounds another
    // note.
    fields.position.reset();
    fields.techniques = {};
    fields.dynamic.reset();
    fields.bend.reset();
    fields.grace.reset();
    decisions.push_back({note.onset(), "harmonique " + number + " : " + std::to_string(note.midiNote())
                                           + " → " + std::to_string(fields.midiNote)});
    return TranscribedNote(std::move(fields));
}

std::vector<double> candidateMutes(std::span<const Frame> frames, double medianPeak, const Configuration& c)
{
    std::vector<double> candidates;
    std::size_t i = 1;
    while (i + 1 < frames.size()) {
        const Rise rise = riseAt(frames, i, c);
        // With a median peak of -20 dB and an allowance of 10 dB, a rise qualifies down to -36 dB;
        // muteAt() makes the final decision.
        if (rise.decibels >= c.riseDb
            && frames[i].level >= medianPeak - c.mutedLevelWithinDb - candidateSlackDb) {
            // Frame times are window centres, so half a window later is the end of that window,
            // the point from which new sound enters the following frames.
            candidates.push_back(frames[rise.from].time + c.window / 2);
            // Jumps over the rest of the rise so that one attack is not listed several times.
            i = pastRise(frames, i);
        } else {
            ++i;
        }
    }
    return candidates;
}

// Refers to locals of refine() and appends to its decisions even from the const muteAt(), so it
// must not be used once those locals are moved from.
struct MuteSearch {
    std::span<const Frame> frames;
    const std::vector<TranscribedNote>& notes;
    const std::vector<double>& candidates;
    double medianPeak;
    const Configuration& c;
    std::vector<TranscriptionDecision>& decisions;

    std::optional<TranscribedNote> muteAt(double t, const std::vector<TranscribedNote>& added) const;
};

std::optional<TranscribedNote> MuteSearch::muteAt(double t, const std::vector<TranscribedNote>& added) const
{
    const auto near = [&](const TranscribedNote& note) {
        return std::abs(note.onset() - t) < c.minimumSpacing;
    };
    // Mutes already added are checked as well, so two candidates closer than the minimum spacing
    // cannot both become notes.
    if (std::any_of(notes.begin(), notes.end(), near) || std::any_of(added.begin(), added.end(), near))
        return std::nullopt;
    constexpr double never = std::numeric_limits<double>::infinity();
    const auto next =
        std::find_if(notes.begin(), notes.end(), [&](const auto& note) { return note.onset() > t; });
    const auto later = std::find_if(candidates.begin(), candidates.end(),
                                    [&](double other) { return other > t + c.minimumSpacing; });
    // The span ends at the earliest of the last frame, the next separate candidate and the next
    // note: a candidate at 2.3 s before a note at 2.5 s gives 2.3 s.
    const double end = std::min({frames.back().time, later != candidates.end() ? *later : never,
                                 next != notes.end() ? next->onset() : never});
    const std::size_t lo = indexOf(frames, c.hop, t);
    // Stops half a window before the end, since later windows already contain what follows; at
    // least one frame is kept.
    const std::size_t hi = std::max(indexOf(frames, c.hop, end - c.window / 2), lo);
    const double peak = highestLevel(frames, lo, hi);
    const Burst burst = burstOf(frames, lo, hi, t, peak);
    const std::string text = burstText(burst, peak, medianPeak);
    if (!isMuted(burst, peak, medianPeak, c)) {
        decisions.push_back({t, "pas une étouffée — " + text});
        return std::nullopt;
    }
    // The mute borrows pitch and position from the next note or, when none follows, from the
    // closest earlier one, which the reverse walk over the sorted notes meets first.
    const TranscribedNote* neighbour = next != notes.end() ? &*next : nullptr;
    for (auto before = notes.rbegin(); !neighbour && before != notes.rend(); ++before) {
        if (before->onset() < t)
            neighbour = &*before;
    }
    if (!neighbour)
        return std::nullopt;
    // At least one hop long, because the end can lie before t when the rise is close to the last
    // frame.
    auto fields = NoteListRules::freshNote(t, std::max(c.hop, std::min(c.mutedMaxDuration, end - t)));
    fields.midiNote = neighbour->midiNote();
    fields.isMuted = true;
    fields.position = neighbour->position();
    fields.velocity = velocityOf(peak, medianPeak);
    fields.confidence = 0.5f;
    decisions.push_back({t, "x — " + text});
    return TranscribedNote(std::move(fields));
}

} // namespace

Refinement refine(const std::vector<TranscribedNote>& notes, std::span<const Frame> frames,
                  PitchRange pitchRange, const Configuration& configuration)
{
    Refinement refinement{notes, 0, 0, 0, {}};
    if (notes.size() < 2 || frames.size() < fewestFrames)
        return refinement;
    const Configuration& c = configuration;
    std::vector<TranscribedNote> sorted = notes;
    NoteListRules::sortByOnset(sorted);
    std::vector<double> peaks;
    for (TranscribedNote& note : sorted) {
        if (note.isMuted())
            continue;
        peaks.push_back(peakAfter(frames, c.hop, note.onset()));
        if (auto fixed = lowered(note, frames, pitchRange, c, refinement.decisions)) {
            note = std::move(*fixed);
            ++refinement.pitchCorrections;
        }
    }
    // With only muted notes there is no peak level to measure a mute against.
    if (peaks.empty())
        return refinement;
    std::sort(peaks.begin(), peaks.end());
    // For an even count this is the upper middle value: -30, -25, -20, -18 gives -20.
    const double medianPeak = peaks[peaks.size() / 2];
    const auto candidates = candidateMutes(frames, medianPeak, c);
    const MuteSearch search{frames, sorted, candidates, medianPeak, c, refinement.decisions};
    std::vector<TranscribedNote> added;
    for (const double candidate : candidates) {
        if (auto mute = search.muteAt(candidate, added))
            added.push_back(std::move(*mute));
    }
    // The decisions are kept, but the notes stay in the order they came in; only a change brings
    // in the sorted list.
    if (refinement.pitchCorrections == 0 && added.empty())
        return refinement;
    refinement.addedMutes = static_cast<std::int64_t>(added.size());
    refinement.notes = NoteListRules::joined(std::move(sorted), added);
    return refinement;
}

} // namespace qv::TakeTracker
