// Accuracy and latency of the tuner's analysis on bass notes, beside aubio's `aubiopitch`
// (yin and its default method) and Pd's `sigmund~` run on the same files when installed.
//
// TunerAccuracy: each row is one kind of synthetic tone at one note and one device rate, over
// seven detunings (in tune, ±1, ±3, ±10 cents), 3 s from the note's start:
//   sine, pluck (harmonics 1-6 at 1/k, 1 ms attack, decay time constant 1.5 s/√k), both again
//   at -20 dBFS over white noise at -50 dBFS ("-noisy"), a pluck gliding in from 5 % sharp
//   (time constant 0.15 s), a pluck slid into its note from a fret below (100 cents flat,
//   rising along a raised cosine in cents to the note over the first 40 ms, then steady:
//   "slide"), a pluck 16 dB over 50 Hz mains hum at -30 dBFS that sounded alone
//   for 1 s before ("hum"), the same pluck with 50 or 60 Hz hum that starts with it
//   ("hum50-with-note", "hum60-with-note"), a bright slap-like pluck (24 harmonics, a 10 ms
//   click, 1 % sharp at the attack) and the same slap 45 cents sharp at the attack
//   ("slap-sharp"), its pitch falling back with time constant 0.03 s, and, at 44.1 and 48 kHz
//   only, the pluck with 60 Hz hum that starts with it whose fundamental is 16.5 dB under its
//   place in the series ("hum60-weak-fundamental": a low string whose pickup hears its
//   fundamental weakly, so that the block repeats about half as well at the octave above, nearer
//   still at B0 for the mains' line beside B1; the General MIDI pick bass's own B0, its third
//   partial the strongest, never repeats well enough at the octave to show it).
// TunerRecorded: the General MIDI finger, pick, fretless and slap basses, every note from B0
//   to G3 at 44.1 and 48 kHz, rendered at build time (tools/render-tuner-basses.sh); each
//   note's truth is measured from its partials. One row per bass and rate (the worst note),
//   and one per note (TunerRecordedNote). "pick-hum60" is the pick bass at -10 dBFS peak over
//   60 Hz hum at -30 dBFS that starts with the note (B0's partials lie 1.7, 3.5 and 5.2 Hz
//   from the hum's lines); its humCents is the largest difference over 0.5-2.5 s between its
//   readings and those of the same note without hum, the hum's own pull (the recorded note's
//   pitch still settles there, which driftCents counts too).
// Counters (worst over the detunings or notes), time counted from the note's start:
//   steadyCents  largest |median error| over 1.0-2.5 s, in cents
//   jitterCents  largest change from one reading to the next over 1.0-2.5 s
//   lockSeconds  until every later reading (to 2.5 s) stays within ±1 cent; 3 when never
//   followSeconds the same against the pitch the tone sounds at the reading's time (a glide's
//                or a slap's falling pitch, a slide's rising one; the note's own for the
//                other tones)
//   wrongNotes   readings after 0.1 s more than 50 cents from every pitch of the last 0.2 s
//   wrongSeconds the longest stretch of such wrong readings up to 2.5 s (the recorded notes
//                are released at 2.8 s), in seconds shown
//   blankSeconds time over 0.2-2.5 s without a reading while the note still sounds
//   firstSeconds until the first reading
//   gapSeconds   time without a reading between the first reading and 2.5 s
//   driftCents   largest |error| over 0.5-2.5 s
// and the same for `aubiopitch -p yin` ("yin."), its default method ("aubio.") and
// `sigmund~ -npts 8192 -hop 512 pitch` ("sigmund."); aubio uses -B 4096 -H 512. The peers'
// windows and hops double at 96 kHz so that they hold the same time. Our readings are what
// the tuner shows (the held note), one per hop. TunerHumAlone counts our readings of hum
// alone (it should show nothing), TunerHumAfterSilence those of hum that begins after 1 s of
// silence, so with an onset as a note's (50 and 60 Hz, over a -80 dBFS noise floor and none,
// 3 s of hum each); TunerHumAfterNote those of the hum once a note played over
// it is damped (50 and 60 Hz hum heard alone for 1 s, then B0, E1, A1, D2 or G2 16 dB over
// it for 1.5 s): "humReadings" counts the readings from the damping on more than 50 cents
// from the note, the hum's (or the damping's own). The wall time is the cost of our analysis
// of the files; tunerReading gives the cost of one reading.
//
// Figures on the development machine, ours only, 44.1 / 48 kHz, the worst note of each family
// (lockSeconds, which followSeconds equals unless given; wrongSeconds is 0 for every family):
//   sine, pluck, sine-noisy, pluck-noisy  0.093 / 0.085 s, first reading by 0.093 / 0.085 s
//   glide            0.952 / 0.896 s, follow 0.836 / 0.661 s (still moving 200 cents/s at 0.15 s
//                    with a window some 43 ms behind, it cannot follow much before 0.45 s; 48 kHz
//                    G2 followed from 0.811 s while its estimates falling through 100 Hz counted
//                    as hum)
//   slide            0.139 / 0.128 s (E1 / B0), first 0.093 / 0.085 s; 0.209 / 0.192 s while
//                    the fit reached back into the slide's end, the memory's mean held the
//                    estimates of it and the refinement's stretch started in it
//   hum              0.324 / 0.323 s from the note's start
//   slap             0.209 / 0.192 s (every note), first 0.139 / 0.128 s (G2); 0.232 /
//                    0.213 s while the refinement took over at its first reading (+1.02 cents
//                    at 0.209 s, its stretch still holding the sharp attack) rather than once
//                    it agreed with the fit; 0.255 / 0.235 s (G2) while the mean of the first
//                    fits, each holding the sharp attack, was shown
//   slap-sharp       0.302 / 0.277 s, first 0.139 / 0.128 s (G2); 0.163 / 0.149 s while its
//                    estimates on the 50 Hz series counted as hum alone though they moved
//   hum50-with-note  0.464 / 0.448 s
//   hum60-with-note  0.511 / 0.533 s (B0); E1 0.116 / 0.277 s (before the hum is found, a
//                    harmonic beside a line of the mains series pulls the first readings)
//   hum60-weak-fundamental  0.580 / 0.576 s (B0, pulled by the hum until it is found), first
//                    0.116 / 0.107 s (B0); wrongSeconds 0.070 / 0.085 s (B0 read as B1 from its
//                    first reading at 0.093 / 0.085 s, 18 / 17 readings, gaps 0.023 / 0.043 s) while
//                    the octave above was taken early in a note for a block that repeats almost
//                    perfectly at the note's own period, or over a note already held below it;
//                    48 kHz E1 locks at 0.256 s, 0.235 s while the octave above was taken and left
//                    again. Every other row (all 546, every counter) is the same to the last digit
//                    with the note below kept as without it
//   recorded basses  first 0.138 / 0.126 (finger), 0.091 / 0.084 (fretless), 0.137 / 0.126
//                    (pick), 0.161 / 0.148 (pick-hum60), 0.138 / 0.147 s (slap); humCents
//                    (pick-hum60) 1.13 / 0.99; slap G1 first 0.113 / 0.104 s (0.136 / 0.125 s
//                    while counted as hum). The fretless C1-D#1 slide up some 60 cents over
//                    their first windows: taken as slides, they are refined from where they
//                    rest and read 0.1-0.2 cent higher as they drift down through the cent,
//                    their lock (per note, all over 1.1 s) 0.06-0.13 s later (slap F3 at
//                    44.1 kHz 0.023 s later)
//   TunerHumAlone 0 / 0 readings; TunerHumAfterSilence 0 / 0 (504 / 552 before a sound on the
//   mains series that holds its level over whole periods of the mains counted as hum heard alone
//   while the gate counted it as a ringing note; every other figure the same to the last digit);
//   TunerHumAfterNote 0 / 1 (32 / 37 before the series of the
//   mains found counted as hum while the gate still counted the note as ringing; the one left
//   is A1's damping, 76 cents sharp); tunerReading 1.7 ms a reading, the same before and
//   after the slide, the hum that stands still and the latest fit shown (1.64-1.81 ms over
//   eight runs of each on a loaded machine), and after the hand-over that waits for the fit
//   (1.76-1.94 ms over six runs of each, before and after, on a loaded machine).
#include "TunerBenchBasses.h"
#include "TunerBenchPeers.h"
#include "TunerBenchTones.h"

