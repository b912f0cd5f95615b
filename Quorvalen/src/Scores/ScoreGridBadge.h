#pragma once

#include <QWidget>

namespace qv {

class Score;

// How many chords a score's chord grid holds: the chord chart symbol and the count, in the
// accent colour, at its own size; nothing, and no room, for a score without chords. Its help
// text says the count in words; the card or row it stands in reads it with its other texts.
// [main thread]
class ScoreGridBadge : public QWidget {
    Q_OBJECT

public:
    explicit ScoreGridBadge(const Score& score, QWidget* parent = nullptr);

    // The badge drawn into `box` (left-aligned, vertically centred), as the list's rows draw it.
    static void paint(QPainter& painter, const QRectF& box, int count, const QWidget* widget);
    static QSize sizeFor(int count);
    // "partitions.grid.count" for `count` chords; empty for none.
    static QString spokenText(int count);

    QSize sizeHint() const override { return sizeFor(count_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
};

} // namespace qv
