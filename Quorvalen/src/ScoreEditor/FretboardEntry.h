#pragma once

#include "ScoreEditor/ScoreEditorView.h"

#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace qv {

// A bass neck for entering notes: open strings in the gutter, 24 frets to the right; a
// click on a string and fret hands the position to the editor. The entry string and the
// single selected note's place are marked. [main thread]
class FretboardEntry : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxFret = ScoreEditorView::neckFrets;
    static constexpr double stringSpacing = 34;
    static constexpr double gutter = 46;
    static constexpr double captionHeight = 22;

    explicit FretboardEntry(ScoreEditorView& editor, QWidget* parent = nullptr);

    // The fret width that fits the neck into `available` points: (available − gutter) / 24
    // within 26…44, and 44 when nothing is available yet.
    static double fretWidthFor(double available);
    double fretWidth() const { return fretWidth_; }
    // The string and fret under a point of the widget; none outside the neck.
    std::optional<std::pair<std::int64_t, std::int64_t>> positionAt(QPointF point) const;
    // The centre of a string and fret, for tests and for drawing.
    QPointF centreOf(std::int64_t string, std::int64_t fret) const;
    QString caption() const;
    // A place of the neck in the scale the editor highlights; `tonic` for its root.
    struct ScaleMark {
        std::int64_t string = 0;
        std::int64_t fret = 0;
        bool tonic = false;
    };
    // Every place of the highlighted scale on the neck, string by string; none without a scale.
    std::vector<ScaleMark> scaleMarks() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int64_t stringCount() const;

    ScoreEditorView& editor_;
    double fretWidth_ = 44;
};

} // namespace qv
