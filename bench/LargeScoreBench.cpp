// A long score of 10,000 measures and 60,000 notes (the bass line of the other layout
// benchmarks, repeated): its screen lines laid out as the reader lays them out ("Layout":
// planning, systems, renderers, justification), the reader window from its opening to its
// first painted page ("ReaderFirstPage"), and a library card's thumbnail ("Thumbnail").
//
//   cmake --build build/release --target quorvalen_score_layout_bench
//   build/release/bench/quorvalen_score_layout_bench --benchmark_filter=LargeScore
//   valgrind --tool=callgrind build/release/bench/quorvalen_score_layout_bench \
//       --benchmark_filter=LargeScoreLayout --benchmark_min_time=1x
#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "Notation/LinePlanner.h"
#include "Notation/ScoreView.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/ScoreLibrary.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

constexpr int longScoreMeasures = 10000;
// The reader's line width in a window 1240 points wide.
constexpr double readerWidth = 1168;

const Score& longScore()
{
    static const Score score = bench::bassLineMeasures(longScoreMeasures);
    return score;
}

std::string scoreLabel(const Score& score)
{
    return std::to_string(longScoreMeasures) + " measures, " + std::to_string(score.notes.size()) + " notes";
}

void BM_LargeScoreLayout(benchmark::State& state)
{
    const Score& score = longScore();
    std::size_t count = 0;
    for (auto _ : state) {
        ScreenLinesMemo memo;
        auto lines = ScoreView::linesFor(score, LinePlanner::systems(score, readerWidth, 0, true, &memo));
        LinePlanner::justify(lines, readerWidth);
        count = lines.size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(scoreLabel(score) + ", " + std::to_string(count) + " lines");
}
BENCHMARK(BM_LargeScoreLayout)->Unit(benchmark::kMillisecond);

void BM_LargeScoreThumbnail(benchmark::State& state)
{
    bench::ensureApplication();
    const Score& score = longScore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scoreThumbnail(score, TranscriptionDisplay::both, true, 180));
    }
    state.SetLabel(scoreLabel(score));
}
BENCHMARK(BM_LargeScoreThumbnail)->Unit(benchmark::kMillisecond);

void BM_LargeScoreReaderFirstPage(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir folder;
    ScoreLibrary library(std::filesystem::path(folder.path().toStdString()) / "Partitions");
    library.save(longScore());
    for (auto _ : state) {
        auto window = std::make_unique<ScoreReaderWindow>(library, longScore().id(),
                                                          [](const Score& s, QWidget* parent) {
                                                              auto* view = new ScoreView(parent);
                                                              view->setScore(s);
                                                              return view;
                                                          });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1240, 760);
        // Grabbing lays the window out and paints it, as its first show does.
        benchmark::DoNotOptimize(window->grab());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreReaderFirstPage)->Unit(benchmark::kMillisecond);

} // namespace
