#pragma once

#include "ScoreEditor/ScoreEditorController.h"

#include <QSizeF>
#include <QWidget>

class QLabel;
class QPainter;

#include <optional>
#include <utility>
#include <vector>

namespace qv {

class BrandChoice;

// A bass neck for entering notes: open strings in the gutter, the frets to the right; a
// click on a string and fret hands the position to the editor. The entry string and the
// single selected note's place are marked. It shows all 24 frets where they fit at the
// narrowest fret width, otherwise a window of 12 frets that a range button moves between
// 1–12 and 13–24. Its header row says what a tap does, with the range button and the
// caption, and holds an accessory at its trailing end. In a floating panel it keeps a fixed
// fret width and zooms with the panel. [main thread]
class FretboardEntry : public QWidget {
    Q_OBJECT

public:
    static constexpr int maxFret = ScoreEditorController::neckFrets;
    static constexpr double stringSpacing = 34;
    static constexpr double gutter = 46;
    static constexpr double captionHeight = 22;
    // Between the header row and the neck.
    static constexpr double headerGap = 6;
    // The band under the strings that holds the fret numbers.
    static constexpr double fretNumberBand = 14;
    // The frets of the narrow window, and the narrowest and widest fret.
    static constexpr int windowFrets = 12;
    static constexpr double narrowestFret = 26;
    static constexpr double widestFret = 44;
    // The fret width in a floating panel, and the room, padding included, that the neck of
    // four strings fills at zoom 1 there.
    static constexpr double floatingFretWidth = 42.75;
    static constexpr QSizeF floatingRoom{1100, 206};
    static constexpr double floatingPadding = 14;
    // The neck's height at zoom 1 for `strings` strings, header row and fret numbers included.
    static double heightFor(std::int64_t strings);

    // Frets with one position dot, and with two.
    static bool hasSingleDot(int fret);
    static bool hasDoubleDot(int fret);
    // The line width of the string drawn in a row, from the top (highest) string down.
    static double stringThickness(std::int64_t row);

    explicit FretboardEntry(ScoreEditorController& editor, QWidget* parent = nullptr);

    ScoreEditorController& editor() const { return editor_; }

    // The fret width that fits `frets` frets into `available` points:
    // (available − gutter) / frets within 26…44, and 44 when nothing is available yet.
    static double fretWidthFor(double available, int frets = maxFret);
    double fretWidth() const { return fretWidth_; }
    double zoom() const { return zoom_; }

    // All frets, or the 12-fret window from `firstFret` (1 or 13) with its range button.
    bool spreadsAllFrets() const { return spreadsAllFrets_; }
    int firstFret() const { return firstFret_; }
    // The first and last fret drawn.
    int firstShownFret() const { return spreadsAllFrets_ ? 1 : firstFret_; }
    int lastShownFret() const;
    // Moves the 12-fret window to the other half of the neck.
    void switchFretRange();
    BrandChoice* rangeButton() const { return range_; }
    // Fits the neck to the room it has: floating, the room of the panel's body, the fixed
    // fret width at the zoom that fits `floatingRoom` into it; otherwise zoom 1 and the frets
    // fitted to the width.
    void fitTo(QSizeF room, bool floating);
    // The view at the trailing end of the header row; the entry keeps it.
    void setAccessory(QWidget* accessory);
    QWidget* accessory() const { return accessory_; }
    // The string nearest a point (none farther than one string spacing) and the fret under
    // it: 0 in the open-string column, none right of the neck.
    std::optional<std::pair<std::int64_t, std::int64_t>> positionAt(QPointF point) const;
    // The centre of a string and fret in the widget, zoom included.
    QPointF centreOf(std::int64_t string, std::int64_t fret) const;
    // The header's caption: the chord under the cursor with its scale, else the single
    // selected note's name; empty when neither.
    QString headerCaption() const;
    // Where the caption stands in the header, in the widget's coordinates (zoom included).
    QRectF captionRect() const;
    // A place of the neck in the scale the editor highlights; `tonic` for its root.
    struct ScaleMark {
        std::int64_t string = 0;
        std::int64_t fret = 0;
        bool tonic = false;
    };
    // Every place of the highlighted scale on the neck, string by string; none without a scale.
    std::vector<ScaleMark> scaleMarks() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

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
    void showEvent(QShowEvent* event) override;

private:
    std::int64_t stringCount() const;
    int shownFretCount() const { return lastShownFret() - firstShownFret() + 1; }
    // A string and fret in unzoomed drawing coordinates.
    QPointF place(std::int64_t string, std::int64_t fret) const;
    void refit();
    void placeRangeButton();
    void placeAccessory();
    // Where the accessory starts in unzoomed coordinates: the room the header's texts have.
    double headerRoom() const;
    void paintNeck(QPainter& painter, double top, double bottom) const;
    void paintScale(QPainter& painter) const;
    void paintOpenStrings(QPainter& painter) const;
    void paintMark(QPainter& painter) const;

    ScoreEditorController& editor_;
    double fretWidth_ = widestFret;
    double zoom_ = 1;
    bool spreadsAllFrets_ = true;
    int firstFret_ = 1;
    BrandChoice* range_ = nullptr;
    QLabel* rangeText_ = nullptr;
    QWidget* accessory_ = nullptr;
    std::int64_t spokenFret_ = 0;
    std::int64_t laidOutStrings_ = stringCount();
};

} // namespace qv
