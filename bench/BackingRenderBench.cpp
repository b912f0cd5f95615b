// Renders a three-minute backing with every group playing (drums, organ, guitar, bass, brass,
// strings, percussion) in the render's two job threads, and the six-second head render an edit asks
// for. The samples are made here: the timing is the renderer's, not a file reader's. "peakMiB" is
// the process's peak resident memory.
//
// Memory of one render service with the real instruments (SampledRenderWork at 44.1 kHz; 20 songs
// of the 16 styles in turn, 48 to 64 bars at each style's tempo; resident memory after each
// song; the engine of the plain build, whose buffers are those of a release build), measured on
// 19 December 2026:
//   before the service let go of what earlier songs left: 258 MiB after the first song (rock),
//   1,095 MiB after the twentieth (908 MiB once the C library handed freed memory back), peak
//   1,328 MiB. The stem cache kept the stems of groups the new song does not play (the brass of
//   an earlier song under a song without brass), every sampled instrument kept up to 64 MB of
//   the notes of every song rendered before and up to 256 MB of decoded files of instruments the
//   song does not play, and the job threads' allocator arenas kept what the largest song needed.
//   now: 207 MiB after the first song, 269 MiB after the twentieth (bossa, 64 bars), peak 861 MiB
//   (pop ballad). The same style later in the run: rock 207 then 212 MiB (48 and 52 bars), funk
//   409 then 415 MiB (56 and 60 bars), bossa 210 then 269 MiB (60 and 64 bars): what a service
//   holds is the song it rendered.
//   A three-minute song (90 bars at 120 bpm) peaks in the service at 446 MiB (rock), 641 MiB
//   (blues) and 757 MiB (funk): the peak is the render's own buffers, not yet brought down.

#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"
#include "QuorvalenBacking/Samples/StringsSampleSet.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>

namespace {

constexpr double benchRate = 44100;

std::vector<float> decayingTone(double frequency, double seconds, double decay)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * benchRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / benchRate;
        samples[i] = static_cast<float>(0.5 * std::exp(-t / decay) * std::sin(2 * M_PI * frequency * t));
    }
    return samples;
}

std::shared_ptr<const qv::Stem> stereo(const std::vector<float>& samples)
{
    return std::make_shared<const qv::Stem>(qv::Stem{samples, samples});
}

class ToneKit final : public qv::DrumKitSource {
public:
    void beginRender(bool) override {}
    void endRender() override {}
    std::shared_ptr<const qv::Stem> processedSample(const qv::DrumHit& hit, const qv::DrumTone&,
                                                    double) override
    {
        return hit.voice == qv::DrumVoice::kick ? kick_ : hat_;
    }

private:
    std::shared_ptr<const qv::Stem> kick_ = stereo(decayingTone(60, 0.6, 0.15));
    std::shared_ptr<const qv::Stem> hat_ = stereo(decayingTone(7000, 0.3, 0.05));
};

class TonePercussion final : public qv::PercussionSampleSet {
    class Voice final : public qv::KeysSource {
    public:
        std::shared_ptr<const qv::Stem> sharedNote(int, int, double, double) override { return hit_; }

    private:
        std::shared_ptr<const qv::Stem> hit_ = stereo(decayingTone(2500, 0.4, 0.08));
    };

public:
    qv::KeysSource* instrument(qv::PercussionInstrument) override { return &voice_; }
    void resetCounters() override {}

private:
    Voice voice_;
};

// A tone as long as asked, as the sustained brass and string samples give.
class HeldTone final : public qv::KeysSource {
public:
    std::shared_ptr<const qv::Stem> sharedNote(int, int, double seconds, double) override
    {
        const auto frames =
            std::min(tone_.size(), static_cast<std::size_t>(std::max(seconds, 0.0) * benchRate));
        std::vector<float> cut(tone_.begin(), tone_.begin() + static_cast<std::ptrdiff_t>(frames));
        return std::make_shared<const qv::Stem>(qv::Stem{cut, cut});
    }

private:
    std::vector<float> tone_ = decayingTone(440, 4.0, 3.0);
};

class ToneBrass final : public qv::BrassSampleSet {
public:
    Voice voiceFor(const qv::BrassNote&) override { return {&voice_, false, 0}; }
    void resetCounters() override {}

private:
    HeldTone voice_;
};

class ToneStrings final : public qv::StringsSampleSet {
public:
    qv::KeysSource* sustain(qv::StringNote::Section) override { return &voice_; }
    qv::KeysSource* pizzicato(qv::StringNote::Section) override { return nullptr; }
    void resetCounters() override {}

private:
    HeldTone voice_;
};

