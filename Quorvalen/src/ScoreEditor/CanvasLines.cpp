#include "ScoreEditor/CanvasLines.h"

#include "Notation/LinePlanner.h"

#include "QuorvalenModels/Score/Score.h"

#include <limits>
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
    // Both lists run forward in time: the old line that starts where a new one does, if any.
    constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::vector<std::size_t> keptFrom(systems.size(), none);
    std::vector<const ScoreSystem*> changed;
    std::size_t old = 0;
    for (std::size_t i = 0; i < systems.size(); ++i) {
        const ScoreSystem& system = systems[i];
        while (old < systems_.size() && systems_[old].start < system.start)
            ++old;
        if (sameSurroundings && old < systems_.size() && sameSystem(systems_[old], system))
            keptFrom[i] = old;
        else
            changed.push_back(&system);
    }
    // Lines that all change leave nothing to keep: what they were goes before they are made.
    if (changed.size() == systems.size()) {
        lines_ = {};
        systems_ = {};
    }
    // The changed lines are set up together, so that what they share is worked out once.
    std::vector<ScoreView::Line> fresh;
    if (!changed.empty())
        fresh = ScoreView::linesFor(score, changed, ScoreView::staffBase(score), ScoreView::tabBase(score));
    // Editor lines keep the standard spacing, not stretched to the width: the planner has
    // already fitted their measures into it.
    const auto setUp = [&](ScoreView::Line& line) { ScoreView::showIn(line, display); };
    std::vector<ScoreView::Line> lines;
    kept_ = 0;
    if (changed.size() == systems.size()) {
        // Every line is new: they stay where they were made, without a second list beside them.
        lines = std::move(fresh);
        for (std::size_t i = 0; i < lines.size(); ++i)
            setUp(lines[i]);
    } else {
        lines.reserve(systems.size());
        auto next = fresh.begin();
        for (std::size_t i = 0; i < systems.size(); ++i) {
            if (keptFrom[i] != none) {
                lines.push_back(std::move(lines_[keptFrom[i]]));
                ++kept_;
                continue;
            }
            ScoreView::Line line = std::move(*next++);
            setUp(line);
            lines.push_back(std::move(line));
        }
    }
    systems_ = std::move(systems);
    lines_ = std::move(lines);
    surroundings_ = std::move(surroundings);
}

} // namespace qv
