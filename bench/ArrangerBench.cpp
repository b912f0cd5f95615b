// Arranges a three-minute song in every style with every part the style plays, as the render
// service does on each change, and cuts the head excerpt the player swaps in while the full
// render runs.
//
// Instructions per arrangement, counted with this one command line
//   valgrind --tool=callgrind --toggle-collect='qv::BackingArrangement::arrange(*'
//       build/release/bench/quorvalen_backing_bench --benchmark_filter='^BM_Arrange.*/rock$'
//       --benchmark_min_time=0.01
// (one iteration each; the count does not depend on the machine's load). The 32 arrangements of
// BM_ArrangeThreeMinuteSong and BM_ArrangeEveryGroupOn, 16 styles each, took 4,306 million
// instructions in all when the interplay passes read the chord symbol of every keys event again
// and the guitar voicer weighed each grip through sets and sorted copies of its notes; 4,173
// million (3.1 % less) once the passes took each chord from the timeline, which reads every chart
// symbol once; 2,773 million (35.6 % less than at first) once the voicer also weighed grips in
// place. Per style, from 18 % less (disco) to 56 % less (pop ballad); rock's three-minute song
// from 190 to 86 million. The arrangements stayed identical: every reference hash as it was. The
// medians of three runs of the same 32 on one core of a busy machine (taskset -c 7,
// --benchmark_repetitions=3) added up to 527 ms of CPU time before and 347 ms after (34 % less);
// single benchmarks vary by up to a quarter from run to run there.
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Drums/DrumFillLibrary.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

namespace {

const std::filesystem::path backingFolder = std::filesystem::path(QV_BACKING_RESOURCES);

qv::StandardMIDIFile takeFile(const std::string& name)
{
    std::ifstream file(backingFolder / "takes" / (name + ".mid"), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    auto parsed = qv::StandardMIDIFile::parse(bytes);
    return std::holds_alternative<qv::StandardMIDIFile>(parsed) ? std::get<qv::StandardMIDIFile>(parsed)
                                                                : qv::StandardMIDIFile{};
}

/// Verses, choruses with a fill and a stop, and a half-time bridge in broken chords (a section
/// arranged a second time), repeated to last three minutes at the style's tempo.
qv::ChordChart threeMinuteSong(double tempo)
{
    const std::string verse = "[Verse] Am7 | D7 | Gmaj7 | Cmaj7 | F#m7b5 | B7 | Em7 | Em7 A7 |";
    const std::string chorus =
        "[Chorus:full,crash] Cmaj7 | Bm7 | Am7 D7 | G Break | Cmaj7 | F#m7b5 B7 | Em7 Stop | Em7 |";
    const std::string bridge = "[Bridge:half,keys=arpeggio] Dm7 | G7 | Cmaj7 | A7 | Dm7 | G7 | C | C |";
    const auto bars = static_cast<int>(std::ceil(180 * tempo / 60 / 4));
    std::string text;
    for (int written = 0; written < bars; written += 24) {
        text += verse + " " + chorus + " " + bridge + " ";
    }
    return std::get<qv::ChordChart>(qv::parseChartText(text, "bench", qv::Meter::fourFour));
}

struct StyleSong {
    qv::BackingStyle style;
    qv::DrumPerformance take;
    std::optional<qv::DrumPerformance> waltz;
    std::optional<qv::DrumFillLibrary> fills;
    qv::ChordChart chart;
    qv::BackingArrangement::Options options;

    explicit StyleSong(const char* id)
        : style(*qv::BackingStyle::named(id)), take(style.takePerformance(takeFile(style.take))),
          chart(threeMinuteSong(style.nativeTempo))
    {
        if (style.waltzTake) {
            waltz = qv::DrumPerformance::fromMIDI(takeFile("valse150"), 16, 3, true);
        }
        if (const auto family = qv::fillFamily(style.kind)) {
            fills = qv::DrumFillLibrary::read(backingFolder, *family);
        }
        options.humanize = qv::Humanize::standard();
        options.countIn = qv::BackingArrangement::CountIn::hiHat;
        options.ending = true;
    }

    qv::BackingArrangement arrange() const
    {
        return qv::BackingArrangement::arrange(chart, style, take, waltz, options, style.nativeTempo,
                                               fills ? &*fills : nullptr);
    }
};

void BM_ArrangeThreeMinuteSong(benchmark::State& state, const char* id)
{
    const StyleSong song(id);
    for (auto _ : state) {
        benchmark::DoNotOptimize(song.arrange());
    }
}

/// The same song with brass, strings and percussion switched on whatever the style plays.
void BM_ArrangeEveryGroupOn(benchmark::State& state, const char* id)
{
    StyleSong song(id);
    song.options.sound.brass = true;
    song.options.sound.strings = true;
    song.options.sound.percussion = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(song.arrange());
    }
}

void BM_HeadExcerpt(benchmark::State& state, const char* id)
{
    const StyleSong song(id);
    const qv::BackingArrangement arrangement = song.arrange();
    const auto middle = static_cast<std::int64_t>(arrangement.bars.size() / 2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(arrangement.excerpt(middle, middle + 4, arrangement.division / 2));
    }
}

#define QV_ARRANGER_BENCH(id)                                                                                \
    BENCHMARK_CAPTURE(BM_ArrangeThreeMinuteSong, id, #id)->Unit(benchmark::kMillisecond);                    \
    BENCHMARK_CAPTURE(BM_ArrangeEveryGroupOn, id, #id)->Unit(benchmark::kMillisecond);                       \
    BENCHMARK_CAPTURE(BM_HeadExcerpt, id, #id)->Unit(benchmark::kMillisecond)

QV_ARRANGER_BENCH(rock);
QV_ARRANGER_BENCH(blues);
QV_ARRANGER_BENCH(funk);
QV_ARRANGER_BENCH(bossa);
QV_ARRANGER_BENCH(jazz);
QV_ARRANGER_BENCH(disco);
QV_ARRANGER_BENCH(soul);
QV_ARRANGER_BENCH(popBallad);
QV_ARRANGER_BENCH(neoSoul);
QV_ARRANGER_BENCH(hipHop);
QV_ARRANGER_BENCH(punk);
QV_ARRANGER_BENCH(metal);
QV_ARRANGER_BENCH(chaCha);
QV_ARRANGER_BENCH(trainBeat);
QV_ARRANGER_BENCH(reggae);
QV_ARRANGER_BENCH(samba);

} // namespace
