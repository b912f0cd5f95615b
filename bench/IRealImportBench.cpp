// Imports every song of the shared iReal Pro playlists (pop and blues, beside the project)
// as the song import does, then unfolds and analyses each chart as the arranger does before
// it writes the band parts. The whole run should stay well under 50 ms.
#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/IReal/IRealLinks.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::vector<std::string>& playlists()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> read;
        const fs::path root =
            fs::path(__FILE__).parent_path().parent_path() / ".." / "shared" / "corpora" / "ireal";
        for (const char* name : {"pop400.txt", "blues50.txt"}) {
            std::ifstream in(root / name, std::ios::binary);
            read.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return read;
    }();
    return texts;
}

void BM_IRealPlaylistsParseUnfoldAnalyse(benchmark::State& state)
{
    if (playlists().front().empty()) {
        state.SkipWithError("the shared iReal Pro playlists are not beside the project");
        return;
    }
    std::size_t songs = 0;
    for (auto _ : state) {
        songs = 0;
        for (const std::string& playlist : playlists()) {
            for (const std::string& link : qv::ireal::findLinks(playlist)) {
                for (const auto& song : qv::ireal::songs(link)) {
                    const qv::Meter meter = qv::Meter::parse(song.meter).value_or(qv::Meter::fourFour);
                    const auto chart = qv::parseChartText(song.grid, "", meter);
                    if (const auto* read = std::get_if<qv::ChordChart>(&chart)) {
                        const auto unfolded = qv::unfold(*read);
                        benchmark::DoNotOptimize(qv::SongAnalysis::analyze(unfolded.bars, std::nullopt));
                        ++songs;
                    }
                }
            }
        }
    }
    state.counters["songs"] = static_cast<double>(songs);
}
BENCHMARK(BM_IRealPlaylistsParseUnfoldAnalyse)->Unit(benchmark::kMillisecond);

} // namespace
