// Timing of the metronome's clicks against the ideal grid over ten minutes at 300 bpm,
// rendered offline through the shared host at 44.1 kHz: every click's first frame is
// found in the output and compared with round(k × slot × rate). Counters:
// "maxErrorFrames" (the target is 0), "missedClicks" (clicks expected but not heard,
// target 0) and "clicks".
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Metronome/MetronomeEngine.h"
#include "Shell/Watchdog/MonotonicClock.h"

#include "QuorvalenModels/Theory/MetronomeGrid.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

class NoDevices final : public qv::AudioSystem {
public:
    std::vector<qv::AudioDeviceDescription> devices() override { return {}; }
};

// First frames of the clicks: a click starts on a zero sample after a silence.
std::vector<std::int64_t> clickStarts(const std::vector<float>& samples)
{
    constexpr int silence = 64;
    std::vector<std::int64_t> starts;
    int zeros = silence;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] == 0.0f) {
            ++zeros;
            continue;
        }
        if (zeros >= silence)
            starts.push_back(static_cast<std::int64_t>(i) - 1);
        zeros = 0;
    }
    return starts;
}

void metronomeTimingAt300Bpm(benchmark::State& state)
{
    constexpr double rate = 44100;
    constexpr double seconds = 600;
    const auto subdivision = static_cast<qv::MetronomeSubdivision>(state.range(0));
    const QString defaultsPath = QDir::temp().filePath(QStringLiteral("quorvalen-bench-metronome.json"));
    QFile::remove(defaultsPath);
    qv::DefaultsStore defaults(defaultsPath);
    qv::AudioDeviceManager devices(defaults, std::make_unique<NoDevices>());
    qv::AudioHostService host(devices);
    host.host().startOffline(rate, 256);
    qv::MetronomeEngine metronome(host, defaults, qv::MonotonicClock::steady());
    metronome.setTempo(300);
    metronome.setSubdivision(subdivision);
    const double slot =
        qv::MetronomeGrid(metronome.signature(), qv::slotsPerBeat(subdivision)).slotDuration(300);
    std::int64_t maximumError = 0;
    std::size_t missed = 0, clicks = 0;
    for (auto _ : state) {
        metronome.start();
        const auto output = host.host().renderOffline(static_cast<std::int64_t>(seconds * rate)).left;
        metronome.stop();
        const auto starts = clickStarts(output);
        const auto expected = static_cast<std::size_t>(std::ceil(seconds / slot));
        clicks = starts.size();
        missed = expected > clicks ? expected - clicks : 0;
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const auto ideal = static_cast<std::int64_t>(std::llround(static_cast<double>(k) * slot * rate));
            maximumError = std::max(maximumError, std::abs(starts[k] - ideal));
        }
        host.host().renderOffline(static_cast<std::int64_t>(rate)); // let the last click end
        host.stop();
        host.host().startOffline(rate, 256);
    }
    state.counters["maxErrorFrames"] = static_cast<double>(maximumError);
    state.counters["missedClicks"] = static_cast<double>(missed);
    state.counters["clicks"] = static_cast<double>(clicks);
    QFile::remove(defaultsPath);
}

} // namespace

// Quarter notes, eighths, sixteenths and triplets.
BENCHMARK(metronomeTimingAt300Bpm)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);
