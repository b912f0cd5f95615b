// Transcription of a three-minute take held in memory through the capture pipeline: onset
// detection at 48 kHz, decimation, note segmentation, the envelope and the kept signal. The
// take is a synthetic bass line, one plucked note every 0.25 s (eighths at 120 bpm) walking
// through a two-octave figure, each note twelve harmonics with brighter ones dying faster.
// Counters: notes found, and those found at the played pitch within 40 ms of the pluck.
// Target: under 3 s per take in a release build.
#include "QuorvalenAudio/Transcription/CapturePipeline.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace qv {
namespace {

constexpr double rate = 48000;
constexpr double seconds = 180;
constexpr double noteSpacing = 0.25;
constexpr std::array<int, 8> figure{28, 35, 40, 43, 45, 40, 38, 33};

int playedNote(std::size_t index)
{
    return figure[index % figure.size()] + (index / figure.size() % 2 == 0 ? 0 : 12);
}

std::vector<float> syntheticTake()
{
    std::vector<float> take(static_cast<std::size_t>(seconds * rate), 0.0f);
    const auto perNote = static_cast<std::size_t>(noteSpacing * rate);
    for (std::size_t note = 0; note * perNote < take.size(); ++note) {
        const double frequency = 440 * std::exp2((playedNote(note) - 69) / 12.0);
        for (std::size_t i = 0; i < perNote && note * perNote + i < take.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            double value = 0;
            for (int k = 1; k <= 12; ++k) {
                value +=
                    std::sin(2 * std::numbers::pi * k * frequency * t) / k * std::exp(-t * (0.8 + 0.6 * k));
            }
            const double release = std::min(1.0, (noteSpacing - t) / 0.01);
            take[note * perNote + i] = static_cast<float>(0.25 * value * std::min(1.0, t / 0.002) * release);
        }
    }
    return take;
}

void TranscriptionCapture(benchmark::State& state)
{
    static const std::vector<float> take = syntheticTake();
    std::size_t found = 0;
    std::size_t matched = 0;
    for (auto _ : state) {
        auto pipeline = CapturePipeline::create(0, {23, 72}, 440, std::nullopt, false, rate);
        const auto notes = pipeline->transcribe(take);
        benchmark::DoNotOptimize(notes.data());
        found = notes.size();
        matched = 0;
        for (const TranscribedNote& note : notes) {
            const auto index = static_cast<std::size_t>(std::llround(note.onset() / noteSpacing));
            if (std::abs(note.onset() - static_cast<double>(index) * noteSpacing) <= 0.04
                && note.midiNote() == playedNote(index)) {
                ++matched;
            }
        }
    }
    state.counters["played"] = static_cast<double>(static_cast<std::size_t>(seconds / noteSpacing));
    state.counters["found"] = static_cast<double>(found);
    state.counters["matched"] = static_cast<double>(matched);
}
BENCHMARK(TranscriptionCapture)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace qv
