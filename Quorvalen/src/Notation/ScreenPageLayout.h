#pragma once

#include "Notation/ScoreView.h"

#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

// The page of a score view worked out from one request, on whatever thread runs it: the
// screen lines, at the standard spacing, the bands over them and the height each takes. A
// long score gives its opening lines first, so that the page shows while the rest is laid
// out. [any thread]
namespace ScreenPageLayout {

struct Request {
    std::shared_ptr<const Score> score;
    double width = 0;
    double revision = 0;
    bool drums = true;
    TranscriptionDisplay display = TranscriptionDisplay::both;
    // The line plan of the page's last layout; the layout leaves its own in it.
    ScreenLinesMemo memo;
    // How many lines the opening of the page holds.
    std::size_t openingLines = 0;
    // Whether the page keeps the system of each line, for what the view lays out around them.
    bool keepsSystems = false;
};

struct Page {
    std::vector<ScoreView::Line> lines;
    std::vector<ScoreView::LineBands> bands;
    // What each line takes down the page, its bands included.
    std::vector<double> heights;
    // The system of each line, when the request keeps them.
    std::vector<ScoreSystem> systems;
};

struct Report {
    // The opening lines, when the page has more; called once at most.
    std::function<void(Page)> opening;
    // Lines set up so far, out of all the page's lines.
    std::function<void(std::size_t done, std::size_t all)> progress;
};

// The whole page; none once `cancelled` holds, which the layout reads between its steps.
std::optional<Page> layOut(Request& request, const Report& report, const std::atomic<bool>& cancelled);

} // namespace ScreenPageLayout

} // namespace qv
