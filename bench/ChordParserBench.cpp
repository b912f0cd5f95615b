// Chord parsing is on the path of every chart, grid and fretboard redraw: it must stay cheap
// and allocation-light.
#include <MusicTheory/Chord.h>
#include <MusicTheory/NotationCore.h>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The 42 named symbols written on rotating roots, as the chord pickers write them.
std::vector<std::string> namedChordTexts()
{
    const std::vector<std::string> roots{"C", "F♯", "B♭", "E", "A♭", "D", "G"};
    std::vector<std::string> texts;
    std::size_t index = 0;
    for (const auto& symbol : qv::ChordSymbol::all()) {
        const auto chord = qv::Chord::parse(roots[index++ % roots.size()]);
        texts.push_back(
            qv::displayText(qv::Chord{chord->root, symbol, std::nullopt}, qv::NotationSystem::anglo));
    }
    return texts;
}

// A fixed mix of plain, exotic, slash and invalid chord texts.
std::vector<std::string> mixedChordTexts()
{
    const std::vector<std::string> roots{"C", "Db", "D", "Eb", "E", "F",  "F#",
                                         "G", "Ab", "A", "Bb", "B", "C♯", "G♭"};
    const std::vector<std::string> suffixes{
        "",      "m", "7",  "m7", "maj7",  "m7b5", "dim7",    "7alt",  "13b9", "6/9", "sus4",
        "7#5b9", "△", "-7", "ø",  "add11", "m11",  "maj7#11", "7(b9)", " m7",  "M",   "mMaj7"};
    const std::vector<std::string> basses{"", "", "", "/E", "/Bb", "/G#", "/e"};
    std::mt19937 generator(42);
    std::vector<std::string> texts;
    for (int count = 0; count < 1000; ++count) {
        texts.push_back(roots[generator() % roots.size()] + suffixes[generator() % suffixes.size()]
                        + basses[generator() % basses.size()]);
    }
    return texts;
}

void parseAll(benchmark::State& state, const std::vector<std::string>& texts)
{
    for (auto _ : state) {
        for (const auto& text : texts) {
            benchmark::DoNotOptimize(qv::Chord::parse(text));
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
    // Seconds per symbol (shown with an SI prefix: "250n" is 250 ns).
    state.counters["per_symbol"] =
        benchmark::Counter(static_cast<double>(texts.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseNamedChordSymbols(benchmark::State& state)
{
    parseAll(state, namedChordTexts());
}

void BM_ParseMixedChordSymbols(benchmark::State& state)
{
    parseAll(state, mixedChordTexts());
}

} // namespace

BENCHMARK(BM_ParseNamedChordSymbols);
BENCHMARK(BM_ParseMixedChordSymbols);
