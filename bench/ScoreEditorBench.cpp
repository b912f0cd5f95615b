#include "BenchApplication.h"

#include "ScoreEditor/ScoreClipboard.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "Scores/ScoreLibrary.h"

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

// The same edit with every line laid out again, as a change of width or tuning does.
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

// The layout alone, without painting: incremental after the edit, then all lines.
void BM_InsertNoteLayoutOnlyTwoHundredMeasures(benchmark::State& state)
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
BENCHMARK(BM_InsertNoteLayoutOnlyTwoHundredMeasures)->Unit(benchmark::kMillisecond);

void BM_FullLayoutOnlyTwoHundredMeasures(benchmark::State& state)
{
    CanvasBench b;
    for (auto _ : state)
        b.canvas.relayout();
}
BENCHMARK(BM_FullLayoutOnlyTwoHundredMeasures)->Unit(benchmark::kMillisecond);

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
