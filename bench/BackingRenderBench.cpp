// Renders a three-minute backing with every group playing (drums, organ, guitar, bass, brass,
// strings, percussion) in the render's two job threads, and the six-second head render an edit asks
// for. The samples are made here: the timing is the renderer's, not a file reader's. "peakMiB" is
// the process's peak resident memory.
//
// Memory, release build, measured on 19 December 2026 with /proc/self/status (VmRSS now, VmHWM
// the peak; mallinfo2 for the heap blocks in use), under the application's heap policy:
//
// One render service, 20 songs (BM_BackingServiceMemory): SampledRenderWork at 44.1 kHz, the 16
// styles in turn at their own tempos, 48 to 64 bars, the twentieth song the first again (rock,
// 48 bars); the last render is held while the next is made and let go of then, as the player does.
//   before: 203 MiB after the first song, 402 MiB after the twentieth (1.98x), peak 987 MiB
//   (with a bossa of 64 bars last instead: 203 and 395 MiB, peak 1,012 MiB). The heap blocks in
//   use were 185.4 MiB after both songs: what grew was memory freed and kept by the allocator.
//   The player freed each song on the main thread after the service had handed freed memory
//   back, and the song's stems had been made on render threads whose arenas kept it.
//   now: 220 MiB after the first song, 206-214 MiB after the twentieth (0.94-0.97x), peak
//   832-848 MiB (a song of 64 bars rendering while the one before is held); heap blocks in use
//   185.4 MiB after both.
//
// A fresh service renders a three-minute song (BM_BackingServiceThreeMinutePeak; 90 bars at
// 120 bpm, 44.1 kHz; each style in a process of its own, --benchmark_filter=ThreeMinutePeak/N/),
// held after the render / peak while rendering, in MiB, before -> now (from run to run the peaks
// move by up to 60 MiB with the order in which the two render threads finish their groups, the
// held figures by up to 10 MiB):
//   rock 276 / 430 -> 274 / 365      blues 386 / 522 -> 366 / 376-436  funk 468 / 653 -> 437 / 449-463
//   bossa 329 / 402 -> 319 / 386     jazz 394 / 531 -> 364 / 385-432   disco 630 / 782 -> 538 / 602
//   soul 562 / 693 -> 527 / 546      popBallad 469 / 618 -> 453 / 522
//   neoSoul 264 / 326 -> 262 / 324   hipHop 268 / 330 -> 268 / 329     punk 302 / 367 -> 300 / 365
//   metal 283 / 415 -> 282 / 353     chaCha 455 / 639 -> 429 / 435-444 trainBeat 306 / 436 -> 304 / 372
//   reggae 414 / 594 -> 408 / 414    samba 445 / 625 -> 423 / 430
// Before, each sampled instrument kept the notes of its render until the next began (disco:
// 92 MiB), the guitar and the brass mixed their buses for the room into one more buffer as long
// as the song, the guitar's buses were stereo while their mono notes were placed, and the brass,
// whose three buses were made last, ran beside finished stems. Each stem is 62 MiB at this
// length; what the service holds beyond its stems is the decoded sample files of the style's
// instruments (disco: 120 MiB), kept so that an edit renders quickly.
//
// The app (build/release/Quorvalen/quorvalen under Xvfb, a dummy JACK server at 48 kHz; a song
// of 90 bars of disco at 120 bpm, the seven groups, opened from the notebook, which plays it;
// VmHWM and VmRSS of the process): 385-415 MiB before the song opens (102 MiB of it the JACK
// server's shared memory), peak 1,202 -> 1,027-1,053 MiB, 971 -> 859-885 MiB while it plays
// (three runs). The same as the session does it (BM_BackingSessionThreeMinuteSongMemory in
// BackingSessionBench.cpp): the song adds 808 -> 610 MiB at its peak and 612 -> 545 MiB while
// it plays. At the app's peak (heaptrack) the heap holds the seven finished stems (595 MB at
// 48 kHz) and the decoded sample files (109 MB) and no render buffer of the song's length
// besides: the app's peak for this song stays above 700 MiB whatever a render holds for itself.
//
// The app again, after two more cuts (same song and method, one run each; from run to run the
// figures move by about 20 MiB): the backing no longer renders its starting song while the app
// opens, but when a song is first shown or played, and the backing's bass line plays the bass
// library's own decoded notes instead of a copy of them (21 MB). Before -> now, in MiB:
//   idle on the Scales tab 385 -> 216, after opening the Backing tab (the notebook) 388 -> 223,
//   peak while the song opens 1,058 -> 908, while it plays 859 -> 817.
// At the peak (heaptrack, 732 MB of heap) the heap holds six finished stems and the guitar's
// being made (497 MB, each stereo stem 71 MB), the guitar's mono buses (71 MB), the decoded
// sample files of the song's instruments (114 MB) and the bass library (20 MB); the rest of the
// resident memory is the libraries, fonts and the JACK server's shared memory. The peak for a
// three-minute song stays above 700 MiB as long as the seven stems are held as float samples.
//
// The bass held as one channel and the limited drums of a drum version sharing the song's stem
// (30 December 2026, same method). The service benchmarks now give the song a bass line (the
// bench's one recorded note, mono as the bass snapshot's are; before, the service rendered no
// bass at all), so both columns below hold it; a drum version is a style's other version from the
// same take (BM_BackingServiceThreeMinuteDrumVersionPeak), whose drums are limited against the
// version the style is mixed with. Held / peak in MiB, before -> now, one run each:
//   rock 339 / 429 -> 308 / 398      blues 429 / 440 -> 399 / 409     funk 502 / 535 -> 471 / 503
//   bossa 392 / 411 -> 354 / 368     jazz 437 / 460 -> 405 / 443      disco 604 / 666 -> 573 / 635
//   soul 590 / 610 -> 561 / 579      popBallad 517 / 583 -> 488 / 522
//   neoSoul 326 / 385 -> 295 / 354   hipHop 331 / 391 -> 300 / 359    punk 366 / 378 -> 335 / 366
//   metal 340 / 409 -> 309 / 377     chaCha 495 / 507 -> 464 / 488    trainBeat 346 / 412 -> 339 / 373
//   reggae 474 / 479 -> 443 / 448    samba 490 / 495 -> 459 / 463
//   drum versions: popBallad/hiHat 701 / 861 -> 552 / 618, neoSoul/crossStick 511 / 644 -> 359 / 419,
//   hipHop/halfTime 517 / 650 -> 367 / 427
// The bass is one whole-song channel fewer (31 MiB at 44.1 kHz, 36 MB at 48 kHz). Before, the
// limiter copied the drums whole for the loop and again for the first pass, and built the band's
// mix, the ceiling curve and its running minimum as long as the song beside them (about 190 MiB
// at its height); now it mixes the band a block at a time and runs twice, once to find the last
// frame it lowers and once to write the frames up to there into the drums view's head, the song's
// stem being read past it. The samples are the same: the render of each style and of each of its
// drum versions, in a dry room and with the bass sent to a hall, hashes as before.
// BM_BackingLoopRead (a second of the loop's seven groups read frame by frame as the audio thread
// does; ten processes each, before and after in turn, on the shared machine): 0.87-1.66 ms,
// median 1.50 -> 0.73-1.69 ms, median 1.15: no growth beyond the machine's noise (a view reads
// through its own channel pointers rather than through the shared stem).
//
// The sampled instruments' files, measured on 30 December 2026 (release build, a loaded machine;
// before -> now): the piano, vibes, brass, strings and percussion hold a 16-bit file as its
// 16-bit frames instead of floats, and they and the drum kit let go of their decoded files (the
// kit also of its shaped samples) once a render's notes are placed, where they kept them for
// the next render. Every render gives the same samples as before, to the bit.
//   BM_BackingServiceThreeMinutePeak, held / peak in MiB (two runs each):
//     disco 539 / 604 -> 431 / 531     funk 438-440 / 473-483 -> 361 / 410-418
//   BM_BackingServiceMemory: after the first song 221 -> 156 MiB, after the twentieth
//     232-246 -> 170-188 MiB, peak 847-866 -> 755-782 MiB; heap in use 185.4 -> 139.1 MiB.
//   The cost is decoding again in every render. BM_SampledInstrumentNotes (64 piano notes,
//   one render): 8.3-8.7 -> 23-29 ms. BM_BackingServiceHeadRender (real time / process CPU):
//   179-200 / 292-331 -> 188-200 / 345-367 ms, in the noise of the machine's load for the wall
//   time. A kit that kept its decoded and shaped samples across renders (the instruments still
//   letting theirs go) measured 175-199 / 289-355 ms, and one that kept only its shaped samples
//   187-214 / 316-372 ms: no cheaper beyond that noise, so the kit shapes its samples again in
//   every render rather than hold them while a song plays. The guitar keeps its decoded files.
//
// The guitar's effects after its notes then ran block by block (4,096 frames) into its mono
// buses' own storage, where before each bus was copied to stereo and a one-bus guitar summed its
// room in one more stereo buffer (release build, 30 December 2026, one process per run, MiB):
//   BM_BackingServiceThreeMinutePeak, peak / held, before -> now:
//     disco 620 / 555 (three runs) -> 571-573 / 554-555 (four runs)
//     funk 466-499 / 453-456 -> 466-573 / 452-456 (six runs, seven): funk's peak is set where
//     the two render threads' groups meet, which moves by more than the guitar's 63 MB
//   BM_GuitarStemThreeMinutes (every other strum chopped, a medium room), median of three,
//   before -> now: disco's phaser 3.20 -> 3.42 s, the neo-soul chorus into the drive 2.15 ->
//   2.98 s, metal's heavy drive 1.57 -> 1.83 s. A driven bus runs its phaser and chorus twice,
//   once for the drive's peaks and once for its mid signal, as no second copy of it is kept;
//   the wah and the tone's channel pass, which level by whole-song peaks and work in place,
//   still run over the whole bus, and a song with drive switches renders twice.

