#pragma once

#include "BackingWidgets/LayoutContainer.h"

namespace qv {

// A left-aligned grid of equal tiles, each as wide as the widest child at its narrowest, in
// as many columns as the width holds; the rows follow in order and leftover width stays on
// the right. [main thread]
class TileGrid : public LayoutContainer {
public:
    // The widest of the children's widths when each is offered no width at all.
    static double tileWidth(const std::vector<LayoutChild>& children);
    // How many tiles stand side by side: all of them on an open width or with tiles of no
    // width, else as many as fit; always at least one.
    static std::size_t columns(std::size_t count, std::optional<double> width, double tileWidth,
                               double spacing);
    static QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                          double spacing, double lineSpacing);
    static std::vector<QRectF> place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                     double spacing, double lineSpacing);

    TileGrid(double spacing, double lineSpacing, QWidget* parent = nullptr);

protected:
    QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width) const override;
    std::vector<QRectF> arrange(const std::vector<LayoutChild>& children,
                                const QRectF& bounds) const override;

private:
    double spacing_;
    double lineSpacing_;
};

} // namespace qv
