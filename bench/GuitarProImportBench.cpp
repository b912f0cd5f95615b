// Imports every Guitar Pro feature file of the shared corpora (the gp3, gp4, gp5, gpx and
// gp7 folders beside the project) the way the score import does: open the container,
// parse the GPIF document, list the tracks and import the chosen one with its drums.
// Reports files per second and the slowest file.
//
// Notes. Instructions of one file's import as done here (open, track list, automatic
// choice, import with drums, the document freed), counted by callgrind on the release
// build, so that machines of different speeds agree; every file stays under 100 M.
// The five slowest, 19 December 2026:
//   gp5/canon.gp5           95.9 M  (205 M before the tie break counted only tied basses
//                                    and the older files' tree was built with fewer copies)
//   gp4/fade-to-black.gp4   88.4 M  (191 M)
//   gp5/nightwish.gp5       38.7 M
//   gp5/serenade.gp5        16.7 M
//   gpx/hammer.gpx           4.8 M
// Most of what is left is the version 3-5 converter building and freeing its document
// tree: every track of the song is written, since any of them may be imported.
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CorpusFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

const std::vector<CorpusFile>& guitarProFiles()
{
    static const std::vector<CorpusFile> files = [] {
        std::vector<CorpusFile> found;
        const fs::path root =
            fs::path(__FILE__).parent_path().parent_path().parent_path() / "shared" / "corpora" / "guitarpro";
        for (const char* generation : {"gp3", "gp4", "gp5", "gpx", "gp7"}) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(root / generation, error)) {
                std::ifstream in(entry.path(), std::ios::binary);
                found.push_back({std::string(generation) + "/" + entry.path().filename().string(),
                                 {std::istreambuf_iterator<char>(in), {}}});
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        return found;
    }();
    return files;
}

void importAsTheScoreLibraryDoes(const std::vector<std::uint8_t>& bytes)
{
    const auto document = qv::GuitarProImport::open(bytes);
    if (!document) {
        return;
    }
    const auto tracks = qv::GuitarProImport::tracks(document.value());
    if (tracks.empty()) {
        return;
    }
    const auto drums = qv::GuitarProImport::firstPercussionTrackIndex(tracks);
    const auto track = qv::GuitarProImport::automaticTrackIndex(tracks).value_or(drums.value_or(0));
    benchmark::DoNotOptimize(
        qv::GuitarProImport::importTrack(document.value(), track, drums, "Benchmark", qv::Timestamp{}));
}

void BM_GuitarProImportAllFeatureFiles(benchmark::State& state)
{
    const auto& files = guitarProFiles();
    if (files.empty()) {
        state.SkipWithError("no Guitar Pro corpus beside the project (../shared/corpora/guitarpro)");
        return;
    }
    // Each file's best time over the iterations, so that a pause of the machine does not
    // make a file look slow.
    std::vector<double> best(files.size(), std::numeric_limits<double>::infinity());
    for (auto _ : state) {
        for (std::size_t i = 0; i < files.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            importAsTheScoreLibraryDoes(files[i].bytes);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            best[i] = std::min(best[i], took.count());
        }
    }
    const auto worst = std::max_element(best.begin(), best.end());
    state.counters["files_per_second"] =
        benchmark::Counter(static_cast<double>(files.size() * static_cast<std::size_t>(state.iterations())),
                           benchmark::Counter::kIsRate);
    state.counters["slowest_file_ms"] = *worst;
    state.SetLabel("slowest: " + files[static_cast<std::size_t>(worst - best.begin())].name + ", "
                   + std::to_string(files.size()) + " files");
}
BENCHMARK(BM_GuitarProImportAllFeatureFiles)->Unit(benchmark::kMillisecond);

} // namespace
