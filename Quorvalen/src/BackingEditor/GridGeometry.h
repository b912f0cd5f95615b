#pragma once

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// Where the grid editor draws each bar: four bars a row, each bar's beats side by side
// under a band for its section label and repeat marks. [main thread]
struct GridGeometry {
    static constexpr int barsPerRow = 4;
    static constexpr double margin = 20;
    static constexpr double bandHeight = 18;
    static constexpr double slotHeight = 48;
    static constexpr double rowGap = 10;

    struct Place {
        std::int64_t bar = 0;
        std::int64_t beat = 0;
        bool operator==(const Place&) const = default;
    };

    // `pulses` holds each bar's beat count.
    GridGeometry(double width, std::vector<std::int64_t> pulses);

    double barWidth() const { return barWidth_; }
    double height() const;
    // The bar's whole cell: band and slots.
    QRectF barRect(std::int64_t bar) const;
    QRectF slotRect(std::int64_t bar, std::int64_t beat) const;
    // The bar and beat under a point; none between rows or outside the bars.
    std::optional<Place> placeAt(QPointF point) const;

private:
    double barWidth_;
    std::vector<std::int64_t> pulses_;
};

} // namespace qv