//
// All of it together, with each render job handing what it freed back to the system as it ends
// and the guitar letting its decoded files go once its stem is made (release build, 30 December
// 2026, a machine of 15 cores; start of the day -> now):
//   BM_BackingServiceMemory: after the first song 150 MiB, after the twentieth 151 MiB (1.01x),
//     peak 672 MiB.
//   BM_BackingServiceThreeMinutePeak held / peak: disco 554 / 619 -> 467 / 470, funk 398 / 402.
//   BM_BackingSessionThreeMinuteSongMemory: the song adds 609 -> 458 MiB at its peak and
//     544 -> 438 MiB while it plays.
//   The app (same method as above, three runs): peak 881 -> 670-672 MiB, 802 -> 666-668 MiB
//     while it plays; 216-218 MiB idle, 106 MiB of it the JACK server's shared memory. Step by
//     step, peak / playing: the bass in one channel 847 / 769, the sixteen-bit files let go of
//     after each group 810 / 681, the jobs' freed memory handed back 734-747 / 681-693, the
//     guitar block by block 683-696 / 679-692, the guitar's files let go of 670-672 / 666-668.
//     At the peak the heap held the finished stems, the guitar's being made and the bass
//     library (20 MB); before the jobs handed back what they freed, the process was resident
//     about 80 MiB beyond that heap, the libraries and the JACK memory: what finished jobs had
//     freed into their threads' arenas.

