// The PDF export of a 200-measure score, from the score to the bytes of the document:
// page plan, every printed line engraved and cropped to its ink, pagination and the
// PDF pages. Drawn offscreen, as the export runs on the main thread.

#include "BenchApplication.h"
#include "BenchBassLine.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/ScorePDFExport.h"

#include "QuorvalenModels/Score/Score.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

/// Eighths and quarters over 200 measures of 4/4 at 120 per minute, with a few lyric
/// lines tied to measures.
Score writtenTwoHundredMeasures()
{
    ScoreContent content;
    for (int m = 0; m < 200; ++m) {
        for (int i = 0; i < 6; ++i) {
            content.notes.emplace_back(bench::bassLineNote(m, i));
        }
    }
    std::vector<LyricLine> lines;
    for (int m = 1; m <= 200; m += 8)
        lines.emplace_back(Uuid::random(), "a line sung over these bars", m);
    content.lyrics = Lyrics(lines);
    content.title = "Bench";
    content.tempo = Tempo(120);
    content.origin = ScoreContent::Origin::written;
    return Score(Uuid::random(), std::move(content));
}

void BM_PdfExportTwoHundredMeasures(benchmark::State& state)
{
    bench::ensureApplication();
    const Score score = writtenTwoHundredMeasures();
    const PDFLayout::Scope layout(PDFLayout{});
    for (auto _ : state) {
        auto bytes = ScorePDFExport::write(score, QStringLiteral("Bass"), TranscriptionDisplay::both, true);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_PdfExportTwoHundredMeasures)->Unit(benchmark::kMillisecond);

} // namespace
