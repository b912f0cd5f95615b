#pragma once

#include "Notation/ScoreView.h"
#include "ScoreEditor/LyricsLaneFields.h"
#include "ScorePanels/LyricsBand.h"
#include "ScorePanels/MarksBand.h"
#include "ScorePanels/MeasureStripCells.h"

#include <QRectF>

#include <optional>
#include <vector>

class QMouseEvent;
class QPainter;
class QWidget;

namespace qv {

class ScoreEditorController;

// What the editor canvas draws around each engraved line besides the notation: the strip
// of measure cells and the band of navigation marks above it, the lyrics under it, and
// the free lyric lines after the last line. Clicks on a cell pick measures; a secondary
// click offers the time signatures from that measure on. [main thread]
class CanvasExtras {
public:
    struct Line {
        std::vector<MeasureStripCell> cells;
        QRectF strip;
        std::optional<MarksBand> marks;
        QPointF marksOrigin;
        std::optional<LyricsBand> lyrics;
        QPointF lyricsOrigin;
    };

    static constexpr double laneRowHeight = 22;
    static constexpr double laneRowSpacing = 2;

    explicit CanvasExtras(ScoreEditorController& editor) : editor_(editor) {}

    // With inline lyric fields, each line gets two rows of fields under it (and a band for
    // the lines beyond the second of a measure) instead of the read-only band.
    void setLane(LyricsLaneFields* lane) { lane_ = lane; }
    LyricsLaneFields* lane() const { return lane_; }

    // Lays the extras out line by line while the canvas stacks its lines from `y` down;
    // each returns the y below what it placed. The systems and the lines given are read
    // until the next `begin`, so they must stay in place until then.
    void begin(const std::vector<ScoreSystem>& systems);
    double placeAbove(std::size_t line, const ScoreView::Line& drawn, double left, double y);
    double placeBelow(std::size_t line, double y);
    double placeTrailing(double left, double y, double width);

    const std::vector<Line>& lines() const { return lines_; }
    // The free lyric lines after the last line and where their block lies; none when empty.
    const std::vector<LyricLine>& trailing() const { return trailing_; }
    QRectF trailingFrame() const;
    // Paints the extras of the lines that reach into `exposed`.
    void paint(QPainter& painter, const QRectF& exposed) const;
    // The help text under a point of the canvas: a mark of a band, or a measure cell.
    std::optional<QString> toolTipAt(QPointF point) const;
    // True when the press was on a measure cell and was handled.
    bool mousePress(QMouseEvent& event, QWidget& canvas);

private:
    double xOf(std::size_t line, std::int64_t measure) const;
    std::size_t systemCount() const { return systems_ != nullptr ? systems_->size() : 0; }
    double placeLane(std::size_t line, double y);

    ScoreEditorController& editor_;
    LyricsLaneFields* lane_ = nullptr;
    std::vector<LyricsLaneFields::Placed> lanePlaced_;
    // The canvas's own systems and tablatures: copying them at every layout cost more than
    // the rest of it.
    const std::vector<ScoreSystem>* systems_ = nullptr;
    std::vector<const TabRenderer*> tabs_;
    std::vector<Line> lines_;
    std::vector<LyricLine> trailing_;
    QPointF trailingOrigin_;
    double trailingWidth_ = 0;
};

} // namespace qv
