#pragma once

#include "Notation/ScoreView.h"
#include "ScorePanels/LyricsBand.h"
#include "ScorePanels/MarksBand.h"

#include <optional>
#include <vector>

namespace qv {

// What the reader draws around its lines, as the editor does: the band of the score's
// navigation marks over a line (rehearsal labels, signs, texts and ending brackets), the
// lyric lines tied to the line's measures under it, and the free lyric lines and those
// tied past the last measure in a block after the last line. [main thread]
class ReaderLineBands : public ScoreView::Decor {
public:
    // Between a band and the notation it belongs to.
    static constexpr double gap = 6;

    struct Line {
        std::optional<MarksBand> marks;
        std::optional<LyricsBand> lyrics;
    };

    void layOut(const Score& score, const std::vector<ScoreSystem>& systems,
                const std::vector<ScoreView::Line>& lines, bool whole) override;
    double heightAbove(std::size_t line) const override;
    double heightBelow(std::size_t line) const override;
    double trailingHeight(double width) const override;
    void paintAbove(QPainter& painter, std::size_t line) const override;
    void paintBelow(QPainter& painter, std::size_t line) const override;
    void paintTrailing(QPainter& painter, double width) const override;
    std::optional<QString> helpAbove(std::size_t line, QPointF point) const override;
    std::vector<Spoken> spokenAbove(std::size_t line) const override;
    std::vector<Spoken> spokenBelow(std::size_t line) const override;
    std::vector<Spoken> spokenTrailing(double width) const override;

    const std::vector<Line>& lines() const { return lines_; }
    const std::vector<LyricLine>& trailing() const { return trailing_; }

private:
    const Line* at(std::size_t line) const { return line < lines_.size() ? &lines_[line] : nullptr; }

    std::vector<Line> lines_;
    std::vector<LyricLine> trailing_;
};

} // namespace qv