qv::LoadedGuitar toneGuitar()
{
    qv::GuitarInstrument instrument;
    instrument.sampleRate = benchRate;
    for (int string = 1; string <= 6; ++string) {
        for (int fret = 0; fret <= 5; ++fret) {
            for (const char* kind : {"tenue", "etouffee", "morte"}) {
                qv::GuitarInstrument::Sample sample;
                sample.string = string;
                sample.fret = fret;
                sample.kind = kind;
                sample.layer = "moyen";
                sample.file = std::to_string(string * 10 + fret) + ".wav";
                instrument.samples.push_back(sample);
            }
        }
    }
    return {instrument, "/bench", [](const std::filesystem::path& path) {
                auto samples = decayingTone(80.0 + 5.0 * std::stod(path.stem().string()), 3.0, 0.8);
                return std::optional(std::pair{samples, samples});
            }};
}

qv::ArrangedParts threeMinuteSong()
{
    qv::ArrangedParts parts;
    parts.style.id = "rock";
    parts.style.kind = qv::StyleKind::rock;
    parts.songStart = 1920;
    parts.endTick = 1920 * 91; // a bar of count-in and 90 bars of 2 s
    parts.sound.room = qv::RoomKind::dry;
    for (std::int64_t bar = 1; bar < 91; ++bar) {
        const std::int64_t at = bar * 1920;
        parts.barStarts.push_back(at);
        for (std::int64_t eighth = 0; eighth < 8; ++eighth) {
            const auto voice = eighth % 4 == 0 ? qv::DrumVoice::kick : qv::DrumVoice::hatClosed;
            parts.drums.push_back(qv::DrumHit::struck(at + eighth * 240, 42, voice, 100));
            parts.percussion.push_back({at + eighth * 240, qv::PercussionInstrument::shaker, 60, 90, 0});
        }
        parts.comping.push_back({at, 900, {60, 64, 67, 71}, 90, "Cmaj7", {}, {}});
        parts.comping.push_back({at + 960, 900, {62, 65, 69, 72}, 90, "Dm7", {}, {}});
        for (std::int64_t beat = 0; beat < 4; ++beat) {
            qv::GuitarStrum strum;
            strum.tick = at + beat * 480;
            strum.duration = 480;
            strum.notes = {{6, 3}, {5, 2}, {4, 0}, {3, 0}, {2, 0}, {1, 3}};
            parts.guitar.push_back(strum);
            parts.bass.push_back({at + beat * 480, 460, 40, 100});
        }
        for (const std::int64_t hit : {std::int64_t{0}, std::int64_t{1200}}) {
            for (const auto& [midi, instrument] : {std::pair{76, qv::BrassNote::Instrument::trumpet},
                                                   std::pair{72, qv::BrassNote::Instrument::trumpet},
                                                   std::pair{64, qv::BrassNote::Instrument::trombone}}) {
                qv::BrassNote note;
                note.tick = at + hit;
                note.duration = 360;
                note.midi = midi;
                note.velocity = 100;
                note.instrument = instrument;
                note.fall = hit > 0 ? std::optional(0.2) : std::nullopt;
                parts.brass.push_back(note);
            }
        }
        for (const auto section : qv::allStringSections)
            parts.strings.push_back({at, 1900, 76 - 12 * static_cast<int>(section), 80, section, false});
    }
    return parts;
}

// One recorded note cut to the asked length, as the bass snapshot plays its samples.
std::optional<qv::Stem> bassNote(int, std::uint8_t, double seconds, double)
{
    static const std::vector<float> note = decayingTone(82.4, 4.0, 1.0);
    const auto frames = std::min(note.size(), static_cast<std::size_t>(seconds * benchRate));
    std::vector<float> cut(note.begin(), note.begin() + static_cast<std::ptrdiff_t>(frames));
    return qv::Stem{cut, cut};
}

void BM_BackingRenderThreeMinutes(benchmark::State& state)
{
    const qv::ArrangedParts parts = threeMinuteSong();
    ToneKit kit;
    qv::OrganSynth organ;
    const qv::LoadedGuitar guitar = toneGuitar();
    TonePercussion percussion;
    ToneStrings strings;
    ToneBrass brass;
    const qv::RenderSources sources{&kit, &organ, &guitar, &percussion, bassNote, nullptr, &strings, &brass};
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::BackingRenderer::render(parts, sources, benchRate,
                                                             qv::BackingMix::standard(), nullptr,
                                                             qv::BackingRenderer::renderThreads));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peakMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_BackingHeadRender(benchmark::State& state)
{
    const qv::ArrangedParts parts = threeMinuteSong();
    ToneKit kit;
    qv::OrganSynth organ;
    const qv::LoadedGuitar guitar = toneGuitar();
    TonePercussion percussion;
    ToneStrings strings;
    ToneBrass brass;
    const qv::RenderSources sources{&kit, &organ, &guitar, &percussion, bassNote, nullptr, &strings, &brass};
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::HeadBacking::render(parts, 40, sources, 6.0, benchRate));
}

// CPU is the whole process's, both render threads together: on a loaded machine the wall time
// varies with the other load, the CPU time much less.
BENCHMARK(BM_BackingRenderThreeMinutes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_BackingHeadRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
