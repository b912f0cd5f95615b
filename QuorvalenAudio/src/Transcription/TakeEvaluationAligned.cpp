/*
 * Scores a take against an untimed reference by lining up the two pitch sequences. Muted detected
 * notes and dead reference notes are set aside first, then alignByPitch() splits the rest into
 * pairs, extra notes and missing ones. The pairs drive the neck check, the rhythm check and,
 * through expectedTime(), the place where a missing note is reported. The alignment stores indices
 * into the full lists, not the filtered ones, so they also index the positions.
 */
#include "TakeEvaluationSteps.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::TakeEvaluation {

namespace {

/// Two notes' quantised interval in beats and their interval in the score (quarter notes)
/// agree when they differ by less than this.
constexpr double rhythmTolerance = 0.02;
/// How far before the first or after the last aligned note a missing note is placed, seconds.
constexpr double outsideOffset = 0.1;

struct AlignedPair {
    std::size_t detected = 0;
    std::size_t reference = 0;
};

struct Alignment {
    std::vector<AlignedPair> pairs;
    std::vector<std::size_t> extra;     // detected indices, in order
    std::vector<std::size_t> unmatched; // reference indices, in order
};

// Longest common subsequence of the pitches; on a tie the walk drops the detected note.
Alignment alignByPitch(const std::vector<TranscribedNote>& detected, const std::vector<std::size_t>& sounded,
                       const ReferenceScore::Reference& reference, const std::vector<std::size_t>& pitched)
{
    const std::size_t rows = sounded.size();
    const std::size_t columns = pitched.size();
    const auto same = [&](std::size_t i, std::size_t j) {
        return detected[sounded[i]].midiNote() == reference.notes[pitched[j]].pitch;
    };
    // at(i, j) holds the length of the longest match between the detected notes from i on and the
    // reference notes from j on. The extra row and column stay zero and stand for an exhausted
    // list, so the recurrence needs no bounds test.
    std::vector<std::int64_t> table((rows + 1) * (columns + 1), 0);
    const auto at = [&](std::size_t i, std::size_t j) -> std::int64_t& {
        return table[i * (columns + 1) + j];
    };
    // Filled from the end, because a cell reads the next row and the next column. Testing before
    // decrementing lets the unsigned index stop after 0.
    for (std::size_t i = rows; i-- > 0;) {
        for (std::size_t j = columns; j-- > 0;)
            at(i, j) = same(i, j) ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
    }
    Alignment alignment;
    std::size_t i = 0;
    std::size_t j = 0;
    // Detected 60 62 64 against 60 64 pairs the 60s; dropping 62 then keeps a match of 1 and
    // dropping the reference 64 keeps 0, so 62 becomes extra and the 64s pair up. With detected 60
    // 62 against 62 60 both drops keep 1, so the detected 60 goes.
    while (i < rows && j < columns) {
        if (same(i, j)) {
            alignment.pairs.push_back({sounded[i++], pitched[j++]});
        } else if (at(i + 1, j) >= at(i, j + 1)) {
            alignment.extra.push_back(sounded[i++]);
        } else {
            alignment.unmatched.push_back(pitched[j++]);
        }
    }
    for (; i < rows; ++i)
        alignment.extra.push_back(sounded[i]);
    for (; j < columns; ++j)
        alignment.unmatched.push_back(pitched[j]);
    return alignment;
}

// Where in the take a missing note was expected: between the aligned notes around it in the
// score, in proportion to its place between them there.
double expectedTime(std::size_t missingIndex, const std::vector<AlignedPair>& pairs,
                    const std::vector<TranscribedNote>& detected, const ReferenceScore::Reference& reference)
{
    const AlignedPair* before = nullptr;
    const AlignedPair* after = nullptr;
    // Pairs rise in reference order, so the last one below the index and the first one above it
    // are its nearest neighbours.
    for (const auto& pair : pairs) {
        if (pair.reference < missingIndex)
            before = &pair;
        else if (pair.reference > missingIndex && !after)
            after = &pair;
    }
    if (before && after) {
        const double a = reference.notes[before->reference].onset;
        const double b = reference.notes[after->reference].onset;
        const double s = detected[before->detected].onset();
        const double e = detected[after->detected].onset();
        // Score onsets 1 and 3 around a missing 2 give 0.5, so between detected onsets 10.0 s and
        // 11.0 s the note is expected at 10.5 s. Neighbours sharing one score onset would divide
        // by zero and use the midpoint instead.
        const double fraction = b - a > 0 ? (reference.notes[missingIndex].onset - a) / (b - a) : 0.5;
        return s + fraction * (e - s);
    }
    if (after)
        return std::max(detected[after->detected].onset() - outsideOffset, 0.0);
    if (before)
        return detected[before->detected].onset() + outsideOffset;
    return 0;
}

} // namespace

