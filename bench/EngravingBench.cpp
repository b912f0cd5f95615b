// Laying out and drawing a 200-measure written score, as the reader window and the PDF
// export do: cutting the score into systems with their spacing maps and renderers
// ("Layout"), then drawing every system's staff and tablature into an image ("Draw").
// Targets: layout under 10 ms, drawing under 30 ms.
#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "Notation/ScoreLinePlan.h"
#include "Notation/ScoreView.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenModels/Score/Score.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

/// Eighths and quarters over 200 measures of 4/4 at 120 per minute, with accidentals,
/// rests and a few techniques, like a transcribed bass line.
Score twoHundredMeasures()
{
    std::vector<TranscribedNote> notes;
    for (int m = 0; m < 200; ++m) {
        const double start = m * 2.0;
        for (int i = 0; i < 6; ++i) {
            TranscribedNote::Fields f = bench::bassLineNote(m, i);
            f.confidence = 1;
            if (m % 8 == 3 && i < 3) {
                f.techniques = PlayingTechniques::palmMute;
            }
            notes.emplace_back(std::move(f));
        }
        if (m % 16 == 15) {
            notes.pop_back();
            notes.push_back(TranscribedNote::rest(start + 1.5, 0.5));
        }
    }
    ScoreContent content;
    content.title = "Bench";
    content.tempo = Tempo(120);
    content.notes = std::move(notes);
    return Score(Uuid::random(), std::move(content));
}

std::vector<ScoreView::Line> layOut(const Score& score)
{
    ScoreLinePlan::Settings settings;
    settings.width = 1200;
    return ScoreView::linesFor(score, ScoreLinePlan::systems(score, settings));
}

void BM_EngravingLayout(benchmark::State& state)
{
    const Score score = twoHundredMeasures();
    for (auto _ : state) {
        benchmark::DoNotOptimize(layOut(score));
    }
    state.SetLabel("200 measures");
}
BENCHMARK(BM_EngravingLayout)->Unit(benchmark::kMillisecond);

void BM_EngravingDraw(benchmark::State& state)
{
    bench::ensureApplication();
    const Score score = twoHundredMeasures();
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
