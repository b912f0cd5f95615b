#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QWidget>

namespace qv {

// How many chords a score's chord grid holds: the chord chart symbol and the count in digits of
// equal width, in the accent colour, at its own size; nothing, and no room, for a score without
// chords. Its help text, and its name for assistive technology, say the count in words.
// [main thread]
class ScoreGridBadge : public QWidget, public AccessibleControl {
    Q_OBJECT

public:
    explicit ScoreGridBadge(int count, QWidget* parent = nullptr);

    int count() const { return count_; }
    void setCount(int count);
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }

    // The badge drawn into `box` (left-aligned, vertically centred), as the list's rows draw it.
    static void paint(QPainter& painter, const QRectF& box, int count, const QWidget* widget);
    static QSize sizeFor(int count);
    // "partitions.grid.count" for `count` chords, in the count's plural form; empty for none.
    static QString spokenText(int count);

    QSize sizeHint() const override { return sizeFor(count_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int count_;
};

} // namespace qv
