/*
 * Cuts a score into systems, the lines of the page, either from given measure ranges or with a
 * fixed number of measures per line. Each system gets its notes and drum hits with onsets counted
 * from its own start. All public routes end in finish, which adds signatures, transposition and
 * drums, and for written scores also spellings, spacing and ties. Signature changes switch the
 * cutter from multiples of one measure length to times read from the measure map.
 */
#include "QuorvalenModels/Engraving/SystemCutter.h"

#include "NotePieces.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double barTolerance = 1e-9;
// Wider than barTolerance, so a note that passes a line's end by a rounding error does not leave a
// tie behind.
constexpr double tieTolerance = 1e-6;

TranscribedNote movedTo(const TranscribedNote& note, double onset)
{
    TranscribedNote::Update update;
    update.onset = onset;
    return note.updating(update);
}

/// A line count from a content length, at least 1 and at most the line cap, also when the
/// length is not finite.
std::int64_t boundedCount(double lines)
{
    // Written as a negation so that NaN gives one line. An infinite length passes and is held by
    // the cap below.
    if (!(lines >= 1)) {
        return 1;
    }
    return static_cast<std::int64_t>(std::min(lines, static_cast<double>(ScoreSystem::maximumLines)));
}

double secondsPerQuarter(const Score& score)
{
    const double q = score.tempo.secondsPerQuarter();
    // Zero stands for a tempo that gives no usable quarter length.
    return std::isfinite(q) && q > 0 ? q : 0;
}

std::vector<double> systemBars(const ScoreSystem& system, double baseMeasure, double end)
{
    if (system.varying) {
        return system.varying->line.bars;
    }
    // A measure longer than the content has no bar inside it, and one of zero length would give no
    // steps to follow.
    if (baseMeasure > 0 && baseMeasure <= end + barTolerance) {
        return stepTimes(end + barTolerance, baseMeasure);
    }
    return {};
}

void addSpacing(ScoreSystem& system, const Score& score, const KeySignature& key)
{
    // A last note may ring past the system's duration, and the spacing has to cover it.
    const double end = std::max(system.duration, system.lastNoteEnd());
    const std::vector<double> bars = systemBars(system, score.tempo.secondsPerMeasure(), end);
    std::vector<double> events;
    for (const TranscribedNote& note : system.notes) {
        events.push_back(note.onset());
    }
    for (const TranscribedNote& note : system.incoming) {
        events.push_back(note.onset());
    }
    events.insert(events.end(), bars.begin(), bars.end());
    if (DrumVisibility::drumsAreVisible()) {
        for (const GrooveHit& hit : system.drums) {
            events.push_back(hit.onset);
        }
    }
    // The extra room depends on the accidentals drawn, so the notes are transposed first and the
    // system's spellings must already be filled in.
    const auto extra = EngravingSpacing::extraRoom(transposeNotes(system.notes, system.transposition), bars,
                                                   key, system.spellings, StaffMetrics::standard());
    system.spacing = EngravingSpacing::build(events, extra, end, secondsPerQuarter(score));
}

/// The changes of `map` at measures lower < m <= upper.
std::pair<std::vector<SignatureChange>::const_iterator, std::vector<SignatureChange>::const_iterator>
changesWithin(const MeasureMap& map, std::int64_t lower, std::int64_t upper)
{
    const auto& changes = map.changes();
    const auto after = [](std::int64_t m, const SignatureChange& c) { return m < c.measure; };
    // Each search finds the first change after its limit, which leaves out a change at lower and
    // takes in one at upper. With changes at 3, 5 and 9, the limits 3 and 8 give only the one at
    // 5. The maximum below keeps a reversed range empty.
    const auto first = std::upper_bound(changes.begin(), changes.end(), lower, after);
    return {first, std::upper_bound(first, changes.end(), std::max(lower, upper), after)};
}

} // namespace

// The indexes hold positions in the score's note and drum lists, so those lists must not change
// while the cutter is in use. The given spellings are kept by pointer and must outlive it too.
SystemCutter::SystemCutter(const Score& score, const ScoreSystem::Spellings* spellings)
    : score_(score), map_(score.measureMap()),
      notes_(OnsetIndex::of(score.notes, [](const TranscribedNote& n) { return n.onset(); })),
      drums_(OnsetIndex::of(score.drums, [](const GrooveHit& h) { return h.onset; })),
      latestEnd_(score.endTime()), given_(spellings)
{
}

std::vector<TranscribedNote> SystemCutter::notesBetween(double start, double end) const
{
    std::vector<TranscribedNote> result;
    // Both ends move back by the same tolerance, so a note a rounding error before a line's start
    // belongs to that line and not to the end of the previous one.
    for (const std::size_t i : notes_.between(start - barTolerance, end - barTolerance)) {
        const TranscribedNote& note = score_.notes[i];
        result.push_back(movedTo(note, note.onset() - start));
    }
    return result;
}

