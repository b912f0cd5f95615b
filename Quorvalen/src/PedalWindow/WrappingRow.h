#pragma once

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace qv {

// Items placed left to right, a new line started when the next item would pass the width, each
// line as tall as its tallest item and items at the top of their line.
struct WrappingRow {
    double spacing = 0;
    double lineSpacing = 0;

    struct Placement {
        std::vector<QRectF> frames;
        QSizeF size;
    };
    // The frames of items of the given sizes within `width`; an item wider than the width has a
    // line of its own. [any thread]
    Placement place(const std::vector<QSizeF>& sizes, double width) const;
};

} // namespace qv
