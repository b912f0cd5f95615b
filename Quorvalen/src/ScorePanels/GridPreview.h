#pragma once

#include "QuorvalenModels/Score/HarmonicGrid.h"

#include "QuorvalenDesign/AccessibleControl.h"

#include <QRectF>
#include <QWidget>

#include <optional>
#include <vector>

namespace qv {

// The measures a chord-grid text gives: one cell per measure from 1 to the last chord,
// numbered, with its chords (the beat after a chord that is not on beat 1) and chords the
// parser does not read in the accent colour. A screen reader reads the cells' texts in order
// as its value. [main thread]
class GridPreview : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    static constexpr double cellWidth = 58;
    static constexpr double cellPadding = 6;

    explicit GridPreview(QWidget* parent = nullptr);
    void setGrid(HarmonicGrid grid);
    std::int64_t cellCount() const;
    // Each cell's column is at least 58 points wide, wider when a chord line needs it, and
    // padded 6 on either side.
    std::vector<double> cellWidths() const;
    // Each cell's frame in the strip: as wide as above, as high as its number and chord lines
    // with 4 above and below. Its bar line runs down its leading edge.
    std::vector<QRectF> cellFrames() const;
    QSize sizeHint() const override;
    // The line boxes of one chord line of a cell: the symbol and, after a chord that is not on
    // beat 1, its beat number, the two centred on each other in their row.
    struct ChordLine {
        QRectF symbol;
        std::optional<QRectF> beat;
    };
    std::vector<ChordLine> chordLines(std::int64_t measure) const;

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    // Each cell's number, then its chords with the beat of each that is not on beat 1.
    QString accessibleValue() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    HarmonicGrid grid_;
};

} // namespace qv
