// The reader window on a 200-measure score: from opening the window to its first painted
// page ("Open"; target under 100 ms), and one step of scrolling the page with its repaint
// ("Scroll"; target under 16 ms a frame).
#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "Notation/ScoreView.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/ScoreLibrary.h"

#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

// A library holding the 200-measure score, in a folder of its own.
struct ReaderBenchLibrary {
    ReaderBenchLibrary() : library(std::filesystem::path(folder.path().toStdString()) / "Partitions")
    {
        library.save(score);
    }
    QTemporaryDir folder;
    ScoreLibrary library;
    Score score = bench::twoHundredMeasures();
};

ScoreReaderWindow* openReader(ReaderBenchLibrary& shelf)
{
    auto* window =
        new ScoreReaderWindow(shelf.library, shelf.score.id(), [](const Score& s, QWidget* parent) {
            auto* view = new ScoreView(parent);
            view->setScore(s);
            return view;
        });
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(1240, 760);
    return window;
}

void BM_ReaderOpen(benchmark::State& state)
{
    bench::ensureApplication();
    ReaderBenchLibrary shelf;
    for (auto _ : state) {
        std::unique_ptr<ScoreReaderWindow> window(openReader(shelf));
        // Grabbing lays the window out and paints it, as its first show does.
        benchmark::DoNotOptimize(window->grab());
    }
    state.SetLabel("200 measures, first page");
}
BENCHMARK(BM_ReaderOpen)->Unit(benchmark::kMillisecond);

void BM_ReaderScroll(benchmark::State& state)
{
    bench::ensureApplication();
    ReaderBenchLibrary shelf;
    std::unique_ptr<ScoreReaderWindow> window(openReader(shelf));
    window->grab();
    auto* page = qobject_cast<ScoreView*>(window->notation());
    QScrollBar* bar = page->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 40) % std::max(1, bar->maximum()));
        benchmark::DoNotOptimize(page->viewport()->grab());
    }
    state.SetLabel("one 40-point step");
}
BENCHMARK(BM_ReaderScroll)->Unit(benchmark::kMillisecond);

} // namespace