#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace qv {
namespace {

using bench::TimedReading;

constexpr std::array<double, 7> detunings{0, 1, -1, 3, -3, 10, -10};
constexpr std::array<double, 3> rates{44100, 48000, 96000};

struct Note {
    const char* name;
    int midi;
};
constexpr std::array<Note, 6> notes{{{"B0", 23}, {"E1", 28}, {"A1", 33}, {"D2", 38}, {"G2", 43}, {"G4", 67}}};

struct Figures {
    double steadyCents = 0;
    double jitterCents = 0;
    double lockSeconds = 0;
    double followSeconds = 0;
    int wrongNotes = 0;
    double wrongSeconds = 0;
    double blankSeconds = 0;
    double firstSeconds = 0;
    double gapSeconds = 0;
    double driftCents = 0;
    double humCents = 0;
};

std::vector<TimedReading> analyse(const std::vector<float>& tone, double rate)
{
    PitchAnalyzer analyzer(rate);
    std::vector<TimedReading> readings;
    std::size_t fed = 0;
    constexpr int block = 256;
    while (fed < tone.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(block, tone.size() - fed));
        analyzer.push(tone.data() + fed, count, [&](const PitchReading& reading) {
            // A reading becomes available when the hop that completes it has arrived.
            const double time = static_cast<double>(fed + static_cast<std::size_t>(count)) / rate;
            readings.push_back({time, reading.frequency.value_or(0.0)});
        });
        fed += static_cast<std::size_t>(count);
    }
    return readings;
}

