#pragma once

#include "BackingWidgets/LayoutContainer.h"

namespace qv {

// One row of columns that always shares out the whole width: each child gets its ideal width
// plus an equal share of the slack, or, when the ideals do not fit, its ideal width scaled
// down by the same factor as every other. It never wraps. [main thread]
class FitColumns : public LayoutContainer {
public:
    // The width of every column for a total width: children with no ideal width split it evenly.
    static std::vector<double> columnWidths(const std::vector<double>& idealWidths, double width,
                                            double spacing);
    static QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width,
                          double spacing);
    static std::vector<QRectF> place(const std::vector<LayoutChild>& children, const QRectF& bounds,
                                     double spacing);

    explicit FitColumns(double spacing, QWidget* parent = nullptr);

protected:
    QSizeF measure(const std::vector<LayoutChild>& children, std::optional<double> width) const override;
    std::vector<QRectF> arrange(const std::vector<LayoutChild>& children,
                                const QRectF& bounds) const override;
    double narrowest(const std::vector<LayoutChild>& children) const override;

private:
    double spacing_;
};

} // namespace qv