/// A system of the measures lower…upper of a score with signature changes, or of equal
/// measures otherwise.
ScoreSystem SystemCutter::cut(MeasureRange group, int id) const
{
    const bool changes = !score_.signatureChanges.empty();
    const double base = score_.tempo.secondsPerMeasure();
    // Measures are numbered from 1. For measures 5 to 8 of 2 seconds each, the start is 8, the end
    // 16 and the duration 8.
    const double start =
        changes ? map_.timeOfMeasure(group.lower) : static_cast<double>(group.lower - 1) * base;
    const double end =
        changes ? map_.timeOfMeasure(group.upper + 1) : static_cast<double>(group.upper) * base;
    ScoreSystem system;
    system.id = id;
    system.start = start;
    system.duration = end - start;
    system.notes = notesBetween(start, end);
    if (changes) {
        ScoreSystem::Varying varying{group, map_.signatureAt(group.lower), {}};
        for (std::int64_t k = group.lower; k <= group.upper; ++k) {
            // Each entry is the closing bar of a measure, counted from the system's start, so the
            // last one falls on the system's end.
            const double bar = map_.timeOfMeasure(k + 1) - start;
            if (bar > barTolerance) {
                varying.line.bars.push_back(bar);
            }
        }
        // A change at the first measure is left out, because the signature stored with the range
        // already includes it.
        const auto [first, last] = changesWithin(map_, group.lower, group.upper);
        for (auto change = first; change != last; ++change) {
            varying.line.changes.push_back({map_.timeOfMeasure(change->measure) - start, change->signature});
        }
        system.varying = std::move(varying);
    }
    return system;
}

std::vector<ScoreSystem> SystemCutter::systems(const std::vector<MeasureRange>& groups)
{
    std::vector<ScoreSystem> systems;
    // Groups beyond the line cap are dropped.
    const std::size_t count = std::min(groups.size(), static_cast<std::size_t>(ScoreSystem::maximumLines));
    systems.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        systems.push_back(cut(groups[i], static_cast<int>(i)));
    }
    return finish(std::move(systems));
}

std::int64_t SystemCutter::varyingLineCount(int perLine) const
{
    const double end = latestEnd_;
    // Steps back slightly from the end, so music that stops exactly on a bar line does not count
    // the empty measure after it. An empty score still has one measure.
    const std::int64_t last = end > 0 ? std::max<std::int64_t>(1, map_.measureAtTime(end - tieTolerance)) : 1;
    // With 9 measures and 4 per line, 2.25 is rounded up to 3 lines. The callers make sure that
    // perLine is positive.
    return boundedCount(std::ceil(static_cast<double>(last) / perLine));
}

std::int64_t SystemCutter::fixedLineCount(int perLine, double measure) const
{
    if (perLine <= 0 || !(measure > 0)) {
        return 0;
    }
    if (!score_.signatureChanges.empty()) {
        return varyingLineCount(perLine);
    }
    // Taking off the tolerance before rounding up keeps a rounding error from adding an empty
    // line: 16 seconds on 8-second lines stay 2 lines even if the quotient comes out a hair above
    // 2.
    return boundedCount(std::ceil(latestEnd_ / (measure * perLine) - barTolerance));
}

std::vector<ScoreSystem> SystemCutter::fixedLines(int perLine, double measure)
{
    if (perLine <= 0 || !(measure > 0)) {
        return {};
    }
    if (!score_.signatureChanges.empty()) {
        return varyingLines(perLine);
    }
    const double line = measure * perLine;
    const std::int64_t count = fixedLineCount(perLine, measure);
    std::vector<ScoreSystem> systems;
    systems.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        ScoreSystem system;
        system.id = static_cast<int>(i);
        // The start is multiplied out instead of summed from line to line, so rounding errors do
        // not build up over a long score.
        system.start = static_cast<double>(i) * line;
        system.duration = line;
        system.notes = notesBetween(system.start, system.start + line);
        systems.push_back(std::move(system));
    }
    return finish(std::move(systems));
}

std::vector<ScoreSystem> SystemCutter::varyingLines(int perLine)
{
    if (perLine <= 0) {
        return {};
    }
    const std::int64_t count = varyingLineCount(perLine);
    std::vector<ScoreSystem> systems;
    systems.reserve(static_cast<std::size_t>(count));
    for (std::int64_t g = 0; g < count; ++g) {
        // Lines are counted from 0 and measures from 1: with 4 per line, the second line covers
        // measures 5 to 8. The last range may reach past the music, so that line keeps its full
        // length.
        const MeasureRange group{g * perLine + 1, g * perLine + perLine};
        systems.push_back(cut(group, static_cast<int>(g)));
    }
    return finish(std::move(systems));
}

