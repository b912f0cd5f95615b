/*
 * Builds the score as it is played, with repeats written out, and maps times between the written
 * and the played form. Marks or sections give lists of measures, which are joined into runs; each
 * run becomes a segment, and PlayedContent copies its notes and drum hits to their played times.
 * Segments are appended in order of played time, which the time lookups rely on. A score with
 * nothing to unfold stays an identity, with one segment over its whole length.
 */
#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include <algorithm>

namespace qv {

namespace {

// Slack in seconds for rounding errors where stretches meet.
constexpr double boundaryTolerance = 1e-9;

double onsetOf(const TranscribedNote& note)
{
    return note.onset();
}

double onsetOf(const GrooveHit& hit)
{
    return hit.onset;
}

/// Calls `take` for every item whose onset lies in [from, to), in list order. Items sorted
/// by onset (as read scores are) are found by bisection, so unfolding many stretches does
/// not rescan the whole list each time.
template <typename T, typename Take>
void forEachInWindow(const std::vector<T>& items, bool sorted, double from, double to, Take take)
{
    auto it = items.begin();
    if (sorted) {
        // Bisection is valid only for a list in onset order, so an unsorted one is scanned from
        // the start to the end.
        it = std::lower_bound(items.begin(), items.end(), from,
                              [](const T& item, double time) { return onsetOf(item) < time; });
    }
    for (; it != items.end(); ++it) {
        const double onset = onsetOf(*it);
        if (sorted && !(onset < to)) {
            break;
        }
        if (onset >= from && onset < to) {
            take(*it);
        }
    }
}

template <typename T> bool isSortedByOnset(const std::vector<T>& items)
{
    return std::is_sorted(items.begin(), items.end(),
                          [](const T& a, const T& b) { return onsetOf(a) < onsetOf(b); });
}

/// Collects the notes and drum hits of written stretches at their played times.
class PlayedContent {
public:
    // Keeps a reference to the score, which must outlive this object. Whether the lists are sorted
    // is tested once here, not for every stretch.
    explicit PlayedContent(const Score& written)
        : written_(written), notesSorted_(isSortedByOnset(written.notes)),
          drumsSorted_(isSortedByOnset(written.drums))
    {
    }

    void add(double writtenStart, double length, double playedStart)
    {
        // Both ends move down by the tolerance, so neighbouring stretches neither share nor lose
        // an item. For a stretch from 4 to 6 seconds, an onset of 5.9999999995 belongs to the next
        // stretch, where rounding took it from.
        const double from = writtenStart - boundaryTolerance;
        const double to = writtenStart + length - boundaryTolerance;
        forEachInWindow(written_.notes, notesSorted_, from, to, [&](const TranscribedNote& note) {
            TranscribedNote::Fields fields = note.fields();
            // Keeps the distance from the start of the stretch: an onset of 4.5 in a stretch
            // written at 4 and played at 10 becomes 10.5.
            fields.onset = note.onset() - writtenStart + playedStart;
            notes_.emplace_back(std::move(fields));
        });
        forEachInWindow(written_.drums, drumsSorted_, from, to, [&](const GrooveHit& hit) {
            drums_.push_back({hit.onset - writtenStart + playedStart, hit.piece, hit.accented});
        });
    }

