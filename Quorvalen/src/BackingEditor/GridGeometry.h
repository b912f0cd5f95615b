#pragma once

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

// Where the grid editor draws the bars of the section it shows: four equal cells a row,
// 6 pt between rows, then the tile that adds a bar to the section. Bars are named by their
// index in the chart. [main thread]
struct GridGeometry {
    static constexpr int barsPerRow = 4;
    static constexpr double cellHeight = 52;
    static constexpr double rowGap = 6;

    struct Place {
        std::int64_t bar = 0;
        std::int64_t beat = 0;
        bool operator==(const Place&) const = default;
    };

    // `pulses` holds the beat count of each bar shown, from bar `first` on.
    GridGeometry(double width, std::int64_t first, std::vector<std::int64_t> pulses);

    std::int64_t first() const { return first_; }
    std::int64_t end() const { return first_ + static_cast<std::int64_t>(pulses_.size()); }
    double barWidth() const { return barWidth_; }
    double height() const;
    // The bar's cell; an empty rectangle for a bar not shown.
    QRectF barRect(std::int64_t bar) const;
    QRectF slotRect(std::int64_t bar, std::int64_t beat) const;
    QRectF addTileRect() const;
    // The bar under a point, and its beat when over a slot.
    std::optional<std::int64_t> barAt(QPointF point) const;
    std::optional<Place> placeAt(QPointF point) const;

private:
    QRectF cellRect(std::int64_t position) const;

    double barWidth_;
    std::int64_t first_;
    std::vector<std::int64_t> pulses_;
};

} // namespace qv
