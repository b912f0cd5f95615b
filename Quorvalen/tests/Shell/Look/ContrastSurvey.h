#pragma once

#include <QColor>
#include <QString>

#include <vector>

class QWidget;

namespace qv::test {

// One text or mark as the user sees it: the colour it is drawn in over the colour
// under it, and the lowest ratio the design's contrast rule accepts for it.
struct ContrastReading {
    QString what;  // the text, or the kind of mark
    QString where; // the widget that draws it, with its ancestors
    QColor foreground;
    QColor background;
    double ratio = 1;
    double minimum = 1;

    bool isLow() const { return ratio < minimum; }
    QString description() const;
};

// Reads every text and every control mark of `window` as it renders now. Texts are
// taken from the painting itself (their pen over the rendered pixels under them),
// so texts that controls draw themselves are read as well as labels. Marks are the
// enabled controls without text and the boxes of check boxes, read from the
// rendered pixels against the colour around them. Texts of disabled controls are
// exempt, as the contrast rule exempts inactive controls. Only what lies inside
// `within` (the window when null) is read.
std::vector<ContrastReading> surveyContrast(QWidget& window, const QWidget* within = nullptr);

} // namespace qv::test
