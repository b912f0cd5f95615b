// The score editor's entry into a long score until the canvas has repainted, and the
// memory an undo history holds.
//
// Notes, 19 December 2026, release build, BM_InsertNoteAndRepaintVisibleTwoHundredMeasures
// (one note inserted into 200 measures, then the 800 points in sight repainted; times are
// medians of 3 on a loaded machine, instructions counted by callgrind in the steady state,
// the first paint's font loading left out):
//   before  6.77 ms   32.4 M instructions (14.6 M the edit and its layout, 17.8 M the paint)
//   after   4.10 ms   26.3 M instructions (14.6 M the edit and its layout, 11.7 M the paint)
// The paint drew every line's measure strip (one number and plate a measure, 200 in all)
// whatever was in sight; it now draws the strips, marks, lyrics and section bands of the
// lines in sight only.
//
// Later the same day, counted another way: two callgrind runs of the benchmark alone
// (--benchmark_min_time=2 and 8), the difference of the inclusive cost of the tap
// (fretboardTap, the edit and its layout) and of QWidget::render (the canvas and the lyric
// fields in sight) divided by the difference of their iterations; this counts the render's
// own work and the lyric fields' paint, so it gives more for the same code:
//   before  8.81 ms   29.0 M instructions (14.7 M the edit and its layout, 14.4 M the paint)
//   after   5.92 ms   19.6 M instructions ( 9.2 M the edit and its layout, 10.3 M the paint)
// (times: medians of 3, load about 7, the two builds run in turn; a second pair gave 8.36
// and 7.09 ms). What went: straight staff, string, bar and stem lines were stroked as paths
// (about 120,000 instructions a string); they are filled as rectangles, tall translucent
// ones in bands of rows rather than through a layer, and a duration bar's rounded ends no
// longer send it through a layer. Each changed line copied the score's 800 notes twice with
// its base renderers, and the canvas's extras copied every line and system at each layout;
// the lyric fields were moved from map to map at each layout. Spacing counted every bar
// for every note (it halves now), kept a bar's accidentals and extra room in maps, and the
// score was spelled twice per layout (once now); a staff's height read its notes twice.
// What remains is the whole score's line plan and systems, set up again at every edit
// (about 5 M), the engraving of the lines in sight and Qt's paint of the lyric fields.
#include "BenchApplication.h"

#include "ScoreEditor/CanvasLines.h"
#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Scores/ScoreLibrary.h"

#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// A written score of `notes` quarter notes at 120 bpm, four to a measure, on the A string.
qv::Score writtenScore(int notes)
{
    qv::ScoreContent content;
    content.title = "Bench";
    content.tempo = qv::Tempo(120, qv::TimeSignature());
    content.origin = qv::ScoreContent::Origin::written;
    for (int i = 0; i < notes; ++i) {
        qv::TranscribedNote::Fields fields;
        fields.id = qv::Uuid::random();
        fields.midiNote = 33 + i % 12;
        fields.onset = i * 0.5;
        fields.duration = 0.5;
        fields.velocity = 0.8f;
        content.notes.emplace_back(std::move(fields));
    }
    return qv::Score(qv::Uuid::random(), std::move(content));
}

struct EditorBench {
    QTemporaryDir folder;
    qv::ScoreLibrary library{std::filesystem::path(folder.path().toStdString())};
    qv::ScoreClipboard clipboard;
    qv::ScoreEditorController editor;

    explicit EditorBench(const qv::Score& score)
        : editor({library, clipboard, nullptr}, score, std::nullopt, {}, false, true)
    {
    }
};

struct CanvasBench {
    // The application comes before the canvas.
    bool application = (qv::bench::ensureApplication(), true);
    EditorBench bench{writtenScore(800)};
    qv::ScoreEditorCanvas canvas{bench.editor};
    QImage target;

