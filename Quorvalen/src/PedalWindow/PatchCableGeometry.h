#pragma once

#include <QPainterPath>
#include <QRectF>

#include <vector>

namespace qv {

// The sizes of a board cable at a scale, each with a floor so that small boards keep visible
// cables.
struct CableMetrics {
    double plugWidth = 7;
    double plugHeight = 8;
    double cordWidth = 5;
    double highlightWidth = 1.4;
    // How far below a stage's top edge its jacks sit.
    double jackDepth = 46;

    static CableMetrics at(double scale);
};

// One cable between two consecutive stages: the cord and the plugs at its two ends.
struct PatchCable {
    QPainterPath cord;
    QRectF firstPlug;
    QRectF secondPlug;
};

// The cables joining consecutive stage frames in order: hanging between stages of one row, or
// running under the first stage's row to the next row when the chain wraps. Stages whose tops
// differ by at most one point share a row. [any thread]
std::vector<PatchCable> patchCables(const std::vector<QRectF>& stages, double scale);

} // namespace qv
