#include "ScoreEditor/CanvasLines.h"

#include "Notation/LinePlanner.h"

#include "QuorvalenModels/Score/Score.h"

#include <tuple>

namespace qv {

namespace {

// A field added to notes or systems must be compared here too: the sizes tell when one was.
static_assert(sizeof(TranscribedNote::Fields) == 216, "compare the new field of TranscribedNote in sameNote");
static_assert(sizeof(ScoreSystem) == 384, "compare the new field of ScoreSystem in sameSystem");

bool sameNote(const TranscribedNote& a, const TranscribedNote& b)
{
    const TranscribedNote::Fields& x = a.fields();
    const TranscribedNote::Fields& y = b.fields();
    return std::tie(x.id, x.midiNote, x.cents, x.onset, x.duration, x.velocity, x.confidence, x.isMuted,
                    x.position, x.tuplet, x.isRest, x.articulation, x.link, x.techniques, x.dynamic, x.bend,
                    x.grace)
           == std::tie(y.id, y.midiNote, y.cents, y.onset, y.duration, y.velocity, y.confidence, y.isMuted,
                       y.position, y.tuplet, y.isRest, y.articulation, y.link, y.techniques, y.dynamic,
                       y.bend, y.grace);
}

bool sameNotes(const std::vector<TranscribedNote>& a, const std::vector<TranscribedNote>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameNote);
}

} // namespace

bool CanvasLines::sameSystem(const ScoreSystem& a, const ScoreSystem& b)
{
    return a.start == b.start && a.duration == b.duration && a.varying == b.varying
           && a.outgoing == b.outgoing && a.isFinal == b.isFinal && a.showsSignature == b.showsSignature
           && a.writtenScore == b.writtenScore && a.spacing == b.spacing && a.spellings == b.spellings
           && a.transposition == b.transposition && a.drums == b.drums && sameNotes(a.notes, b.notes)
           && sameNotes(a.incoming, b.incoming);
}

CanvasLines::Surroundings CanvasLines::surroundingsOf(const Score& score, double width, bool drums,
                                                      TranscriptionDisplay display)
{
    return {score.tuningID,
            score.tempo,
            score.signatureChanges,
            score.displayedKeySignature(),
            score.marks,
            score.grid,
            width,
            drums,
            display};
}

void CanvasLines::clear()
{
    surroundings_.reset();
    systems_.clear();
    lines_.clear();
}

void CanvasLines::layOut(const Score& score, double width, double revision, bool drums,
                         TranscriptionDisplay display, ScreenLinesMemo* memo)
{
    std::vector<ScoreSystem> systems = LinePlanner::systems(score, width, revision, drums, memo);
    Surroundings surroundings = surroundingsOf(score, width, drums, display);
    const bool sameSurroundings = surroundings_ == surroundings;
    std::optional<std::pair<StaffRenderer, TabRenderer>> bases;
    std::vector<ScoreView::Line> lines;
    lines.reserve(systems.size());
    kept_ = 0;
    // Both lists run forward in time: the old line that starts where a new one does, if any.
    std::size_t old = 0;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const ScoreSystem& system = systems[i];
        while (old < systems_.size() && systems_[old].start < system.start)
            ++old;
        const bool last = i + 1 == systems.size();
        if (sameSurroundings && old < systems_.size() && (old + 1 == systems_.size()) == last
            && sameSystem(systems_[old], system)) {
            lines.push_back(std::move(lines_[old]));
            ++kept_;
            continue;
        }
        if (!bases) {
            // Each line takes its notes from its system: without the score's own in the
            // bases, each line's copy of them stays small.
            bases.emplace(ScoreView::staffBase(score), ScoreView::tabBase(score));
            bases->first.notes.clear();
            bases->second.notes.clear();
        }
        ScoreView::Line line = ScoreView::linesFor(score, {system}, bases->first, bases->second).front();
        LinePlanner::justifyLine(line, width, last);
        ScoreView::showIn(line, display);
        lines.push_back(std::move(line));
    }
    systems_ = std::move(systems);
    lines_ = std::move(lines);
    surroundings_ = std::move(surroundings);
}

} // namespace qv
