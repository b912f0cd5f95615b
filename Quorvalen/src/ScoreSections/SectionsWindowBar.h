#pragma once

#include "ScoreSections/SectionsWidgets.h"
#include "Shell/Views/TokenLabel.h"

#include <QSize>

class QPaintEvent;

namespace qv {

// The score's title in the sections window's top bar: one line in the text colour, cut
// with an ellipsis past 360 points, padded 8 points either side and 5 above and below
// on a rounded tag of the text colour at 0.07. [main thread]
class SectionsTitleTag : public TokenLabel {
    Q_OBJECT

public:
    explicit SectionsTitleTag(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The sections window's undo button: the backward turn arrow at 12 points semibold in the
// text colour, centred in 30 by 26 points on a rounded face of the text colour at 0.08,
// the whole drawn at 0.4 while there is nothing to undo. [main thread]
class SectionsUndoButton : public SectionsButton {
    Q_OBJECT

public:
    explicit SectionsUndoButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace qv