double medianOf(std::vector<double> values)
{
    if (values.empty())
        return std::numeric_limits<double>::infinity();
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// A reading is a wrong note when it lies more than 50 cents from every pitch the tone sounded
// over the 0.2 s before it (the longest window of any tracker here): early in a glide the
// string really sounds the next note up, early in a slide the fret below. Every tone's pitch
// moves one way only, so the pitches of that stretch lie between those at its two ends.
bool isWrongNote(double error, bench::Family family, double time)
{
    const double now = 1200 * std::log2(1 + bench::sharpnessAt(family, time));
    const double before = 1200 * std::log2(1 + bench::sharpnessAt(family, time - 0.2));
    return error < std::min(now, before) - 50 || error > std::max(now, before) + 50;
}

Figures measure(const std::vector<TimedReading>& readings, double truth, double onset, bench::Family family)
{
    Figures figures;
    std::vector<double> steady;
    double lock = std::numeric_limits<double>::infinity(), follow = std::numeric_limits<double>::infinity(),
           previous = std::numeric_limits<double>::quiet_NaN();
    double first = std::numeric_limits<double>::infinity(),
           wrongSince = std::numeric_limits<double>::quiet_NaN();
    int blanks = 0, spanned = 0;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const auto& reading = readings[i];
        const double time = reading.time - onset;
        // A reading stays shown until the next one.
        const double until = i + 1 < readings.size() ? readings[i + 1].time - onset : time;
        const bool present = reading.frequency > 0;
        const double error = present ? 1200 * std::log2(reading.frequency / truth) : 0.0;
        if (time >= 1.0 && time <= 2.5) {
            if (present)
                steady.push_back(error);
            if (present && std::isfinite(previous))
                figures.jitterCents = std::max(figures.jitterCents, std::fabs(error - previous));
            previous = present ? error : std::numeric_limits<double>::quiet_NaN();
        }
        if (time >= 0.2 && time <= 2.5) {
            ++spanned;
            blanks += present ? 0 : 1;
        }
        if (time >= 0 && present && !std::isfinite(first))
            first = time;
        if (std::isfinite(first) && !present && time <= 2.5)
            figures.gapSeconds += std::min(until, 2.5) - time;
        if (present && time >= 0.5 && time <= 2.5)
            figures.driftCents = std::max(figures.driftCents, std::fabs(error));
        const bool wrong = time > 0.1 && present && isWrongNote(error, family, time);
        if (wrong)
            ++figures.wrongNotes;
        if (wrong && time <= 2.5) {
            if (!std::isfinite(wrongSince))
                wrongSince = time;
            figures.wrongSeconds = std::max(figures.wrongSeconds, until - wrongSince);
        } else {
            wrongSince = std::numeric_limits<double>::quiet_NaN();
        }
        if (time < 0 || time > 2.5 || !present)
            continue;
        if (std::fabs(error) > 1)
            lock = std::numeric_limits<double>::infinity();
        else if (!std::isfinite(lock))
            lock = time;
        const double sounding = 1200 * std::log2(1 + bench::sharpnessAt(family, time));
        if (std::fabs(error - sounding) > 1)
            follow = std::numeric_limits<double>::infinity();
        else if (!std::isfinite(follow))
            follow = time;
    }
    figures.steadyCents = std::fabs(medianOf(steady));
    figures.lockSeconds = std::isfinite(lock) ? lock : bench::toneSeconds;
    figures.followSeconds = std::isfinite(follow) ? follow : bench::toneSeconds;
    figures.blankSeconds = spanned > 0 ? 2.3 * blanks / spanned : 2.3;
    figures.firstSeconds = std::isfinite(first) ? first : bench::toneSeconds;
    return figures;
}

