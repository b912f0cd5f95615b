/*
 * Scores a take against a timed reference by pairing notes on onset alone; pitch, mute and string
 * are judged once a pair is made. A detected note claims the nearest free reference note through
 * nearestFree(), and `taken` keeps a reference note from being used twice. Reference notes left
 * unclaimed are reported missing at their own onset.
 */
#include "TakeEvaluationSteps.h"

#include "NoteListRules.h"

#include <cmath>
#include <vector>

namespace qv::TakeEvaluation {

namespace {

/// The unmatched reference note nearest to `onset` within the tolerance, the first in reference
/// order among equal distances.
std::optional<std::size_t> nearestFree(const std::vector<ReferenceScore::Note>& notes,
                                       const std::vector<bool>& taken, double onset)
{
    std::optional<std::size_t> best;
    double bestDistance = 0;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double distance = std::abs(notes[k].onset - onset);
        // The negated comparison also rejects a NaN distance; a distance equal to the tolerance
        // does not count as a match.
        if (taken[k] || !(distance < onsetTolerance))
            continue;
        if (!best || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

// Greedy in the detected notes' order: an earlier note takes a reference note a later one
// might have been nearer to.
Result evaluateTimed(const std::vector<TranscribedNote>& detected,
                     const std::vector<std::optional<TabPosition>>& positions,
                     const std::vector<std::int64_t>& openStrings, const ReferenceScore::Reference& reference)
{
    Result result(true);
    const auto& notes = reference.notes;
    std::vector<bool> taken(notes.size(), false);
    std::vector<double> errors;
    for (std::size_t i = 0; i < detected.size(); ++i) {
        const auto& note = detected[i];
        // With one reference note at 1.00 s and detected notes at 0.99 s and 1.00 s, both within
        // tolerance, the first takes it and the second, though exact, becomes extra.
        const auto match = nearestFree(notes, taken, note.onset());
        if (!match) {
            result.verdicts[note.id()] = Verdict::of(Verdict::Kind::extra);
            ++result.extra;
            continue;
        }
        const auto& expected = notes[*match];
        taken[*match] = true;
        ++result.found;
        errors.push_back(std::abs(expected.onset - note.onset()));
        if (expected.style)
            ++result.byStyle[*expected.style].found;

        Verdict verdict;
        // A dead reference note is judged by its mute alone and stays out of the pitch counts.
        if (expected.isDead) {
            ++result.deadFound;
            if (note.isMuted())
                ++result.deadMarked;
            verdict = Verdict::of(note.isMuted() ? Verdict::Kind::right : Verdict::Kind::missedMute);
        } else {
            ++result.realFound;
            ++result.pitchChecked;
            const bool pitchRight = note.midiNote() == expected.pitch;
            if (pitchRight) {
                ++result.pitchRight;
                verdict = Verdict::of(Verdict::Kind::right);
            } else {
                verdict = Verdict::wrongPitch(expected.pitch);
            }
            // Replaces a right or wrong pitch verdict, while the pitch counters above keep their
            // values.
            if (note.isMuted()) {
                ++result.realMarked;
                verdict = Verdict::of(Verdict::Kind::falseMute);
            }
            if (pitchRight) {
                if (const auto check = checkOnNeck(i, positions, openStrings, expected)) {
                    ++result.tabChecked;
                    if (check->stringRight)
                        ++result.stringRight;
                    if (check->fretRight)
                        ++result.tabRight;
                    // A false mute verdict stands even when the string is wrong too; the tab
                    // counters record the string either way.
                    if (!check->stringRight && verdict.kind == Verdict::Kind::right)
                        verdict = Verdict::of(Verdict::Kind::wrongString);
                }
            }
        }
        result.verdicts[note.id()] = verdict;
    }
    // Totals run over the reference, so a style whose notes were all missed still gets its entry.
    for (const auto& note : notes) {
        if (note.style)
            ++result.byStyle[*note.style].total;
    }
    for (std::size_t k = 0; k < notes.size(); ++k) {
        if (!taken[k])
            result.missing.push_back({notes[k].onset, notes[k].pitch, notes[k].isDead});
    }
    // Dead notes count here, unlike in the aligned evaluation, so a missed one lowers recall.
    result.annotated = static_cast<std::int64_t>(notes.size());
    if (!errors.empty())
        result.medianOnsetError = NoteListRules::upperMedian(std::move(errors));
    return result;
}

} // namespace qv::TakeEvaluation
