// Laying out and drawing a 200-measure written score, as the reader window and the PDF
// export do: cutting the score into systems with their spacing maps and renderers
// ("Layout"), then drawing every system's staff and tablature into an image ("Draw").
// Targets: layout under 10 ms, drawing under 30 ms.
#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "Notation/LinePlanner.h"
#include "Notation/ScoreView.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenModels/Score/Score.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

std::vector<ScoreView::Line> layOut(const Score& score)
{
    ScreenLinesMemo memo;
    auto lines = ScoreView::linesFor(score, LinePlanner::systems(score, 1200, 0, true, &memo));
    return lines;
}

void BM_EngravingLayout(benchmark::State& state)
{
    const Score score = bench::twoHundredMeasures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layOut(score));
    }
    state.SetLabel("200 measures");
}
BENCHMARK(BM_EngravingLayout)->Unit(benchmark::kMillisecond);

void BM_EngravingDraw(benchmark::State& state)
{
    bench::ensureApplication();
    const Score score = bench::twoHundredMeasures();
    const auto lines = layOut(score);
    double height = 0;
    double width = 0;
    for (const auto& line : lines) {
        height += StaffDrawing::size(line.staff).height() + TabDrawing::size(line.tab).height();
        width = std::max(width, StaffDrawing::size(line.staff).width());
    }
    QImage image(static_cast<int>(width) + 1, static_cast<int>(height) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Clearing the 15-megapixel canvas is the harness's work, not the score's (the
        // reader window draws a few systems into its own backing store): it is not timed.
        state.PauseTiming();
        image.fill(Qt::white);
        state.ResumeTiming();
        QPainter painter(&image);
        for (const auto& line : lines) {
            StaffDrawing::draw(painter, line.staff, EngravingInk::print());
            painter.translate(0, StaffDrawing::size(line.staff).height());
            TabDrawing::draw(painter, line.tab, EngravingInk::print());
            painter.translate(0, TabDrawing::size(line.tab).height());
        }
    }
    state.SetLabel(std::to_string(lines.size()) + " systems, staff and tab");
}
BENCHMARK(BM_EngravingDraw)->Unit(benchmark::kMillisecond);

} // namespace