void worst(Figures& into, const Figures& figures)
{
    into.steadyCents = std::max(into.steadyCents, figures.steadyCents);
    into.jitterCents = std::max(into.jitterCents, figures.jitterCents);
    into.lockSeconds = std::max(into.lockSeconds, figures.lockSeconds);
    into.followSeconds = std::max(into.followSeconds, figures.followSeconds);
    into.wrongNotes += figures.wrongNotes;
    into.wrongSeconds = std::max(into.wrongSeconds, figures.wrongSeconds);
    into.blankSeconds = std::max(into.blankSeconds, figures.blankSeconds);
    into.firstSeconds = std::max(into.firstSeconds, figures.firstSeconds);
    into.gapSeconds = std::max(into.gapSeconds, figures.gapSeconds);
    into.driftCents = std::max(into.driftCents, figures.driftCents);
    into.humCents = std::max(into.humCents, figures.humCents);
}

void setCounters(benchmark::State& state, const std::string& prefix, const Figures& figures)
{
    state.counters[prefix + "steadyCents"] = figures.steadyCents;
    state.counters[prefix + "jitterCents"] = figures.jitterCents;
    state.counters[prefix + "lockSeconds"] = figures.lockSeconds;
    state.counters[prefix + "followSeconds"] = figures.followSeconds;
    state.counters[prefix + "wrongNotes"] = figures.wrongNotes;
    state.counters[prefix + "wrongSeconds"] = figures.wrongSeconds;
    state.counters[prefix + "blankSeconds"] = figures.blankSeconds;
    state.counters[prefix + "firstSeconds"] = figures.firstSeconds;
    state.counters[prefix + "gapSeconds"] = figures.gapSeconds;
    state.counters[prefix + "driftCents"] = figures.driftCents;
}

// The largest difference between two analyses of the same note over 0.5-2.5 s, in cents,
// where both show one.
double largestDifference(const std::vector<TimedReading>& readings, const std::vector<TimedReading>& others,
                         double onset)
{
    double largest = 0;
    for (std::size_t i = 0; i < std::min(readings.size(), others.size()); ++i) {
        const double time = readings[i].time - onset;
        if (time >= 0.5 && time <= 2.5 && readings[i].frequency > 0 && others[i].frequency > 0)
            largest =
                std::max(largest, std::fabs(1200 * std::log2(readings[i].frequency / others[i].frequency)));
    }
    return largest;
}

std::filesystem::path benchFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / "quorvalen-tuner-bench";
    std::filesystem::create_directories(folder);
    return folder;
}

