// Accuracy and latency of the tuner's pitch analysis on synthetic bass notes, beside
// aubio's `aubiopitch` run on the same files when it is installed.
//
// Each row is one kind of tone at one note, over seven detunings (in tune, ±1, ±3, ±10
// cents), 3 s at 48 kHz, the tone starting at 0 s:
//   sine, pluck (harmonics 1-6 at 1/k, 1 ms attack, decay time constant 1.5 s/√k),
//   and both at -20 dBFS over white noise at -50 dBFS ("noisy").
// Counters (worst over the seven detunings):
//   steadyCents  largest |median error| over 1.0-2.5 s, in cents
//   lockSeconds  time from the start of the tone until every later reading (to 2.5 s) stays
//                within ±1 cent; 3 when it never does
//   wrongNotes   readings after 0.1 s more than 50 cents off (octave and other note errors)
// and the same three for `aubiopitch -p yin` ("yin…") and its default method ("aubio…"),
// both with -B 4096 -H 512. The wall time is the cost of our analysis of the seven files.
#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr double rate = 48000.0;
constexpr double seconds = 3.0;
constexpr std::array<double, 7> detunings{0, 1, -1, 3, -3, 10, -10};

struct Note {
    const char* name;
    int midi;
};
constexpr std::array<Note, 6> notes{{{"B0", 23}, {"E1", 28}, {"A1", 33}, {"D2", 38}, {"G2", 43}, {"G4", 67}}};

struct Reading {
    double time;
    double frequency; // 0: no pitch
};

struct Figures {
    double steadyCents = 0;
    double lockSeconds = 0;
    int wrongNotes = 0;
};

std::vector<float> makeTone(double frequency, bool pluck, bool noisy)
{
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> tone(frames);
    std::mt19937 random(12345);
    std::normal_distribution<double> noise(0.0, std::pow(10.0, -50.0 / 20));
    double peak = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        double value = 0;
        if (!pluck) {
            value = std::sin(2 * std::numbers::pi * frequency * t);
        } else {
            const double attack = std::min(1.0, t / 0.001);
            for (int k = 1; k <= 6; ++k)
                value += std::sin(2 * std::numbers::pi * k * frequency * t) / k
                         * std::exp(-t * std::sqrt(k) / 1.5);
            value *= attack;
        }
        tone[i] = static_cast<float>(value);
        peak = std::max(peak, std::fabs(value));
    }
    const double level = noisy ? std::pow(10.0, -20.0 / 20) : 0.5;
    for (auto& sample : tone)
        sample = static_cast<float>(sample / peak * level + (noisy ? noise(random) : 0.0));
    return tone;
}

std::vector<Reading> analyse(const std::vector<float>& tone)
{
    PitchAnalyzer analyzer(rate);
    std::vector<Reading> readings;
    std::size_t fed = 0;
    constexpr int block = 256;
    while (fed < tone.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(block, tone.size() - fed));
        analyzer.push(tone.data() + fed, count, [&](const PitchReading& reading) {
            // A reading becomes available when the hop that completes it has arrived.
            const double time = static_cast<double>(fed + static_cast<std::size_t>(count)) / rate;
            if (reading.isSilent || reading.estimate)
                readings.push_back({time, reading.estimate ? reading.estimate->frequency : 0.0});
        });
        fed += static_cast<std::size_t>(count);
    }
    return readings;
}

Figures measure(const std::vector<Reading>& readings, double truth)
{
    Figures figures;
    std::vector<double> steady;
    // The start of the last run of readings within ±1 cent.
    double lock = std::numeric_limits<double>::infinity();
    for (const auto& reading : readings) {
        const double error = reading.frequency > 0 ? 1200 * std::log2(reading.frequency / truth)
                                                   : std::numeric_limits<double>::infinity();
        if (reading.time >= 1.0 && reading.time <= 2.5 && std::isfinite(error))
            steady.push_back(error);
        if (reading.time > 0.1 && std::fabs(error) > 50 && std::isfinite(error))
            ++figures.wrongNotes;
        if (reading.time > 2.5)
            continue;
        if (std::fabs(error) > 1)
            lock = std::numeric_limits<double>::infinity();
        else if (!std::isfinite(lock))
            lock = reading.time;
    }
    if (!steady.empty()) {
        std::nth_element(steady.begin(), steady.begin() + static_cast<std::ptrdiff_t>(steady.size() / 2),
                         steady.end());
        figures.steadyCents = std::fabs(steady[steady.size() / 2]);
    } else {
        figures.steadyCents = std::numeric_limits<double>::infinity();
    }
    figures.lockSeconds = std::isfinite(lock) ? lock : seconds;
    return figures;
}