    // Moves the collected lists out, hence callable on an rvalue only. Everything but notes and
    // drums is copied from the written score.
    Score played() &&
    {
        Score score = written_;
        score.notes = std::move(notes_);
        score.drums = std::move(drums_);
        return score;
    }

private:
    const Score& written_;
    bool notesSorted_;
    bool drumsSorted_;
    std::vector<TranscribedNote> notes_;
    std::vector<GrooveHit> drums_;
};

// Measures first to last, both included, played without a break.
struct Run {
    std::int64_t first;
    std::int64_t last;
};

// Joins consecutive measures: 1 2 3 2 3 4 gives the runs 1–3 and 2–4. When marks are passed, a
// measure with a rehearsal text also starts a new run, so that each segment carries one label;
// null turns this off.
std::vector<Run> runsOf(const std::vector<std::int64_t>& measures, const ScoreMarks* cutAtRehearsals)
{
    std::vector<Run> runs;
    for (std::int64_t m : measures) {
        const bool rehearsal = cutAtRehearsals && cutAtRehearsals->mark(m).rehearsal;
        if (!runs.empty() && m == runs.back().last + 1 && !rehearsal) {
            runs.back().last = m;
        } else {
            runs.push_back({m, m});
        }
    }
    return runs;
}

// Gives each played measure the signature of the written measure it comes from. For the order 1 2
// 1, played measure 2 takes the signature of written measure 2, and played measure 3 that of
// measure 1.
void unfoldSignatures(Score& played, const Score& written, const std::vector<std::int64_t>& measures)
{
    const MeasureMap map = written.measureMap();
    const TimeSignature opening = map.signatureAt(measures.empty() ? 1 : measures.front());
    std::vector<SignatureChange> changes;
    for (std::size_t p = 1; p < measures.size(); ++p) {
        // The index counts from 0 and measures from 1, hence the added one.
        changes.emplace_back(static_cast<std::int64_t>(p) + 1, map.signatureAt(measures[p]));
    }
    played.tempo.setSignature(opening);
    played.signatureChanges = MeasureMap::normalizeChanges(changes, opening);
}

} // namespace

ScorePlayedOrder::ScorePlayedOrder(Score score, std::vector<PlayedSegment> segments, bool isIdentity)
    : score_(std::move(score)), segments_(std::move(segments)), isIdentity_(isIdentity)
{
}

// Starts as the identity, so each early return below leaves a valid, unchanged order.
ScorePlayedOrder::ScorePlayedOrder(const Score& score) : ScorePlayedOrder(identity(score))
{
    const std::int64_t count = score.measureCount();
    const double length = score.tempo.secondsPerMeasure();
    // Written as a negation so that a length that is not a number is turned away too.
    if (count <= 0 || !(length > 0)) {
        return;
    }
    // Marks take precedence: once a score has any, its sections are ignored for playback, even if
    // the marks hold rehearsal texts alone.
    if (!score.marks.isEmpty()) {
        if (score.marks.hasNavigation()) {
            *this = fromPlayedMeasures(score.marks.playedMeasures(count, measureLimit), length, score);
        }
        return;
    }
    if (score.sections.affectsPlayback()) {
        *this = fromSections(score, length);
    }
}

ScorePlayedOrder ScorePlayedOrder::identity(const Score& score)
{
    return {score, {PlayedSegment{0, 0, score.endTime(), std::nullopt, 1}}, true};
}

// Walks the runs while playedStart adds up their lengths, so the segments follow each other
// without gaps in played time.
ScorePlayedOrder ScorePlayedOrder::fromPlayedMeasures(const std::vector<std::int64_t>& measures,
                                                      double measureLength, const Score& score)
{
    const bool changes = !score.signatureChanges.empty();
    const MeasureMap map = score.measureMap();
    PlayedContent content(score);
    std::vector<PlayedSegment> segments;
    std::map<std::int64_t, std::int64_t> timesPlayed;
    double playedStart = 0;
    for (const Run& run : runsOf(measures, &score.marks)) {
        double start = static_cast<double>(run.first - 1) * measureLength;
        double length = static_cast<double>(run.last - run.first + 1) * measureLength;
        // With signature changes measures differ in length, so the times come from the map.
        // Otherwise arithmetic is enough: measures 3 to 4 at 2 seconds each start at 4 and last 4.
        if (changes) {
            start = map.timeOfMeasure(run.first);
            length = map.timeOfMeasure(run.last + 1) - start;
        }
        // Every measure of the run is counted, but the segment's pass is that of its first
        // measure. In 1 2 3 2 3 4 without rehearsal texts, the second run starts at measure 2 and
        // gets pass 2.
        for (std::int64_t m = run.first; m <= run.last; ++m) {
            ++timesPlayed[m];
        }
        segments.push_back(
            {start, playedStart, length, score.marks.rehearsalInForce(run.first), timesPlayed[run.first]});
        content.add(start, length, playedStart);
        playedStart += length;
    }
    Score played = std::move(content).played();
    // Without changes a single signature holds throughout, and the copied one is already right.
    if (changes) {
        unfoldSignatures(played, score, measures);
    }
    return {std::move(played), std::move(segments), false};
}

// Plays each block as often as its passes say. A block with a label asks the sections which
// measures belong to the pass, while one without plays its whole range.
ScorePlayedOrder ScorePlayedOrder::fromSections(const Score& score, double measureLength)
{
    const std::int64_t count = score.measureCount();
    PlayedContent content(score);
    std::vector<PlayedSegment> segments;
    double playedStart = 0;
    for (const ScoreSections::Block& block : score.sections.blocks(count)) {
        for (std::int64_t pass = 1; pass <= block.passes; ++pass) {
            std::vector<std::int64_t> measures;
            if (block.label) {
                measures = score.sections.measuresPlayed(*block.label, pass, count);
            } else {
                for (std::int64_t m = block.measures.first; m <= block.measures.last; ++m) {
                    measures.push_back(m);
                }
            }
            // A pass that leaves out measures splits into several runs, each a segment of its own
            // with the same label and pass.
            for (const Run& run : runsOf(measures, nullptr)) {
                const double start = static_cast<double>(run.first - 1) * measureLength;
                const double length = static_cast<double>(run.last - run.first + 1) * measureLength;
                segments.push_back({start, playedStart, length, block.label, pass});
                content.add(start, length, playedStart);
                playedStart += length;
            }
        }
    }
    return {std::move(content).played(), std::move(segments), false};
}

// Divides an identity order into labelled passages for which played and written times are equal.
// An order that was unfolded already has its segments and returns them as they are.
std::vector<PlayedSegment> ScorePlayedOrder::passageSegments() const
{
    const Score& score = score_;
    const std::int64_t count = score.measureCount();
    if (!isIdentity_ || count <= 0 || !(score.tempo.secondsPerMeasure() > 0)) {
        return segments_;
    }
    std::vector<ScoreSections::Block> blocks;
    if (!score.marks.isEmpty()) {
        for (std::int64_t m = 1; m <= count; ++m) {
            // Measures before the first rehearsal text form a block without a label. With texts on
            // 1 and 9 in 16 measures, the blocks are 1–8 and 9–16.
            if (blocks.empty() || score.marks.mark(m).rehearsal) {
                blocks.push_back({score.marks.rehearsalInForce(m), {m, m}, 1});
            }
            blocks.back().measures.last = m;
        }
    } else {
        blocks = score.sections.writtenBlocks(count);
    }
    // One block without a label says no more than the single segment already there.
    if (blocks.size() < 2 && (blocks.empty() || !blocks.front().label)) {
        return segments_;
    }
    const MeasureMap map = score.measureMap();
    std::vector<PlayedSegment> segments;
    for (const ScoreSections::Block& block : blocks) {
        const double start = map.timeOfMeasure(block.measures.first);
        const double length = map.timeOfMeasure(block.measures.last + 1) - start;
        segments.push_back({start, start, length, block.label, 1});
    }
    return segments;
}

double ScorePlayedOrder::writtenTime(double playedTime) const
{
    if (isIdentity_ || segments_.empty()) {
        return playedTime;
    }
    // Searching from the end makes the later segment win where two meet.
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
        if (it->playedStart <= playedTime + boundaryTolerance) {
            // The offset is held to the segment's duration. For a segment written at 2, played at
            // 6 and lasting 4, time 7 gives 3, and time 12 past the end gives 6.
            return it->writtenStart + std::min(it->duration, playedTime - it->playedStart);
        }
    }
    return playedTime;
}

std::optional<double> ScorePlayedOrder::firstPlayedTime(double writtenTime) const
{
    if (isIdentity_) {
        return writtenTime;
    }
    // The first match is the earliest time the passage is heard. A written time in measures that
    // are never played matches nothing and gives no value.
    for (const PlayedSegment& s : segments_) {
        if (s.writtenStart - boundaryTolerance <= writtenTime
            && writtenTime < s.writtenStart + s.duration - boundaryTolerance) {
            return writtenTime - s.writtenStart + s.playedStart;
        }
    }
    return std::nullopt;
}

// Uses the same backward search as writtenTime, but also checks the end, so a time outside the
// played score gives no segment instead of the nearest one.
std::optional<PlayedSegment> ScorePlayedOrder::segment(double playedTime) const
{
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
        if (it->playedStart <= playedTime + boundaryTolerance
            && playedTime < it->playedStart + it->duration - boundaryTolerance) {
            return *it;
        }
    }
    return std::nullopt;
}

} // namespace qv
