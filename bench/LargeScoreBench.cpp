// A long score of 10,000 measures and 60,000 notes (the bass line of the other layout
// benchmarks, repeated): its screen lines laid out as the reader lays them out ("Layout":
// planning, systems and renderers), the reader window from its opening to its
// first painted page ("ReaderFirstPage"), and a library card's thumbnail ("Thumbnail": its
// page laid out, then drawn; "ThumbnailDrawing": the drawing alone, the part that stays on
// the main thread). "Layout/100000" lays out a score of the most measures a score holds.
// The library's save ("LibrarySave") and start ("LibraryStart") beside what they cost the
// main thread before ("SaveAsBefore", "ListAsBefore"), and the editor window from its
// opening to its first lines ("EditorFirstLines").
//
//   cmake --build build/release --target quorvalen_score_layout_bench
//   build/release/bench/quorvalen_score_layout_bench --benchmark_filter=LargeScore
// Instruction counts, repeatable on a shared machine (one iteration; read the inclusive
// count of the benchmark's function, less what it does before its loop):
//   valgrind --tool=callgrind --callgrind-out-file=layout.out
//       build/release/bench/quorvalen_score_layout_bench --benchmark_filter=LargeScoreLayout
//       --benchmark_min_time=0.01          (one command)
//   callgrind_annotate --inclusive=yes layout.out | grep BM_
//
// Notes, 31 December 2026, release build, a machine shared by eight builds (load 10 to 23;
// times are medians of 3 runs, one run where said):
//   Layout           before  2,070 ms   1,851 M instructions (1,420 M of them reading every
//                                       note once for each of the 2,917 lines)
//                    after     176 ms     451 M instructions
//   ReaderFirstPage  before 14,663 ms  14,876 M instructions, all on the main thread: the
//                                       window laid the whole score out at its first width,
//                                       again at its own, then painted
//                    after     102 ms      62 M instructions on the main thread (23 ms of
//                                       its time); the lines are laid out off it, the first
//                                       ones delivered before the rest
//   Thumbnail        before 512,817 ms (one run, 350 s of processor time), all on the main
//                                       thread: the page plan cut trial lines from the
//                                       whole score, and spelled it, for each measure
//                    after     957 ms   2,196 M instructions, of which 2,024 M lay the page
//                                       out off the main thread and 172 M draw it on it
//   ThumbnailDrawing after      22 ms
// Later the same day (load about 20 to 40; medians of 3; "main" is the main thread's
// processor time):
//   Layout/100000    before: the lines stopped at measure 10,000
//                    after   3,672 ms, 29,167 lines reaching measure 100,000
//   SaveAsBefore               438 ms on the main thread
//   LibrarySave                476 ms, of which 8 ms main
//   ListAsBefore               132 ms on the main thread
//   LibraryStart               138 ms, of which 0.5 ms main
//   EditorFirstLines before: two whole layouts on the main thread, about 1 s
//                    after     587 ms, of which 274 ms main (the window made, the lines
//                                       placed and painted)
// Each line now finds its notes, drum hits and chords by halving over them ordered by
// time; measure lookups halve over the signature changes; one prepared score serves every
// cut of a layout and of a page plan; a line's renderers share the score's chord grid and
// no longer copy its notes. What remains of the layout is the spelling and spacing of the
// whole score, and setting up each line's renderers.
#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "Notation/LinePlanner.h"
#include "Notation/ScoreView.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorWindow.h"
#include "ScoreExport/ScoreThumbnails.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Scores/ScoreLibrary.h"

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <QCoreApplication>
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

// The measures shown are those the last line reaches: the whole score, which may hold up to
// the last measure a document names (100,000).
void BM_LargeScoreLayout(benchmark::State& state)
{
    static const Score longest = bench::bassLineMeasures(int(maximumMeasureNumber));
    const Score& score = state.range(0) == longScoreMeasures ? longScore() : longest;
    std::size_t count = 0;
    double end = 0;
    for (auto _ : state) {
        ScreenLinesMemo memo;
        auto lines = ScoreView::linesFor(score, LinePlanner::systems(score, readerWidth, 0, true, &memo));
        count = lines.size();
        end = lines.empty() ? 0 : lines.back().start + lines.back().duration;
        benchmark::DoNotOptimize(lines);
    }
    state.SetLabel(std::to_string(state.range(0)) + " measures, " + std::to_string(score.notes.size())
                   + " notes, " + std::to_string(count) + " lines showing "
                   + std::to_string(score.measureMap().measureAtTime(end - 1e-6)) + " measures");
}
BENCHMARK(BM_LargeScoreLayout)
    ->Arg(longScoreMeasures)
    ->Arg(maximumMeasureNumber)
    ->Unit(benchmark::kMillisecond);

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

