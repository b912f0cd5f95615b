#pragma once

#include "ScoreEditor/ScoreEditorView.h"

#include <QWidget>

class QPainter;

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
    // The band under the strings that holds the fret numbers.
    static constexpr double fretNumberBand = 14;

    // Frets with one position dot, and with two.
    static bool hasSingleDot(int fret);
    static bool hasDoubleDot(int fret);
    // The line width of the string drawn in a row, from the top (highest) string down.
    static double stringThickness(std::int64_t row);

    explicit FretboardEntry(ScoreEditorView& editor, QWidget* parent = nullptr);

    ScoreEditorView& editor() const { return editor_; }

    // The fret width that fits the neck into `available` points: (available − gutter) / 24
    // within 26…44, and 44 when nothing is available yet.
    static double fretWidthFor(double available);
    double fretWidth() const { return fretWidth_; }
    // The string nearest a point (none farther than one string spacing) and the fret under
    // it: 0 in the open-string column, none right of the neck.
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

    // Assistive technologies walk the entry string fret by fret: the fret they stand on
    // (0, the open string, to the last fret), what it is, and a tap there.
    std::int64_t spokenFret() const { return spokenFret_; }
    void stepSpokenFret(int direction);
    QString spokenValue() const;
    void tapSpoken();
    // Towards the higher (-1) or lower (+1) strings.
    void moveEntryString(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::int64_t stringCount() const;
    void paintNeck(QPainter& painter, double top, double bottom) const;
    void paintScale(QPainter& painter) const;
    void paintOpenStrings(QPainter& painter) const;
    void paintMark(QPainter& painter) const;

    ScoreEditorView& editor_;
    double fretWidth_ = 44;
    std::int64_t spokenFret_ = 0;
};

} // namespace qv