void SystemCutter::addDrums(ScoreSystem& system) const
{
    // The same tolerance as for notes, so a hit and a note on the same beat go to the same system.
    const double end = system.start + system.duration - barTolerance;
    for (const std::size_t i : drums_.between(system.start - barTolerance, end)) {
        const GrooveHit& hit = score_.drums[i];
        system.drums.push_back({hit.onset - system.start, hit.piece, hit.accented});
    }
}

void SystemCutter::addTies(std::vector<ScoreSystem>& systems) const
{
    if (systems.empty()) {
        return;
    }
    // Only a note that begins on one of the systems can tie into the next one.
    double lower = systems.front().start - barTolerance;
    double upper = lower;
    for (const ScoreSystem& system : systems) {
        lower = std::min(lower, system.start - barTolerance);
        upper = std::max(upper, system.start + system.duration - barTolerance);
    }
    for (const std::size_t i : notes_.between(lower, upper)) {
        const TranscribedNote& note = score_.notes[i];
        if (note.isRest()) {
            continue;
        }
        const double onset = note.onset();
        const double end = note.endTime();
        // Systems follow each other in time: the last one starting at or before the onset.
        auto first =
            std::upper_bound(systems.begin(), systems.end(), onset,
                             [](double t, const ScoreSystem& s) { return t < s.start - barTolerance; });
        if (first == systems.begin()) {
            continue;
        }
        --first;
        // Skips a note that begins after its candidate has ended, as happens when the chosen
        // measure ranges leave a gap.
        if (!(onset < first->start + first->duration - barTolerance)) {
            continue;
        }
        // Follows the note from line to line until it ends. On 8-second lines, a note from 6 to 20
        // goes out of the first, fills all 8 seconds of the second and goes out again, then takes
        // 4 seconds of the third. The last system has no next one and so gets no outgoing note.
        for (auto s = first; s + 1 != systems.end(); ++s) {
            if (end <= s->start + s->duration + tieTolerance) {
                break;
            }
            const auto next = s + 1;
            s->outgoing.insert(note.id());
            // The piece keeps the note's id, so its spelling can be looked up and a hit on it
            // leads to the right note. It starts at 0 and carries no tuplet.
            next->incoming.push_back(notePiece(
                note, note.id(), 0, std::min(end, next->start + next->duration) - next->start, std::nullopt));
        }
    }
}

const ScoreSystem::Spellings& SystemCutter::spellings()
{
    if (given_ != nullptr) {
        return *given_;
    }
    // Spelling the whole passage is done at most once per cutter, on first need, and not at all
    // when spellings were given.
    if (!spelled_) {
        spelled_ = ScoreSystem::passageSpellings(score_);
    }
    return *spelled_;
}

std::vector<ScoreSystem> SystemCutter::finish(std::vector<ScoreSystem> systems)
{
    // Starts at the second system, so the first keeps its initial showsSignature value.
    for (std::size_t i = 1; i < systems.size(); ++i) {
        ScoreSystem& system = systems[i];
        if (!system.varying) {
            system.showsSignature = false;
            continue;
        }
        const std::int64_t lower = system.varying->measures.lower;
        // The range holds just the system's first measure, so the signature is repeated only where
        // it changes at the start of the line.
        const auto [first, last] = changesWithin(map_, lower - 1, lower);
        system.showsSignature = first != last;
    }
    const int transposition = score_.tuningTransposition();
    for (ScoreSystem& system : systems) {
        system.transposition = transposition;
        addDrums(system);
    }
    // Other scores stop here: their systems carry no spellings, spacing or ties, and none is
    // marked as final.
    if (score_.origin != ScoreContent::Origin::written || systems.empty()) {
        return systems;
    }
    const KeySignature key = score_.displayedKeySignature();
    const ScoreSystem::Spellings& passage = spellings();
    // Each system keeps the spellings of the notes it draws, its own and those tied in.
    const auto keepSpelling = [&](ScoreSystem& system, const TranscribedNote& note) {
        if (const auto entry = passage.find(note.id()); entry != passage.end()) {
            system.spellings.insert(*entry);
        }
    };
    for (ScoreSystem& system : systems) {
        system.writtenScore = true;
        system.spellings.reserve(system.notes.size());
        for (const TranscribedNote& note : system.notes) {
            keepSpelling(system, note);
        }
        // Must follow the loop above, because the spacing reads the spellings collected there.
        addSpacing(system, score_, key);
    }
    systems.back().isFinal = true;
    addTies(systems);
    // A second pass is needed because the tied-in notes exist only after addTies. A spelling that
    // is already present stays as it is.
    for (ScoreSystem& system : systems) {
        for (const TranscribedNote& note : system.incoming) {
            keepSpelling(system, note);
        }
    }
    return systems;
}

} // namespace qv
