#pragma once

#include "BackingWidgets/LayoutContainer.h"

namespace qv {

// Rows of equal cells, as many to a row as fit at `minimumWidth` each, then spread evenly over
// the rows so that the last is not left almost empty (six that fit four to a row become two
// rows of three). The cells stretch or shrink to fill the width. [main thread]
class BalancedRows : public LayoutContainer {
public:
    static std::size_t columns(std::size_t count, std::optional<double> width, double minimumWidth,
                               double spacing);
    // The width of one cell: `minimumWidth` on an open width, else the width shared out.
    static double cellWidth(std::size_t columns, std::optional<double> width, double minimumWidth,
                            double spacing);
    static QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                          double minimumWidth, double spacing, double lineSpacing);
    static std::vector<QRectF> place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                     double minimumWidth, double spacing, double lineSpacing);

    BalancedRows(double minimumWidth, double spacing, double lineSpacing, QWidget* parent = nullptr);

protected:
    QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width) const override;
    std::vector<QRectF> arrange(const std::vector<LayoutChild>& children,
                                const QRectF& bounds) const override;

private:
    double minimumWidth_;
    double spacing_;
    double lineSpacing_;
};

} // namespace qv
