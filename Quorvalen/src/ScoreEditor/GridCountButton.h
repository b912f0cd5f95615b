#pragma once

#include "QuorvalenDesign/AccessibleControl.h"

#include <QAbstractButton>

namespace qv {

// The embedded editor's way to the harmonic grid: the grid symbol at 11 points and the
// number of chords (or a word when there are none) at 10 points, both semibold in the text
// colour, 4 points apart, inset 7 × 3 points, in a choice frame chosen while the grid holds
// chords. Plain: no bezel; the whole frame takes clicks; it keeps its natural size.
// [main thread]
class GridCountButton : public QAbstractButton, public AccessibleControl {
    Q_OBJECT

public:
    explicit GridCountButton(QWidget* parent = nullptr);

    // The count shown, none for an empty grid.
    void setCount(std::size_t chords);
    bool isChosen() const { return chosen_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
    bool accessibleSelected() const override { return chosen_; }
    bool accessiblePressable() const override { return true; }
    void accessiblePress() override { click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool chosen_ = false;
};

} // namespace qv