// The tone, written as a file the peers read.
bench::Tone prepareTone(const bench::FamilyInfo& family, double truth, double rate,
                        const std::filesystem::path& file)
{
    auto tone = bench::synthesise(family.family, truth, rate);
    SampleBuffer buffer;
    buffer.sampleRate = rate;
    buffer.channels = {tone.samples};
    AudioFile::writeWav(file, buffer);
    return tone;
}

void tunerAccuracy(benchmark::State& state, bench::FamilyInfo family, Note note, double rate)
{
    // QV_TUNER_BENCH_ALONE=1 measures ours only, for quick turns.
    const bool alone = std::getenv("QV_TUNER_BENCH_ALONE") != nullptr;
    const bool hasAubio = !alone && bench::hasProgram("/usr/bin/aubiopitch");
    const bool hasPd = !alone && bench::hasProgram("/usr/bin/pd");
    Figures ours, yin, aubioDefault, sigmund;
    for (auto _ : state) {
        ours = yin = aubioDefault = sigmund = Figures{};
        for (const double detune : detunings) {
            state.PauseTiming();
            const double truth = 440 * std::pow(2.0, (note.midi - 69 + detune / 100) / 12);
            const auto file = benchFolder()
                              / (std::string(family.name) + "-" + note.name + "-" + std::to_string(int(rate))
                                 + "-" + std::to_string(static_cast<int>(detune)) + ".wav");
            const auto tone = prepareTone(family, truth, rate, file);
            const double seconds = static_cast<double>(tone.samples.size()) / rate;
            if (hasAubio) {
                worst(yin, measure(bench::runAubio(file, rate, "yin"), truth, tone.onset, family.family));
                worst(aubioDefault,
                      measure(bench::runAubio(file, rate, nullptr), truth, tone.onset, family.family));
            }
            if (hasPd)
                worst(sigmund,
                      measure(bench::runSigmund(file, rate, seconds), truth, tone.onset, family.family));
            state.ResumeTiming();
            worst(ours, measure(analyse(tone.samples, rate), truth, tone.onset, family.family));
        }
    }
    setCounters(state, "", ours);
    if (hasAubio) {
        setCounters(state, "yin.", yin);
        setCounters(state, "aubio.", aubioDefault);
    }
    if (hasPd)
        setCounters(state, "sigmund.", sigmund);
}

void tunerHumAlone(benchmark::State& state, double rate)
{
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (const auto& reading : analyse(bench::humAlone(rate), rate))
            shown += reading.frequency > 0 ? 1 : 0;
    }
    state.counters["readings"] = shown;
}

void tunerHumAfterSilence(benchmark::State& state, double rate)
{
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (const double mains : {50.0, 60.0})
            for (const bool hasNoiseFloor : {false, true})
                for (const auto& reading : analyse(bench::humAfterSilence(rate, mains, hasNoiseFloor), rate))
                    shown += reading.frequency > 0 ? 1 : 0;
    }
    state.counters["readings"] = shown;
}

void tunerHumAfterNote(benchmark::State& state, double rate)
{
    int shown = 0;
    for (auto _ : state) {
        shown = 0;
        for (const double mains : {50.0, 60.0})
            for (const auto& note : notes) {
                if (note.midi > 43)
                    continue;
                const double truth = 440 * std::pow(2.0, (note.midi - 69) / 12.0);
                for (const auto& reading : analyse(bench::humAfterNote(truth, rate, mains), rate)) {
                    const bool isNote =
                        reading.frequency > 0 && std::fabs(1200 * std::log2(reading.frequency / truth)) <= 50;
                    if (reading.time >= bench::humSeconds + bench::ringSeconds && reading.frequency > 0
                        && !isNote)
                        ++shown;
                }
            }
    }
    state.counters["humReadings"] = shown;
}

