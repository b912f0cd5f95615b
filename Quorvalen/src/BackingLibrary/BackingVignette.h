#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenModels/Score/KeySignature.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QPainter;
class QPointF;
class QWidget;

namespace qv {

// A chart in miniature, as a small printed page: the style and key as a header, then the
// first bars in written order, four to a row, each with its section name, bar lines and
// chords. Sizes that follow the page are fractions of its width; fonts, bar lines and
// spacings keep their sizes. [main thread]
struct BackingVignette {
    static constexpr std::size_t maximumBars = 24;
    static constexpr std::size_t barsPerRow = 4;

    struct Bar {
        // The upper-case section name when the bar opens one, else empty.
        QString section;
        // The chords in beat order, or "%" for a bar without any.
        QString chords;
        bool repeatStart = false;
        bool repeatEnd = false;

        bool operator==(const Bar&) const = default;
    };

    double width = 180;
    double height = 198;
    double padding = 10.8;
    // Where the header stops short of the page's trailing edge: the folded corner.
    double headerInset = 25.2;
    double cellWidth = 39.6;
    std::vector<Bar> bars{};
    // The chart goes on past the bars shown.
    bool cut = false;

    std::size_t rowCount() const { return (bars.size() + barsPerRow - 1) / barsPerRow; }

    static BackingVignette make(const ChordChart& chart, double width);
    // Draws the page with its top left corner at `origin`; the folded corner takes the
    // appearance of `host`.
    void paint(QPainter& painter, const QPointF& origin, const std::string& style, const KeySignature& key,
               const QWidget* host = nullptr) const;
};

} // namespace qv
