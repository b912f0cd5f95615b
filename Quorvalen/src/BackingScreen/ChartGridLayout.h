#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Library/BackingPassage.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The chord chart as the track screen's grid shows it: one chip per passage and the bars
// of every passage in passage order, so that a section played twice shows twice; each cell
// knows which played bar it seeks to. [any thread]
struct ChartGridLayout {
    struct Item {
        std::int64_t passage = 0;
        std::int64_t bar = 0;
        // The section label on the passage's first cell only.
        std::optional<std::string> opens{};
        std::optional<std::string> label{};
        // Where a click seeks: the cell's bar in played order, from its passage's start.
        std::optional<std::int64_t> played{};

        bool operator==(const Item&) const = default;
    };

    std::vector<BackingPassage> passages{};
    std::optional<std::int64_t> playingPassage{};
    std::vector<Item> items{};

    // `order` holds the chart bar of every played bar; the playing bar and its played index
    // are absent while nothing plays.
    static ChartGridLayout make(const ChordChart& chart, const std::vector<std::int64_t>& order,
                                std::optional<std::int64_t> playingBar,
                                std::optional<std::int64_t> playingPlayed);

    // 4, 8 or 16 columns by the grid's width.
    static int columns(double width);
};

} // namespace qv
