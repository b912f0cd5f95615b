// Transcription of a three-minute take from a sound file, on one thread, as a file is
// transcribed: the file read whole and mixed to one channel, the capture pipeline, the three
// stages of the take analysis to the take's tempo (grid filling, reattacks, the frame profile
// and the onset network's scan; the fourteen refinement passes; the rhythm) and the
// tablature's fingering. The take (the synthetic line of the capture benchmarks) is written
// as a 48 kHz WAV file before the first run. "processorSeconds" is the processor time of the
// thread per take, "realTime" the take's 180 s over it; the gap stage's steps are timed by the
// analysis itself (last run, wall clock). Counters also give the notes found, and those at the
// played pitch within 40 ms of the pluck.
// Target: under 3 s per take on one core (taskset -c N) in a release build.
#include "TakeTranscription.h"
#include "TranscriptionBenchTake.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace qv {
namespace {

std::filesystem::path writtenTakeFile()
{
    static const std::filesystem::path file = [] {
        const auto path = std::filesystem::temp_directory_path() / "quorvalen-transcription-bench.wav";
        SampleBuffer buffer;
        buffer.sampleRate = bench::takeRate;
        buffer.channels = {bench::syntheticBassTake()};
        return AudioFile::writeWav(path, buffer) ? path : std::filesystem::path();
    }();
    return file;
}

void TranscriptionFromFile(benchmark::State& state)
{
    const std::filesystem::path file = writtenTakeFile();
    if (file.empty()) {
        state.SkipWithError("cannot write the take's file in the temporary folder");
        return;
    }
    std::size_t found = 0;
    std::size_t matched = 0;
    double processorSeconds = 0;
    TakeAnalysis::Seconds gapSeconds;
    for (auto _ : state) {
        const double started = bench::threadSeconds();
        const auto transcription = transcriptioneval::transcribeFile(file, bench::takeNoteSpacing * 2);
        processorSeconds += bench::threadSeconds() - started;
        if (!transcription.error.empty()) {
            state.SkipWithError(transcription.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(transcription.notes.data());
        found = transcription.notes.size();
        matched = bench::notesOnThePlayedLine(transcription.notes);
        gapSeconds = transcription.gapSeconds;
    }
    const double perTake = processorSeconds / static_cast<double>(state.iterations());
    state.counters["played"] =
        static_cast<double>(static_cast<std::size_t>(bench::takeSeconds / bench::takeNoteSpacing));
    state.counters["found"] = static_cast<double>(found);
    state.counters["matched"] = static_cast<double>(matched);
    state.counters["processorSeconds"] = perTake;
    state.counters["realTime"] = bench::takeSeconds / perTake;
    state.counters["gridSeconds"] = gapSeconds.grid;
    state.counters["reattackSeconds"] = gapSeconds.reattacks;
    state.counters["profileSeconds"] = gapSeconds.profile;
}
BENCHMARK(TranscriptionFromFile)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qv
