// Timing of the metronome's clicks against the ideal grid over ten minutes at 300 bpm,
// rendered offline through the shared host at 44.1 kHz. Each click is found in the
// output near its ideal frame round(k × slot × rate) by matching the start of the click
// sounds, also where a click is cut by the next one. Counters: "maxErrorFrames" (the
// target is 0), "missedClicks" (clicks not found within 64 frames of their place,
// target 0) and "clicks".
#include "BenchApplication.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Metronome/ClickSynthesis.h"
#include "Metronome/MetronomeEngine.h"
#include "Shell/Watchdog/MonotonicClock.h"

#include "QuorvalenModels/Theory/MetronomeGrid.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

constexpr double rate = 44100;
constexpr int searchFrames = 64;
constexpr int matchedFrames = 5;

class NoDevices final : public qv::AudioSystem {
public:
    std::optional<qv::AudioDeviceList> devices(qv::AudioBackend) override { return qv::AudioDeviceList{}; }
};

struct Case {
    qv::TimeSignature signature;
    qv::MetronomeSubdivision subdivision;
};

const std::array<Case, 4> cases{{
    {qv::TimeSignature(4, qv::RhythmicValue::quarter), qv::MetronomeSubdivision::quarter},
    {qv::TimeSignature(4, qv::RhythmicValue::quarter), qv::MetronomeSubdivision::sixteenth},
    {qv::TimeSignature(7, qv::RhythmicValue::eighth), qv::MetronomeSubdivision::triplet},
    // Slots of 551.25 frames: every click is cut by the next.
    {qv::TimeSignature(6, qv::RhythmicValue::sixteenth), qv::MetronomeSubdivision::sixteenth},
}};

// The distance from `ideal` of the nearest frame where one of the clicks begins.
std::optional<int> clickOffset(const std::vector<float>& output, std::int64_t ideal,
                               const std::vector<std::vector<float>>& clicks)
{
    std::optional<int> nearest;
    for (int distance = -searchFrames; distance <= searchFrames; ++distance) {
        const std::int64_t frame = ideal + distance;
        if (frame < 0 || frame + matchedFrames >= static_cast<std::int64_t>(output.size()))
            continue;
        for (const auto& click : clicks) {
            bool same = true;
            for (int i = 0; i < matchedFrames && same; ++i)
                same =
                    std::abs(output[static_cast<std::size_t>(frame + i)] - click[static_cast<std::size_t>(i)])
                    < 1e-6f;
            if (same && (!nearest || std::abs(distance) < std::abs(*nearest)))
                nearest = distance;
        }
    }
    return nearest;
}

void metronomeTimingAt300Bpm(benchmark::State& state)
{
    qv::bench::ensureApplication();
    constexpr double seconds = 600;
    const Case& setup = cases[static_cast<std::size_t>(state.range(0))];
    const QString defaultsPath = QDir::temp().filePath(QStringLiteral("quorvalen-bench-metronome.json"));
    QFile::remove(defaultsPath);
    qv::DefaultsStore defaults(defaultsPath);
    qv::AudioDeviceManager devices(defaults, std::make_unique<NoDevices>());
    qv::AudioHostService host(devices);
    host.host().startOffline(rate, 256);
    qv::MetronomeEngine metronome(host, defaults, qv::MonotonicClock::steady());
    metronome.setTempo(300);
    metronome.setSignature(setup.signature);
    metronome.setSubdivision(setup.subdivision);
    std::vector<std::vector<float>> clicks;
    for (const auto& [frequency, amplitude] : {std::pair{1500.0f, 0.8f}, {1000.0f, 0.6f}, {800.0f, 0.3f}}) {
        auto click = qv::ClickSynthesis::makeClickBuffer(0, static_cast<float>(rate), frequency, amplitude);
        for (float& sample : click)
            sample *= metronome.volume();
        clicks.push_back(std::move(click));
    }
    const double slot =
        qv::MetronomeGrid(setup.signature, qv::slotsPerBeat(setup.subdivision)).slotDuration(300);
    int maximumError = 0;
    std::size_t missed = 0, found = 0;
    for (auto _ : state) {
        metronome.start();
        const auto output = host.host().renderOffline(static_cast<std::int64_t>(seconds * rate)).left;
        metronome.stop();
        for (std::int64_t k = 0;; ++k) {
            const auto ideal = std::llround(static_cast<double>(k) * slot * rate);
            if (ideal + matchedFrames >= static_cast<std::int64_t>(output.size()))
                break;
            if (const auto offset = clickOffset(output, ideal, clicks)) {
                ++found;
                maximumError = std::max(maximumError, std::abs(*offset));
            } else {
                ++missed;
            }
        }
    }
    state.counters["maxErrorFrames"] = maximumError;
    state.counters["missedClicks"] = static_cast<double>(missed);
    state.counters["clicks"] = static_cast<double>(found);
    QFile::remove(defaultsPath);
}

} // namespace

// 4/4 in quarters and sixteenths, 7/8 in triplets, 6/16 in sixteenths.
BENCHMARK(metronomeTimingAt300Bpm)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