void worst(Figures& into, const Figures& figures)
{
    into.steadyCents = std::max(into.steadyCents, figures.steadyCents);
    into.lockSeconds = std::max(into.lockSeconds, figures.lockSeconds);
    into.wrongNotes += figures.wrongNotes;
}

std::string aubioPitch()
{
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/"})
        if (std::filesystem::exists(std::string(folder) + "aubiopitch"))
            return std::string(folder) + "aubiopitch";
    return {};
}

std::vector<Reading> runAubio(const std::string& program, const std::filesystem::path& file,
                              const char* method)
{
    std::string command = program + " -B 4096 -H 512 -r 48000 -i '" + file.string() + "'";
    if (method)
        command += std::string(" -p ") + method;
    command += " 2>/dev/null";
    std::vector<Reading> readings;
    if (FILE* output = popen(command.c_str(), "r")) {
        double time = 0, frequency = 0;
        while (std::fscanf(output, "%lf %lf", &time, &frequency) == 2)
            readings.push_back({time, frequency});
        pclose(output);
    }
    return readings;
}

void setCounters(benchmark::State& state, const char* prefix, const Figures& figures)
{
    const std::string p(prefix);
    state.counters[p + "steadyCents"] = figures.steadyCents;
    state.counters[p + "lockSeconds"] = figures.lockSeconds;
    state.counters[p + "wrongNotes"] = figures.wrongNotes;
}

void tunerAccuracy(benchmark::State& state, Note note, bool pluck, bool noisy)
{
    const auto folder = std::filesystem::temp_directory_path() / "quorvalen-tuner-bench";
    std::filesystem::create_directories(folder);
    const std::string program = aubioPitch();
    Figures ours, yin, aubioDefault;
    for (auto _ : state) {
        ours = yin = aubioDefault = Figures{};
        for (const double detune : detunings) {
            const double truth = 440 * std::pow(2.0, (note.midi - 69 + detune / 100) / 12);
            const auto tone = makeTone(truth, pluck, noisy);
            worst(ours, measure(analyse(tone), truth));
            if (program.empty())
                continue;
            state.PauseTiming();
            SampleBuffer buffer;
            buffer.sampleRate = rate;
            buffer.channels = {tone};
            const auto file =
                folder
                / (std::string(note.name) + (pluck ? "-pluck" : "-sine") + (noisy ? "-noisy" : "")
                   + std::to_string(static_cast<int>(detune)) + ".wav");
            AudioFile::writeWav(file, buffer);
            worst(yin, measure(runAubio(program, file, "yin"), truth));
            worst(aubioDefault, measure(runAubio(program, file, nullptr), truth));
            state.ResumeTiming();
        }
    }
    setCounters(state, "", ours);
    if (!program.empty()) {
        setCounters(state, "yin.", yin);
        setCounters(state, "aubio.", aubioDefault);
    }
}

// The cost of one estimate over a full 4096-sample window at 48 kHz.
void pitchEstimate(benchmark::State& state)
{
    const auto tone = makeTone(41.2, true, false);
    const std::span<const float> window(tone.data() + 48000, PitchAnalyzer::windowFrames);
    for (auto _ : state)
        benchmark::DoNotOptimize(PitchDSP::estimate(window, rate, 25, 500, 0.15f));
}
BENCHMARK(pitchEstimate)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const bool noisy : {false, true})
        for (const bool pluck : {false, true})
            for (const auto& note : notes) {
                const std::string name = std::string("TunerAccuracy/") + (pluck ? "pluck" : "sine")
                                         + (noisy ? "-noisy/" : "/") + note.name;
                benchmark::RegisterBenchmark(name.c_str(), tunerAccuracy, note, pluck, noisy)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
    return true;
}();

} // namespace
} // namespace qv
