// Transcription of a three-minute take through the capture pipeline: onset detection at
// 48 kHz, decimation, note segmentation, the envelope and the kept signal.
// TranscriptionCapture feeds the take held in memory in the pipeline's file blocks;
// TranscriptionLiveCapture feeds it as an audio input does, one channel of 128-frame buffers,
// polling the notes every 20 ms as a screen would. "corePercent" is the share of one core the
// capture costs in real time, in percent: the processor time of the thread per take over the
// take's 180 s; under 5 on the live path at 48 kHz.
// Counters: notes found, and those found at the played pitch within 40 ms of the pluck.
// Target: under 3 s per take in a release build.
#include "TranscriptionBenchTake.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace qv {
namespace {

constexpr std::size_t liveBuffer = 128;
constexpr double pollSeconds = 0.02;

// Runs `capture` (the take's notes through a new pipeline) once an iteration and reports the
// notes of the last run and the processor time per take as a share of one core.
template <typename Capture> void measureCapture(benchmark::State& state, Capture capture)
{
    std::size_t found = 0;
    std::size_t matched = 0;
    double processorSeconds = 0;
    const std::vector<float>& take = bench::syntheticBassTake();
    for (auto _ : state) {
        const double started = bench::threadSeconds();
        auto pipeline = CapturePipeline::create(0, {23, 72}, 440, std::nullopt, false, bench::takeRate);
        const std::vector<TranscribedNote> notes = capture(*pipeline, take);
        benchmark::DoNotOptimize(notes.data());
        processorSeconds += bench::threadSeconds() - started;
        found = notes.size();
        matched = bench::notesOnThePlayedLine(notes);
    }
    state.counters["played"] =
        static_cast<double>(static_cast<std::size_t>(bench::takeSeconds / bench::takeNoteSpacing));
    state.counters["found"] = static_cast<double>(found);
    state.counters["matched"] = static_cast<double>(matched);
    state.counters["corePercent"] =
        100 * processorSeconds / static_cast<double>(state.iterations()) / bench::takeSeconds;
}

void TranscriptionCapture(benchmark::State& state)
{
    measureCapture(state, [](CapturePipeline& pipeline, const std::vector<float>& take) {
        return pipeline.transcribe(take);
    });
}
BENCHMARK(TranscriptionCapture)->Unit(benchmark::kMillisecond)->Iterations(3);

void TranscriptionLiveCapture(benchmark::State& state)
{
    const auto pollEvery = static_cast<std::size_t>(pollSeconds * bench::takeRate / liveBuffer);
    measureCapture(state, [&](CapturePipeline& pipeline, const std::vector<float>& take) {
        std::vector<TranscribedNote> notes;
        std::size_t buffers = 0;
        for (std::size_t start = 0; start + liveBuffer <= take.size(); start += liveBuffer) {
            const float* channel = take.data() + start;
            pipeline.process(std::span(&channel, 1), liveBuffer);
            if (++buffers % pollEvery == 0) {
                auto snapshot = pipeline.snapshot();
                notes.insert(notes.end(), snapshot.notes.begin(), snapshot.notes.end());
            }
        }
        auto last = pipeline.finish(static_cast<double>(take.size()) / bench::takeRate);
        notes.insert(notes.end(), last.begin(), last.end());
        return notes;
    });
}
BENCHMARK(TranscriptionLiveCapture)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qv