// The figures of one recorded note; false when its render is missing.
bool measureRecorded(const bench::Bass& bass, double rate, int midi, Figures& figures)
{
    auto read = AudioFile::read(bench::recordedFile(bass, rate, midi));
    if (!read.buffer || read.buffer->channels.empty())
        return false;
    const auto& samples = read.buffer->channels.front();
    const double onset = bench::onsetOf(samples, rate);
    const double truth = bench::truthOfRecorded(samples, rate, onset, midi);
    if (!bass.humMains) {
        figures = measure(analyse(samples, rate), truth, onset, bench::Family::recorded);
        return true;
    }
    const auto hummed = bench::overHum(samples, rate, onset, bass.humMains);
    const auto readings = analyse(hummed, rate);
    figures = measure(readings, truth, onset, bench::Family::recorded);
    figures.humCents =
        largestDifference(readings, analyse(bench::overHum(samples, rate, onset, 0), rate), onset);
    return true;
}

void tunerRecorded(benchmark::State& state, bench::Bass bass, double rate, int lowest, int highest)
{
    Figures figures;
    for (auto _ : state) {
        figures = Figures{};
        for (int midi = lowest; midi <= highest; ++midi) {
            Figures note;
            if (!measureRecorded(bass, rate, midi, note)) {
                state.SkipWithError("the recorded basses are missing (fluidsynth and the GM SoundFont?)");
                return;
            }
            worst(figures, note);
        }
    }
    setCounters(state, "", figures);
    if (bass.humMains)
        state.counters["humCents"] = figures.humCents;
}

// The cost of one estimate over a full 4096-sample window at 48 kHz.
void pitchEstimate(benchmark::State& state)
{
    const auto tone = bench::synthesise(bench::Family::pluck, 41.2, 48000).samples;
    const std::span<const float> window(tone.data() + 48000, PitchAnalyzer::windowFrames);
    for (auto _ : state)
        benchmark::DoNotOptimize(PitchDSP::estimate(window, 48000, 25, 500, 0.15f));
}
BENCHMARK(pitchEstimate)->Unit(benchmark::kMillisecond);

// The cost of one reading of the whole analysis (estimate, refinement, the hum's lines and
// notches) on a noisy E1 pluck at 48 kHz, the time per iteration being per reading.
void tunerReading(benchmark::State& state)
{
    const auto tone = bench::synthesise(bench::Family::noisyPluck, 41.2, 48000).samples;
    PitchAnalyzer analyzer(48000);
    std::size_t at = 0;
    for (auto _ : state) {
        bool read = false;
        while (!read) {
            if (at + 256 > tone.size()) {
                analyzer.reset();
                at = 0;
            }
            analyzer.push(tone.data() + at, 256, [&](const PitchReading& reading) {
                benchmark::DoNotOptimize(reading.frequency);
                read = true;
            });
            at += 256;
        }
    }
}
BENCHMARK(tunerReading)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (const double rate : rates) {
        const std::string rateName = std::to_string(static_cast<int>(rate));
        benchmark::RegisterBenchmark(("TunerHumAlone/" + rateName).c_str(), tunerHumAlone, rate)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TunerHumAfterSilence/" + rateName).c_str(), tunerHumAfterSilence, rate)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("TunerHumAfterNote/" + rateName).c_str(), tunerHumAfterNote, rate)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        for (const auto& family : bench::families)
            for (const auto& note : notes) {
                if (rate > 48000 && !family.at96kHz)
                    continue;
                const std::string name =
                    std::string("TunerAccuracy/") + family.name + "/" + rateName + "/" + note.name;
                benchmark::RegisterBenchmark(name.c_str(), tunerAccuracy, family, note, rate)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
    }
    for (const double rate : bench::recordedRates)
        for (const auto& bass : bench::basses) {
            const std::string rateName = std::to_string(static_cast<int>(rate));
            benchmark::RegisterBenchmark(
                ("TunerRecorded/" + std::string(bass.family) + "/" + rateName).c_str(), tunerRecorded, bass,
                rate, bench::lowestRecorded, bench::highestRecorded)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
            for (int midi = bench::lowestRecorded; midi <= bench::highestRecorded; ++midi)
                benchmark::RegisterBenchmark(("TunerRecordedNote/" + std::string(bass.family) + "/" + rateName
                                              + "/" + bench::recordedNoteName(midi))
                                                 .c_str(),
                                             tunerRecorded, bass, rate, midi, midi)
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
        }
    return true;
}();

} // namespace
} // namespace qv
