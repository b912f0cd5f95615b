#pragma once

#include "Notation/ScoreView.h"
#include "Notation/SectionBandsLayer.h"
#include "ScoreEditor/CanvasExtras.h"
#include "ScoreEditor/CanvasLineGeometry.h"
#include "ScoreEditor/CanvasLines.h"

#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ScoreEditorController;
class ScorePlayheadClock;

// The editor's engraved lines: staff, tablature or both per system, with the selection
// and the write cursor drawn in. The lines are first laid out once the canvas shows, at
// the width it shows at; a long score laid out from nothing is laid out off the main
// thread, the canvas telling so until its lines come. Clicks and drags go to the canvas
// pointer rules; Delete and Backspace delete, Left and Right step the selection (Space is
// the window's). The quick help follows the pointer over the measure strips and the lines. To
// assistive technologies it is one element with the editor's spoken value and actions. It
// sits in a scroll area and takes its width from it. [main thread]
class ScoreEditorCanvas : public QWidget {
    Q_OBJECT

public:
    // One drawn line of one system, in canvas coordinates.
    struct Band {
        std::size_t line = 0;
        CanvasLineGeometry::Kind kind = CanvasLineGeometry::Kind::staff;
        QRectF rect;
    };

    static constexpr double margin = 12;

    ScoreEditorCanvas(ScoreEditorController& editor, QWidget* parent = nullptr);

    ScoreEditorController& editor() const { return editor_; }
    void setDisplay(TranscriptionDisplay display);
    TranscriptionDisplay display() const { return display_; }
    // Lyric entry fields under the lines, or the lyrics as read-only bands.
    void setLyricsLaneShown(bool shown);
    const std::vector<ScoreView::Line>& lines() const { return laidOut_.lines(); }
    // How many lines the last layout kept from the one before.
    std::size_t keptLines() const { return laidOut_.keptLines(); }
    const std::vector<Band>& bands() const { return bands_; }
    // The measure strips, marks and lyrics around the lines.
    const CanvasExtras& extras() const { return extras_; }
    const SectionBandsLayer& sectionBands() const { return sectionBands_; }
    // Lays every line out again now (a long score: starts laying it out); an edit of the
    // editor lays out only the lines it changes.
    void relayout();
    // Whether the lines of a long score are being laid out off the main thread; `lines` is
    // empty until they come.
    bool isLayingOut() const { return layingOut_; }
    // While the clock plays this editor's score, a playhead moves over its lines.
    void setPlayheadClock(const ScorePlayheadClock* clock);

signals:
    // The lines could not be laid out for want of memory: the canvas shows none, and the
    // score is left as it was.
    void layoutFailed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::optional<std::size_t> bandAt(QPointF point) const;
    // A hidden canvas only forgets its lines: it lays them out when it shows.
    void relayoutWhenShown();
    // The quick-help topic of the part under `point`: a measure strip, a line, or none.
    const char* hoverTopicAt(QPointF point) const;
    void reportHover(const char* topic);
    // Tells assistive technology the editor's spoken value when it changed.
    void tellSpokenValue();
    void layOut();
    void startLayout(double width, double revision, bool drums);
    void decorate();
    void failLayout();
    void drawPlayhead(QPainter& painter, const Band& band, double lineTime) const;

    ScoreEditorController& editor_;
    QPointer<const ScorePlayheadClock> clock_;
    TranscriptionDisplay display_ = TranscriptionDisplay::both;
    ScreenLinesMemo memo_;
    CanvasLines laidOut_;
    std::vector<Band> bands_;
    CanvasExtras extras_{editor_};
    LyricsLaneFields* lane_ = nullptr;
    SectionBandsLayer sectionBands_;
    int laidOutWidth_ = -1;
    std::int64_t laidOutRevision_ = -1;
    // Choosing the strings of a new score starts a fresh draft at revision 0 again.
    std::string laidOutTuning_;
    std::optional<std::size_t> pressBand_;
    QPointF pressPoint_;
    QPointF dragPoint_;
    bool dragging_ = false;
    bool rectangle_ = false;
    bool layingOut_ = false;
    // Counts the layouts begun, so that a layout finished off the main thread after a later
    // one began is dropped.
    std::uint64_t layoutGeneration_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    const char* hoverTopic_ = nullptr;
    QString spokenValue_;
};

} // namespace qv
