// Time from the play call to the first sound of a score once the bass samples are loaded,
// on the offline host at 48 kHz: the benchmark's time is what `play` spends rendering and
// scheduling a 200-measure score (1600 eighth notes of varied articulation, dynamics and
// techniques) with a cold render cache, after which the first note is heard exactly the
// player's fixed lead later. Counters: "leadMs" (the fixed lead), "onsetErrorFrames"
// (first sound against the scheduled frame, target 0) and "renders" (distinct sounds
// rendered before the start).
#include "BenchApplication.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostService.h"
#include "Audio/AudioSystem.h"
#include "Audio/BassSampleLibrary.h"
#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/ScorePlayer.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double rate = 48000;

class NoDevices final : public qv::AudioSystem {
public:
    std::optional<qv::AudioDeviceList> devices(qv::AudioBackend) override { return qv::AudioDeviceList{}; }
};

// Time is the host's rendered frames: frame n is heard at n / rate.
class RenderedTime final : public qv::ScorePlayerTime {
public:
    explicit RenderedTime(const qv::AudioHost& host) : host_(host) {}
    double now() const override { return static_cast<double>(host_.currentFrame()) / rate; }
    std::int64_t frameHeardAt(double seconds) const override { return std::llround(seconds * rate); }
    double sampleRate() const override { return rate; }

private:
    const qv::AudioHost& host_;
};

class NoScheduler final : public qv::Scheduler {
public:
    void after(double, std::function<void()>) override {}
};

// The recordings the library wants, as sines: the notes and the two demo loops.
void writeSineRecordings(const QString& folder)
{
    std::vector<std::pair<std::string, double>> recordings{{"demo_1", 55.0}, {"demo_2", 82.5}};
    for (int midi = qv::BassSampleLibrary::lowestMidi; midi <= qv::BassSampleLibrary::highestMidi; ++midi)
        recordings.emplace_back(qv::BassSampleLibrary::fileName(midi),
                                440.0 * std::pow(2.0, (midi - 69) / 12.0));
    for (const auto& [name, frequency] : recordings) {
        auto buffer = qv::SampleBuffer::silent(rate, 1, static_cast<std::size_t>(rate));
        for (std::size_t i = 0; i < buffer.frameCount(); ++i)
            buffer.channels[0][i] =
                static_cast<float>(0.5 * std::cos(2 * std::numbers::pi * frequency * i / rate));
        qv::AudioFile::writeWav(folder.toStdString() + "/" + name + ".wav", buffer);
    }
}

qv::Score twoHundredMeasures()
{
    qv::ScoreContent content;
    content.tempo = qv::Tempo(120, qv::TimeSignature());
    const std::array dynamics{qv::Dynamic::p, qv::Dynamic::mf, qv::Dynamic::f};
    const std::array techniques{qv::PlayingTechniques(), qv::PlayingTechniques::vibrato,
                                qv::PlayingTechniques::palmMute, qv::PlayingTechniques::ghost};
    for (int i = 0; i < 200 * 8; ++i) {
        qv::TranscribedNote::Fields note;
        note.id = qv::Uuid::random();
        note.midiNote = 28 + (i * 7) % 24;
        note.onset = 0.25 * i;
        note.duration = 0.25;
        note.velocity = 0.8f;
        note.articulation.length = qv::Articulation::allLengths[static_cast<std::size_t>(i / 3) % 5];
        if (i % 16 == 0)
            note.dynamic = dynamics[static_cast<std::size_t>(i / 16) % 3];
        note.techniques = techniques[static_cast<std::size_t>(i / 5) % 4];
        content.notes.emplace_back(note);
    }
    return qv::Score(qv::Uuid::random(), std::move(content));
}

void scorePlayToFirstSound(benchmark::State& state)
{
    qv::bench::ensureApplication();
    QTemporaryDir folder;
    writeSineRecordings(folder.path());
    qv::DefaultsStore defaults(folder.filePath(QStringLiteral("defaults.json")));
    qv::AudioDeviceManager devices(defaults, std::make_unique<NoDevices>());
    qv::AudioHostService host(devices);
    host.host().startOffline(rate, 256);
    qv::BassSampleLibrary samples(folder.path().toStdString());
    samples.loadAll();
    if (!samples.isLoaded()) {
        state.SkipWithError("the recordings did not load");
        return;
    }
    qv::ScorePlayheadClock clock;
    const qv::Score score = twoHundredMeasures();
    std::int64_t worstError = 0;
    std::size_t renders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        qv::ScorePlayer player({host, samples, clock, nullptr, std::make_unique<NoScheduler>(),
                                std::make_unique<RenderedTime>(host.host()), [] { return false; }});
        state.ResumeTiming();
        player.play(score, 0);
        state.PauseTiming();
        if (!player.isPlaying()) {
            state.SkipWithError(
                player.errorText().value_or(QStringLiteral("nothing played")).toStdString().c_str());
            break;
        }
        const auto from = host.host().currentFrame();
        const auto output = host.host().renderOffline(static_cast<std::int64_t>(0.3 * rate)).left;
        std::int64_t first = 0;
        while (first < static_cast<std::int64_t>(output.size())
               && output[static_cast<std::size_t>(first)] == 0)
            ++first;
        worstError = std::max(worstError, std::abs(from + first - player.originFrame()));
        renders = player.cache().size();
        player.stop();
        host.host().renderOffline(256);
        state.ResumeTiming();
    }
    state.counters["leadMs"] = qv::ScorePlayer::lead * 1000;
    state.counters["onsetErrorFrames"] = static_cast<double>(worstError);
    state.counters["renders"] = static_cast<double>(renders);
}

} // namespace

BENCHMARK(scorePlayToFirstSound)->Unit(benchmark::kMillisecond);
