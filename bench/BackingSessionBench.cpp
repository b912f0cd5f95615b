// The backing session as the user meets it, on an offline host paced like a device: from
// pressing play on a loaded three-minute song to the first sound, and from an edit while it
// plays to the moment the edit is heard. The real instruments of the build are used; the
// benchmarks skip when they have not been rendered (target backing-samples).
#include "BenchApplication.h"
#include "ProcessMemory.h"
#include "RenderedInstruments.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Backing/BackingSession.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/SampledRenderWork.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double sessionBenchRate = 44100;

// Ninety bars of 2 s at 120 bpm: three minutes.
qv::ChordChart threeMinuteChart(const char* chords)
{
    std::string text;
    for (int bar = 0; bar < 90; ++bar)
        text += std::string("| ") + chords[bar % 4] + "7 ";
    text += "|";
    return std::get<qv::ChordChart>(qv::parseChartText(text, "", qv::Meter::fourFour));
}

class SilentMachine final : public qv::AudioSystem {
public:
    std::optional<qv::AudioDeviceList> devices(qv::AudioBackend) override { return std::nullopt; }
};

struct SessionRig {
    QTemporaryDir folder;
    qv::DefaultsStore defaults{QDir(folder.path()).filePath("defaults.json")};
    qv::AudioDeviceManager devices{defaults, std::make_unique<SilentMachine>()};
    qv::AudioHostService host{devices};
    qv::BackingSession session{
        defaults, std::make_unique<qv::SampledRenderWork>(std::filesystem::path(QV_RENDERED_BACKING_DIR)),
        &host.host(), qv::BackingSession::Role::player};
    Clock::time_point origin = Clock::now();
    std::int64_t rendered = 0;
    bool sounded = false;
    int installs = 0;

    double rate = sessionBenchRate;

    explicit SessionRig(double hostRate = sessionBenchRate) : rate(hostRate)
    {
        host.host().startOffline(rate, 256);
        QObject::connect(&session, &qv::BackingSession::renderInstalled, [this] { ++installs; });
    }

    // Renders the audio the wall clock has reached, lets the main thread turn, and notes
    // the first sound.
    void pace()
    {
        const double seconds = std::chrono::duration<double>(Clock::now() - origin).count();
        const auto target = static_cast<std::int64_t>(seconds * rate);
        if (target > rendered) {
            const auto out = host.host().renderOffline(target - rendered);
            for (const float x : out.left)
                sounded = sounded || std::fabs(x) > 1e-4f;
            rendered = target;
        }
        QCoreApplication::processEvents();
    }
    template <typename Condition> double secondsUntil(Condition condition)
    {
        const auto from = Clock::now();
        while (!condition() && Clock::now() - from < std::chrono::seconds(30))
            pace();
        return std::chrono::duration<double>(Clock::now() - from).count();
    }
};

void BM_BackingPressPlayToFirstSound(benchmark::State& state)
{
    qv::bench::ensureApplication();
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    SessionRig rig;
    rig.session.setChart(threeMinuteChart("FBFC"));
    rig.secondsUntil([&] { return rig.session.status() == qv::BackingSession::Status::ready; });
    double seconds = 0;
    for (auto _ : state) {
        rig.sounded = false;
        rig.session.play();
        seconds = rig.secondsUntil([&] { return rig.sounded; });
        state.SetIterationTime(seconds);
        rig.session.stop();
        rig.secondsUntil([&] { return rig.session.status() == qv::BackingSession::Status::ready; });
    }
    state.counters["first_sound_s"] = seconds;
}
BENCHMARK(BM_BackingPressPlayToFirstSound)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// An edit that changes the bass line while the song plays is heard through a head render
// from the next bar; a change of key (a transposition) through one from the next beat, so
// within a bar. The time is that from the edit until the new render sounds; the full render
// then takes over outside the measured time, so that every edit meets the loop alone.
void BM_BackingEditHeardWhilePlaying(benchmark::State& state)
{
    qv::bench::ensureApplication();
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    SessionRig rig;
    const bool keyChange = state.range(0) == 1;
    rig.session.setChart(threeMinuteChart("FBFC"));
    rig.session.play();
    rig.secondsUntil([&] { return rig.session.status() == qv::BackingSession::Status::playing; });
    // Past the count-in: edits land in the loop.
    rig.secondsUntil([&] { return rig.session.loopPosition().has_value(); });
    double seconds = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        const int installsBefore = rig.installs;
        if (keyChange)
            rig.session.setTransposition(step % 2 == 1 ? 2 : 0);
        else
            rig.session.setBassVersion(step);
        const auto heard = [&] {
            const qv::BackingRender* render = rig.session.render();
            return render != nullptr && render->request == rig.session.makeRequest();
        };
        seconds = rig.secondsUntil(heard);
        state.SetIterationTime(seconds);
        // The head, then the full render taking over from it.
        rig.secondsUntil([&] { return rig.installs >= installsBefore + 2; });
    }
    state.counters["heard_after_s"] = seconds;
}
BENCHMARK(BM_BackingEditHeardWhilePlaying)
    ->ArgName("keyChange")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The memory of opening a three-minute song and playing it, as the app's backing tab does it:
// the session with the real instruments renders the song (the seven groups of disco) on an
// offline host at 48 kHz, then plays 10 s of it. "openedMiB" is the resident memory the
// session added by its peak while the song was prepared (VmHWM, started again from the
// memory of the rig before the song), "playingMiB" what it holds while the song plays.
void BM_BackingSessionThreeMinuteSongMemory(benchmark::State& state)
{
    qv::bench::ensureApplication();
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    double before = 0;
    double peak = 0;
    double playing = 0;
    for (auto _ : state) {
        SessionRig rig(48000);
        before = qv::bench::statusMiB("VmRSS");
        qv::bench::restartPeak();
        rig.session.setStyle(*qv::BackingStyle::named("disco"));
        rig.session.setTempo(120);
        rig.session.setChart(threeMinuteChart("FBFC"));
        rig.secondsUntil([&] { return rig.session.status() == qv::BackingSession::Status::ready; });
        rig.session.play();
        const auto from = Clock::now();
        rig.secondsUntil([&] { return Clock::now() - from > std::chrono::seconds(10); });
        playing = qv::bench::statusMiB("VmRSS");
        peak = qv::bench::statusMiB("VmHWM");
        rig.session.stop();
    }
    state.counters["beforeMiB"] = before;
    state.counters["peakMiB"] = peak;
    state.counters["openedMiB"] = peak - before;
    state.counters["playingMiB"] = playing - before;
}
BENCHMARK(BM_BackingSessionThreeMinuteSongMemory)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
