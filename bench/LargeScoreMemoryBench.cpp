// The memory a long score of whole notes (one a measure) takes where the application shows it:
// the library that reads it and draws its card ("Library"), the reader laid out at its window's
// size ("Reader") and the editor laid out at its own ("Editor"), each from a library on a folder
// that holds the score alone. Each reports the process's resident memory once the score shows
// and its peak meanwhile ("resident", "peak", MiB), and its address space then and at its
// highest ("space", "spacePeak", MiB): an address-space limit stops the process at the latter.
// The highest address space is the process's own since it began, so each case runs alone:
//   cmake --build build/release --target quorvalen_score_memory_bench
//   for c in Library Reader Editor; do for m in 10000 100000; do
//       build/release/bench/quorvalen_score_memory_bench --benchmark_filter="Memory$c/$m/"
//   done; done                                                       (one command)
//
// Notes, 1 January 2027, release build (resident / peak / highest address space, MiB; the
// figures before and after are in the README): the address space went first to OpenBLAS's
// threads, one a processor with a buffer of 128 MiB each, started as the program loaded
// (now opened at the network's first product, on one thread), then to the allocator's
// arenas of the threads that lay lines out. Of the editor's heap at 100,000 measures
// (heaptrack), about 70 MiB are copies of the score (the library's, the editor's draft, the
// song form's channel), 85 MiB every line's renderers, 45 MiB every line's systems and
// 30 MiB the measure strips and lyric fields of every measure.
#include "BenchApplication.h"
#include "BenchWholeNotes.h"
#include "ProcessMemory.h"

#include "Notation/ScoreView.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/ScoreLibrary.h"

#include "QuorvalenModels/Library/ScoreStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using namespace qv;

// A scores folder holding one score of `measures` whole notes; its id in `id`. The score
// made for it is gone before the case measures.
std::filesystem::path folderWithScore(const QTemporaryDir& folder, int measures, Uuid& id)
{
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "Partitions";
    {
        const Score score = bench::wholeNoteMeasures(measures);
        id = score.id();
        ScoreStore(path).save(score);
    }
    malloc_trim(0);
    return path;
}

// Runs `show` once with the peak started again, and reports what the process holds then.
void measure(benchmark::State& state, const std::function<void()>& show)
{
    bench::ensureApplication();
    for (auto _ : state) {
        bench::restartPeak();
        show();
        state.counters["resident"] = bench::statusMiB("VmRSS");
        state.counters["peak"] = bench::statusMiB("VmHWM");
        state.counters["space"] = bench::statusMiB("VmSize");
        state.counters["spacePeak"] = bench::statusMiB("VmPeak");
    }
    state.SetLabel(std::to_string(state.range(0)) + " measures of whole notes (MiB)");
}

void waitFor(const std::function<bool()>& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void BM_LargeScoreMemoryLibrary(benchmark::State& state)
{
    QTemporaryDir folder;
    Uuid id;
    const std::filesystem::path path = folderWithScore(folder, int(state.range(0)), id);
    std::unique_ptr<ScoreLibrary> library;
    measure(state, [&] {
        library = std::make_unique<ScoreLibrary>(path, std::nullopt, ScoreLibrary::Clock{}, nullptr,
                                                 ScoreLibrary::Reading::inBackground);
        waitFor([&] { return !library->isReading(); });
        // The card's picture, as the library draws it for its list.
        benchmark::DoNotOptimize(
            thumbnailDrawing(*library->score(id), TranscriptionDisplay::both, true, 180)());
    });
}
BENCHMARK(BM_LargeScoreMemoryLibrary)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LargeScoreMemoryReader(benchmark::State& state)
{
    QTemporaryDir folder;
    Uuid id;
    ScoreLibrary library(folderWithScore(folder, int(state.range(0)), id));
    std::unique_ptr<ScoreReaderWindow> window;
    measure(state, [&] {
        window = std::make_unique<ScoreReaderWindow>(library, id, [](const Score& s, QWidget* parent) {
            auto* view = new ScoreView(parent);
            view->setScore(s);
            return view;
        });
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1240, 760);
        window->show();
        auto* page = qobject_cast<ScoreView*>(window->notation());
        waitFor([&] { return !page->isLayingOut() && !page->lines().empty(); });
        benchmark::DoNotOptimize(window->grab());
    });
}
BENCHMARK(BM_LargeScoreMemoryReader)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LargeScoreMemoryEditor(benchmark::State& state)
{
    QTemporaryDir folder;
    Uuid id;
    ScoreLibrary library(folderWithScore(folder, int(state.range(0)), id));
    std::unique_ptr<ScoreEditorWindow> window;
    measure(state, [&] {
        window.reset(ScoreEditorWindow::open(library, id, {}));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 820);
        window->show();
        waitFor([&] { return !window->canvas()->isLayingOut() && !window->canvas()->lines().empty(); });
        benchmark::DoNotOptimize(window->grab());
    });
}
BENCHMARK(BM_LargeScoreMemoryEditor)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
