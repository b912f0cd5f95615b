#pragma once

#include "Notation/ScoreView.h"

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include <optional>
#include <vector>

namespace qv {

class Score;

// The engraved lines of the editor canvas. Each layout keeps the renderers of every line
// whose system (notes, ties, spacing, spellings, drums) and surroundings (tuning, tempo,
// key, metre changes, marks, chords, width, drum visibility, display, being the last line) are the
// same as in the previous layout, and sets up only the others: an edit lays out the lines
// it touches and those after it whose breaks move. The result is the full layout's.
// [main thread]
class CanvasLines {
public:
    // Lays `score` out at `width` for `display`, through `memo` when there is one (the
    // editor window's screen lines) and in fixed lines otherwise.
    void layOut(const Score& score, double width, double revision, bool drums, TranscriptionDisplay display,
                ScreenLinesMemo* memo);
    // Forgets the lines, so that the next layout sets every line up.
    void clear();

    const std::vector<ScoreSystem>& systems() const { return systems_; }
    std::vector<ScoreView::Line>& lines() { return lines_; }
    const std::vector<ScoreView::Line>& lines() const { return lines_; }
    // How many lines the last layout took over from the one before.
    std::size_t keptLines() const { return kept_; }

    // Same notes, ties, spacing and everything else a line is drawn from; the ids, which
    // only count the lines, may differ.
    static bool sameSystem(const ScoreSystem& a, const ScoreSystem& b);

private:
    // What every line reads of the score besides its own system.
    struct Surroundings {
        std::string tuningID;
        Tempo tempo;
        std::vector<SignatureChange> signatureChanges;
        KeySignature key;
        ScoreMarks marks;
        HarmonicGrid grid;
        double width = 0;
        bool drums = true;
        TranscriptionDisplay display = TranscriptionDisplay::both;
        friend bool operator==(const Surroundings&, const Surroundings&) = default;
    };
    static Surroundings surroundingsOf(const Score& score, double width, bool drums,
                                       TranscriptionDisplay display);

    std::optional<Surroundings> surroundings_;
    std::vector<ScoreSystem> systems_;
    std::vector<ScoreView::Line> lines_;
    std::size_t kept_ = 0;
};

} // namespace qv