#include "ProcessMemory.h"
#include "RenderedInstruments.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Keys/OrganSynth.h"
#include "QuorvalenBacking/Render/BackingRender.h"
#include "QuorvalenBacking/Render/GuitarStemRenderer.h"
#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"
#include "QuorvalenBacking/Samples/Room.h"
#include "QuorvalenBacking/Samples/StringsSampleSet.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/SampledRenderWork.h"
#include "QuorvalenPlatform/Memory/HeapPolicy.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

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

qv::BackingArrangement threeMinuteArrangement()
{
    qv::BackingArrangement parts;
    parts.style.id = "rock";
    parts.style.kind = qv::StyleKind::rock;
    parts.songStart = 1920;
    parts.endTick = 1920 * 91; // a bar of count-in and 90 bars of 2 s
    parts.sound.room = qv::RoomKind::dry;
    for (std::int64_t bar = 1; bar < 91; ++bar) {
        const std::int64_t at = bar * 1920;
        parts.bars.push_back({at, qv::Meter::fourFour, {}, bar - 1});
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

qv::ArrangedParts threeMinuteSong()
{
    return qv::ArrangedParts::of(threeMinuteArrangement());
}

// One recorded note cut to the asked length, as the bass snapshot plays its samples.
std::optional<qv::Stem> bassNote(int, std::uint8_t, double seconds, double)
{
    static const std::vector<float> note = decayingTone(82.4, 4.0, 1.0);
    const auto frames = std::min(note.size(), static_cast<std::size_t>(seconds * benchRate));
    std::vector<float> cut(note.begin(), note.begin() + static_cast<std::ptrdiff_t>(frames));
    return qv::Stem{cut, cut};
}

// Every group's made-up instrument, as a render takes them.
struct ToneBand {
    ToneKit kit;
    qv::OrganSynth organ;
    qv::LoadedGuitar guitar = toneGuitar();
    TonePercussion percussion;
    ToneStrings strings;
    ToneBrass brass;

    qv::RenderSources sources()
    {
        return {&kit, &organ, &guitar, &percussion, bassNote, nullptr, &strings, &brass};
    }
};

void BM_BackingRenderThreeMinutes(benchmark::State& state)
{
    const qv::ArrangedParts parts = threeMinuteSong();
    ToneBand band;
    const qv::RenderSources sources = band.sources();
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
    const qv::BackingArrangement song = threeMinuteArrangement();
    ToneBand band;
    const qv::RenderSources sources = band.sources();
    for (auto _ : state)
        benchmark::DoNotOptimize(qv::HeadBacking::render(song, 40, sources, 6.0, benchRate));
}

// The player's read of a rendered loop: every group's two channels frame by frame, each times its
// gain, as the audio thread mixes them; one second of the three-minute song's loop an iteration,
// walking on through it.
void BM_BackingLoopRead(benchmark::State& state)
{
    const qv::ArrangedParts parts = threeMinuteSong();
    ToneBand band;
    const qv::RenderSources sources = band.sources();
    const qv::PreparedBacking backing = qv::BackingRenderer::render(
        parts, sources, benchRate, qv::BackingMix::standard(), nullptr, qv::BackingRenderer::renderThreads);
    const std::vector<qv::StemView>& groups = backing.loop.groups;
    const std::int64_t loopFrames = backing.loop.frames();
    constexpr auto second = static_cast<std::int64_t>(benchRate);
    std::int64_t at = 0;
    for (auto _ : state) {
        float left = 0;
        float right = 0;
        for (std::int64_t j = 0; j < second; ++j) {
            const std::int64_t frame = (at + j) % loopFrames;
            for (std::size_t g = 0; g < groups.size(); ++g) {
                const auto gain = static_cast<float>(backing.gains[g]);
                left += gain * groups[g].at(0, frame);
                right += gain * groups[g].at(1, frame);
            }
        }
        at = (at + second) % loopFrames;
        benchmark::DoNotOptimize(left);
        benchmark::DoNotOptimize(right);
    }
    state.SetItemsProcessed(state.iterations() * second);
}
BENCHMARK(BM_BackingLoopRead)->Unit(benchmark::kMicrosecond);

// CPU is the whole process's, both render threads together: on a loaded machine the wall time
// varies with the other load, the CPU time much less.
BENCHMARK(BM_BackingRenderThreeMinutes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_BackingHeadRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The guitar stem of the three-minute song alone, every other strum chopped, in a medium room:
// disco's phaser, the neo-soul chorus into the drive, metal's heavy drive.
void BM_GuitarStemThreeMinutes(benchmark::State& state)
{
    static constexpr std::array styles{std::pair{"disco", false}, std::pair{"neoSoul", true},
                                       std::pair{"metal", false}};
    const auto [style, drive] = styles[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(style);
    qv::ArrangedParts parts = threeMinuteSong();
    parts.style.id = style;
    parts.guitarDrive = drive;
    parts.sound.room = qv::RoomKind::mediumRoom;
    for (std::size_t i = 1; i < parts.guitar.size(); i += 2) {
        parts.guitar[i].kind = qv::GuitarInstrument::Kind::etouffee;
        parts.guitar[i].chop = 0.12;
    }
    const qv::LoadedGuitar guitar = toneGuitar();
    const qv::Room::Reverb room;
    const std::int64_t frames = parts.frameOf(parts.endTick, benchRate);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            qv::BackingRenderer::renderGuitar(parts, guitar, frames, benchRate, 20, &room));
}
BENCHMARK(BM_GuitarStemThreeMinutes)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// `bars` bars of seventh chords over C, F and G at the style's own tempo.
qv::BackingRequest songOf(const qv::BackingStyle& style, int bars, double tempo)
{
    static constexpr const char* chords[] = {"C7", "F7", "C7", "G7"};
    std::string text;
    for (int bar = 0; bar < bars; ++bar)
        text += std::string("| ") + chords[bar % 4] + " ";
    text += "|";
    qv::BackingRequest request;
    request.chart = std::get<qv::ChordChart>(qv::parseChartText(text, "", qv::Meter::fourFour));
    request.style = style;
    request.tempo = tempo;
    request.sampleRate = benchRate;
    return request;
}

// One render service with the real instruments over 20 songs of the 16 styles in turn, 48 to
// 64 bars at each style's tempo, the last render held while the next is made, as the player
// holds the song it plays: resident memory after the first and the last song, and the peak.
// The twentieth song is the first again (rock, 48 bars), so that the two figures hold the
// same song and differ only by what the eighteen between left behind.
void BM_BackingServiceMemory(benchmark::State& state)
{
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    const auto& styles = qv::BackingStyle::builtIn();
    double first = 0;
    double last = 0;
    double firstLive = 0;
    double lastLive = 0;
    double peak = 0;
    for (auto _ : state) {
        qv::bench::restartPeak();
        qv::SampledRenderWork work{std::filesystem::path(QV_RENDERED_BACKING_DIR)};
        std::optional<qv::BackingRender> held;
        for (int song = 0; song < 20; ++song) {
            const int turn = song == 19 ? 0 : song;
            const qv::BackingStyle& style = styles[static_cast<std::size_t>(turn) % styles.size()];
            auto outcome = work.render(songOf(style, 48 + 4 * (turn % 5), style.nativeTempo));
            if (auto* render = std::get_if<qv::BackingRender>(&outcome)) {
                // The player lets go of the song it played and hands its memory back.
                held = std::move(*render);
                qv::returnFreedHeap();
            }
            if (song == 0) {
                first = qv::bench::statusMiB("VmRSS");
                firstLive = qv::bench::liveHeapMiB();
            }
        }
        last = qv::bench::statusMiB("VmRSS");
        lastLive = qv::bench::liveHeapMiB();
        peak = qv::bench::statusMiB("VmHWM");
    }
    state.counters["afterFirstMiB"] = first;
    state.counters["afterLastMiB"] = last;
    state.counters["lastOverFirst"] = first > 0 ? last / first : 0;
    state.counters["firstLiveMiB"] = firstLive;
    state.counters["lastLiveMiB"] = lastLive;
    state.counters["peakMiB"] = peak;
}
BENCHMARK(BM_BackingServiceMemory)->Unit(benchmark::kSecond)->Iterations(1);

// Renders `request` in a fresh service, its bass line played by one recorded note as the bass
// snapshot plays its samples: the peak resident memory of the process while it does, and what it
// holds after.
void measureThreeMinutes(benchmark::State& state, const qv::BackingRequest& request)
{
    double peak = 0;
    double after = 0;
    for (auto _ : state) {
        qv::bench::restartPeak();
        qv::SampledRenderWork work{std::filesystem::path(QV_RENDERED_BACKING_DIR), bassNote};
        auto outcome = work.render(request);
        benchmark::DoNotOptimize(outcome);
        after = qv::bench::statusMiB("VmRSS");
        peak = qv::bench::statusMiB("VmHWM");
    }
    state.counters["peakMiB"] = peak;
    state.counters["heldMiB"] = after;
}

// A three-minute song (90 bars at 120 bpm) of one style.
void BM_BackingServiceThreeMinutePeak(benchmark::State& state)
{
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    const qv::BackingStyle& style = qv::BackingStyle::builtIn()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(style.id);
    measureThreeMinutes(state, songOf(style, 90, 120));
}
BENCHMARK(BM_BackingServiceThreeMinutePeak)->DenseRange(0, 15)->Unit(benchmark::kSecond)->Iterations(1);

// The same with a drum version of the style other than its first one from the same take, whose
// drums are limited against the version the style is mixed with: the loop and the first pass each
// hold limited drums of their own. One version per argument, each in a process of its own.
void BM_BackingServiceThreeMinuteDrumVersionPeak(benchmark::State& state)
{
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    static constexpr std::pair<const char*, const char*> versions[] = {
        {"popBallad", "hiHat"}, {"neoSoul", "crossStick"}, {"hipHop", "halfTime"}};
    const auto& [styleID, versionID] = versions[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(styleID) + "/" + versionID);
    qv::BackingRequest request = songOf(*qv::BackingStyle::named(styleID), 90, 120);
    request.sound.drumPlay = versionID;
    measureThreeMinutes(state, request);
}
BENCHMARK(BM_BackingServiceThreeMinuteDrumVersionPeak)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The piano's notes of four bars of comping, as a render asks for them: the instrument is
// reset before and after, as the keys renderer does, so that each iteration is one render.
void BM_SampledInstrumentNotes(benchmark::State& state)
{
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    const auto piano = qv::LoadedInstrument::open(std::filesystem::path(QV_RENDERED_BACKING_DIR) / "piano");
    if (!piano) {
        state.SkipWithError("the piano does not open");
        return;
    }
    static constexpr int chords[][4] = {
        {48, 52, 55, 58}, {53, 57, 60, 63}, {48, 52, 55, 58}, {55, 59, 62, 65}};
    for (auto _ : state) {
        piano->resetCounters();
        for (int beat = 0; beat < 16; ++beat) {
            for (const int midi : chords[beat / 4])
                benchmark::DoNotOptimize(
                    piano->sharedNote(midi + 12 * (beat % 2), 70 + beat, 0.4, benchRate));
        }
        piano->resetCounters();
    }
}
BENCHMARK(BM_SampledInstrumentNotes)->Unit(benchmark::kMillisecond);

// The head render an edit asks for from a render service with the real instruments, after the
// song has been rendered once: six seconds of a three-minute disco song from bar 40.
void BM_BackingServiceHeadRender(benchmark::State& state)
{
    if (!qv::bench::instrumentsRendered()) {
        state.SkipWithError("the backing instruments are not rendered");
        return;
    }
    const auto style = qv::BackingStyle::named("disco");
    qv::SampledRenderWork work{std::filesystem::path(QV_RENDERED_BACKING_DIR)};
    const qv::BackingRequest request = songOf(*style, 90, 120);
    benchmark::DoNotOptimize(work.render(request));
    for (auto _ : state)
        benchmark::DoNotOptimize(work.renderHead(request, 40));
}
BENCHMARK(BM_BackingServiceHeadRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
