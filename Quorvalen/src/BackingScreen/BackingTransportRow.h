#pragma once

#include "Shell/Views/WrappingRow.h"

namespace qv {

// The wrapping row of the backing screens' control strips: children at their ideal sizes,
// side by side and wrapped like words, with the last child held against the right edge as
// long as everything fits on one line; once the row wraps, every line packs from the left.
// [main thread]
class BackingTransportRow : public WrappingRow {
public:
    // Every child's frame inside `bounds`.
    static std::vector<QRectF> place(const std::vector<QSizeF>& sizes, const QRectF& bounds, double spacing,
                                     double lineSpacing);

    using WrappingRow::WrappingRow;

    void setGeometry(const QRect& rect) override;
};

} // namespace qv