Result evaluateAligned(const std::vector<TranscribedNote>& detected,
                       const std::vector<std::optional<TabPosition>>& positions,
                       const std::vector<std::int64_t>& openStrings,
                       const ReferenceScore::Reference& reference,
                       const std::unordered_map<Uuid, double>& times, std::optional<double> beat)
{
    Result result(false);
    std::vector<std::size_t> sounded;
    for (std::size_t i = 0; i < detected.size(); ++i) {
        if (!detected[i].isMuted())
            sounded.push_back(i);
    }
    std::vector<std::size_t> pitched;
    for (std::size_t j = 0; j < reference.notes.size(); ++j) {
        if (!reference.notes[j].isDead)
            pitched.push_back(j);
    }
    const auto alignment = alignByPitch(detected, sounded, reference, pitched);
    for (const auto index : alignment.extra)
        result.verdicts[detected[index].id()] = Verdict::of(Verdict::Kind::extra);
    result.extra = static_cast<std::int64_t>(alignment.extra.size());

    // Against a score with dead notes a muted note may be one of them, which this alignment
    // cannot tell; without any it is surely wrong.
    if (!detected.empty() && pitched.size() == reference.notes.size()) {
        for (const auto& note : detected) {
            if (note.isMuted())
                result.verdicts[note.id()] = Verdict::of(Verdict::Kind::falseMute);
        }
    }

    for (const auto& pair : alignment.pairs) {
        Verdict verdict = Verdict::of(Verdict::Kind::right);
        if (const auto check =
                checkOnNeck(pair.detected, positions, openStrings, reference.notes[pair.reference])) {
            ++result.tabChecked;
            if (check->stringRight)
                ++result.stringRight;
            else
                verdict = Verdict::of(Verdict::Kind::wrongString);
            if (check->fretRight)
                ++result.tabRight;
        }
        result.verdicts[detected[pair.detected].id()] = verdict;
    }

    // Compares intervals between neighbouring pairs, not absolute times, so a constant shift of
    // the take does not matter. With a beat of 0.5 s, times 1.0 and 1.5 are one beat apart and
    // match a written quarter note; the tolerance is then 10 ms. An interval with a time missing
    // at either end is not counted as checked.
    if (beat && *beat > 0 && !times.empty()) {
        for (std::size_t k = 1; k < alignment.pairs.size(); ++k) {
            const auto& first = alignment.pairs[k - 1];
            const auto& second = alignment.pairs[k];
            const auto t1 = times.find(detected[first.detected].id());
            const auto t2 = times.find(detected[second.detected].id());
            if (t1 == times.end() || t2 == times.end())
                continue;
            ++result.rhythmChecked;
            const double played = (t2->second - t1->second) / *beat;
            const double written =
                reference.notes[second.reference].onset - reference.notes[first.reference].onset;
            if (std::abs(played - written) < rhythmTolerance)
                ++result.rhythmRight;
        }
    }

    // Dead reference notes never enter the alignment, so the dead flag is false for every missing
    // note here.
    for (const auto index : alignment.unmatched)
        result.missing.push_back(
            {expectedTime(index, alignment.pairs, detected, reference), reference.notes[index].pitch, false});

    const auto pairs = static_cast<std::int64_t>(alignment.pairs.size());
    result.annotated = static_cast<std::int64_t>(pitched.size());
    // Paired notes have equal pitches by construction, so a wrong pitch shows up as one extra and
    // one missing note. Checking against all pitched reference notes makes the missing ones count.
    result.pitchChecked = result.annotated;
    result.found = pairs;
    result.pitchRight = pairs;
    result.realFound = pairs;
    result.mutesExpected = static_cast<std::int64_t>(reference.notes.size() - pitched.size());
    result.mutesWritten = static_cast<std::int64_t>(detected.size() - sounded.size());
    return result;
}

} // namespace qv::TakeEvaluation