    CanvasBench()
    {
        canvas.resize(1200, 800);
        canvas.relayout();
        target = QImage(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        bench.editor.placeCursor(200.0);
    }
    // A click on the neck: the note goes in where the playhead stands, the later ones move.
    void insert() { bench.editor.fretboardTap(2, 3); }
    // The whole canvas, every line of it.
    void paint()
    {
        QPainter painter(&target);
        canvas.render(&painter);
    }
    // What a window 800 points high repaints around the line of the cursor.
    void paintVisible()
    {
        QRect shown(0, 0, canvas.width(), 800);
        for (const auto& band : canvas.bands()) {
            const auto& line = canvas.lines()[band.line];
            if (line.start <= 200.0 && 200.0 < line.start + line.duration) {
                shown.moveTop(static_cast<int>(band.rect.top()) - 300);
                break;
            }
        }
        QPainter painter(&target);
        canvas.render(&painter, shown.topLeft(), QRegion(shown));
    }
};

// One note entered at the cursor of a 200-measure score, the way a click of the fretboard
// enters it, until the canvas has painted the result: only the lines from the note on are
// laid out again.
void BM_InsertNoteAndRepaintTwoHundredMeasures(benchmark::State& state)
{
    CanvasBench b;
    for (auto _ : state) {
        b.insert();
        b.paint();
        state.PauseTiming();
        b.bench.editor.undo();
        state.ResumeTiming();
    }
    state.counters["keptLines"] = static_cast<double>(b.canvas.keptLines());
    state.counters["lines"] = static_cast<double>(b.canvas.lines().size());
}
BENCHMARK(BM_InsertNoteAndRepaintTwoHundredMeasures)->Unit(benchmark::kMillisecond);

// The same edit, painting only what a window shows around the new note.
void BM_InsertNoteAndRepaintVisibleTwoHundredMeasures(benchmark::State& state)
{
    CanvasBench b;
    for (auto _ : state) {
        b.insert();
        b.paintVisible();
        state.PauseTiming();
        b.bench.editor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertNoteAndRepaintVisibleTwoHundredMeasures)->Unit(benchmark::kMillisecond);

// The same edit with every line laid out again and painted, the edit left out of the timing.
// The lines' plan is the one the edit's own layout made: BM_EveryLineLayoutAfterAnEdit plans
// them again.
void BM_FullLayoutAndRepaintTwoHundredMeasures(benchmark::State& state)
{
    CanvasBench b;
    for (auto _ : state) {
        state.PauseTiming();
        b.insert();
        state.ResumeTiming();
        b.canvas.relayout();
        b.paint();
        state.PauseTiming();
        b.bench.editor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullLayoutAndRepaintTwoHundredMeasures)->Unit(benchmark::kMillisecond);

// The edit and the canvas layout it sets off, without painting.
void BM_InsertNoteAndLayOutTwoHundredMeasures(benchmark::State& state)
{
    CanvasBench b;
    for (auto _ : state) {
        b.insert();
        state.PauseTiming();
        state.counters["keptLines"] = static_cast<double>(b.canvas.keptLines());
        b.bench.editor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertNoteAndLayOutTwoHundredMeasures)->Unit(benchmark::kMillisecond);

// The edit alone, with no canvas to lay out.
void BM_InsertNoteWithoutCanvasTwoHundredMeasures(benchmark::State& state)
{
    qv::bench::ensureApplication();
    EditorBench bench(writtenScore(800));
    bench.editor.placeCursor(200.0);
    for (auto _ : state) {
        bench.editor.fretboardTap(2, 3);
        state.PauseTiming();
        bench.editor.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertNoteWithoutCanvasTwoHundredMeasures)->Unit(benchmark::kMillisecond);

// The canvas's lines before and after one note entered, laid out as the canvas lays them out
// but without the edit: every layout is of a revision not seen before, so that each plans
// its lines again, as the layout after a real edit does.
struct LinesAfterAnEdit {
    bool application = (qv::bench::ensureApplication(), true);
    qv::Score before = writtenScore(800);
    qv::Score after = [this] {
        EditorBench bench(before);
        bench.editor.placeCursor(200.0);
        bench.editor.fretboardTap(2, 3);
        return bench.editor.score();
    }();
    qv::ScreenLinesMemo memo;
    qv::CanvasLines lines;
    double revision = 0;
    static constexpr double width = 1150;

    void layOut(const qv::Score& score)
    {
        lines.layOut(score, width, ++revision, true, qv::TranscriptionDisplay::both, &memo);
    }
};

// Only the lines the note changed are set up again; the others are kept.
void BM_ChangedLinesLayoutAfterAnEdit(benchmark::State& state)
{
    LinesAfterAnEdit b;
    for (auto _ : state) {
        state.PauseTiming();
        b.layOut(b.before);
        state.ResumeTiming();
        b.layOut(b.after);
    }
    state.counters["keptLines"] = static_cast<double>(b.lines.keptLines());
    state.counters["lines"] = static_cast<double>(b.lines.lines().size());
}
BENCHMARK(BM_ChangedLinesLayoutAfterAnEdit)->Unit(benchmark::kMillisecond);

// Every line set up again after the same edit, as a change of width or tuning does.
void BM_EveryLineLayoutAfterAnEdit(benchmark::State& state)
{
    LinesAfterAnEdit b;
    for (auto _ : state) {
        b.lines.clear();
        b.layOut(b.after);
    }
}
BENCHMARK(BM_EveryLineLayoutAfterAnEdit)->Unit(benchmark::kMillisecond);

// The memory that a full history of 100 undo steps of a 2,000-note score holds.
void BM_HundredUndoStepsOfTwoThousandNotes(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        {
            EditorBench bench(writtenScore(2000));
            const std::size_t opened = mallinfo2().uordblks;
            bench.editor.setSelection({bench.editor.score().notes[10].id()});
            for (int step = 0; step < 100; ++step)
                bench.editor.shiftSelectionPitch(step % 2 == 0 ? 1 : -1);
            const std::size_t held = mallinfo2().uordblks;
            state.counters["historyMB"] = static_cast<double>(held - opened) / (1024.0 * 1024.0);
            benchmark::DoNotOptimize(bench.editor.draft().history.size());
        }
        benchmark::DoNotOptimize(before);
    }
}
BENCHMARK(BM_HundredUndoStepsOfTwoThousandNotes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
