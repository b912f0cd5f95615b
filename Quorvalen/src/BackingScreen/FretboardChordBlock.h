#pragma once

#include "BackingScreen/FretboardNow.h"

#include <QRectF>
#include <QWidget>

namespace qv {

// The head of the playing fretboard: the chord sounding with its scale, the beat dots of
// the bar (the count-in in the accent colour) and the next chord with its scale, each told to
// a screen reader on its own. [main thread]
class FretboardChordBlock : public QWidget {
    Q_OBJECT

public:
    explicit FretboardChordBlock(QWidget* parent = nullptr);

    const FretboardNow& now() const { return now_; }
    void setNow(const FretboardNow& now);

    // Where the beat dots start, in the block's coordinates.
    static constexpr double dotsX = 150 + 16;
    static constexpr double nextX = dotsX + 130 + 16;
    // The dots' row is centred on this line, level with the middle of the chord.
    static constexpr double dotsCentreY = 32;

    QSize sizeHint() const override { return {static_cast<int>(nextX) + 210, 64}; }

    // Dot `index` of the row, centred on the block's dot line.
    static QRectF dotRect(const BeatDots& dots, int index);
    // The count-in caption: from the row's top-leading corner, the dots' diameter and 6 points
    // further down, so that it stands clear under the dots.
    static QRectF countInRect(const BeatDots& dots);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintColumn(QPainter& painter, double x, double width, const QString& chord, const QString& scale,
                     bool isNext) const;
    void paintDots(QPainter& painter) const;

    FretboardNow now_{};
};

} // namespace qv