// The part of a thumbnail that stays on the main thread: drawing the page laid out for it.
void BM_LargeScoreThumbnailDrawing(benchmark::State& state)
{
    bench::ensureApplication();
    const Score& score = longScore();
    const auto drawing = thumbnailDrawing(score, TranscriptionDisplay::both, true, 180);
    for (auto _ : state) {
        benchmark::DoNotOptimize(drawing());
    }
    state.SetLabel(scoreLabel(score));
}
BENCHMARK(BM_LargeScoreThumbnailDrawing)->Unit(benchmark::kMillisecond);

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
        // Grabbing lays the window out and paints it, as its first show does; the page's
        // first lines come through the event queue when the layout runs off the main thread.
        benchmark::DoNotOptimize(window->grab());
        auto* page = qobject_cast<ScoreView*>(window->notation());
        while (page->lines().empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(window->grab());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreReaderFirstPage)->Unit(benchmark::kMillisecond);

// A library on a folder that holds the long score. The "CPU" column of what follows is the
// main thread's processor time; waiting for the library's own thread is not in it.
std::filesystem::path folderWithLongScore(const QTemporaryDir& folder)
{
    const std::filesystem::path path = std::filesystem::path(folder.path().toStdString()) / "Partitions";
    ScoreStore(path).save(longScore());
    return path;
}

// What a save of the long score cost the main thread before the library wrote on a thread
// of its own: encoding and writing the document, then reading every document of the folder
// again, as the store does both.
void BM_LargeScoreSaveAsBefore(benchmark::State& state)
{
    QTemporaryDir folder;
    const ScoreStore store(folderWithLongScore(folder));
    for (auto _ : state) {
        store.save(longScore());
        benchmark::DoNotOptimize(store.list());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreSaveAsBefore)->Unit(benchmark::kMillisecond);

// A save of the long score through the library, waited for: encoded, written and read back
// off the main thread, which only takes the one document in.
void BM_LargeScoreLibrarySave(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir folder;
    ScoreLibrary library(folderWithLongScore(folder));
    for (auto _ : state) {
        benchmark::DoNotOptimize(library.save(longScore()));
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreLibrarySave)->Unit(benchmark::kMillisecond);

// A library made on that folder until it has read it, as the application's is: before, the
// whole reading ran on the main thread (ScoreStore::list, "ListAsBefore").
void BM_LargeScoreLibraryStart(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir folder;
    const std::filesystem::path path = folderWithLongScore(folder);
    for (auto _ : state) {
        ScoreLibrary library(path, std::nullopt, {}, nullptr, ScoreLibrary::Reading::inBackground);
        while (library.isReading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(library.scores());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreLibraryStart)->Unit(benchmark::kMillisecond);

void BM_LargeScoreListAsBefore(benchmark::State& state)
{
    QTemporaryDir folder;
    const ScoreStore store(folderWithLongScore(folder));
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.list());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreListAsBefore)->Unit(benchmark::kMillisecond);

// The editor window from its opening to its first lines, shown at its own size.
void BM_LargeScoreEditorFirstLines(benchmark::State& state)
{
    bench::ensureApplication();
    QTemporaryDir folder;
    ScoreLibrary library(folderWithLongScore(folder));
    for (auto _ : state) {
        std::unique_ptr<ScoreEditorWindow> window(ScoreEditorWindow::open(library, longScore().id(), {}));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1280, 820);
        window->show();
        while (window->canvas()->lines().empty())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        benchmark::DoNotOptimize(window->grab());
    }
    state.SetLabel(scoreLabel(longScore()));
}
BENCHMARK(BM_LargeScoreEditorFirstLines)->Unit(benchmark::kMillisecond);

} // namespace
