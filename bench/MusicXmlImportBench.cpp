/*
 * Times the MusicXML importer over a folder of real files. The suite is read into memory once
 * before timing, so the measured loop covers parsing and building scores but no disk access. Each
 * iteration imports the whole list in order, while a second clock inside the loop singles out the
 * file that costs most.
 */
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct SuiteFile {
    std::string name;
    std::string bytes;
};

/// The public MusicXML test suite, read from the shared corpora beside the project.
std::vector<SuiteFile> suiteFiles()
{
    // From this source file, the three steps up give bench, the project and the folder that holds
    // the project. The path is fixed when the file is compiled.
    const std::filesystem::path folder =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path()
        / "shared/corpora/musicxml/testsuite";
    std::vector<SuiteFile> files;
    // The iterator below would throw on a missing folder; an empty list lets the benchmark skip
    // instead.
    if (!std::filesystem::is_directory(folder)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (extension == ".xml" || extension == ".mxl") {
            // Binary, because .mxl files are compressed archives.
            std::ifstream stream(entry.path(), std::ios::binary);
            files.push_back(
                {entry.path().filename().string(),
                 std::string((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>())});
        }
    }
    return files;
}

// Imports every file of the suite per iteration; reports files per second and the slowest
// file's time in milliseconds.
void BM_MusicXmlImportSuite(benchmark::State& state)
{
    const std::vector<SuiteFile> files = suiteFiles();
    if (files.empty()) {
        state.SkipWithError("the shared corpora are not beside the project");
        return;
    }
    double slowest = 0;
    std::string slowestName;
    for (auto _ : state) {
        for (const SuiteFile& file : files) {
            const auto start = std::chrono::steady_clock::now();
            auto result = qv::MusicXMLImport::importScore(
                std::span(reinterpret_cast<const std::byte*>(file.bytes.data()), file.bytes.size()),
                file.name, qv::Timestamp{}, {});
            benchmark::DoNotOptimize(result);
            const double milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            // The maximum runs over all iterations, so one slow pass of a file is enough to set
            // it; on a tie the earlier file keeps its name.
            if (milliseconds > slowest) {
                slowest = milliseconds;
                slowestName = file.name;
            }
        }
    }
    // Files times iterations, which kIsRate divides by the elapsed time: 100 files in 5 iterations
    // taking 2 s report 250 per second.
    const auto total = static_cast<double>(files.size()) * static_cast<double>(state.iterations());
    state.counters["files_per_second"] = benchmark::Counter(total, benchmark::Counter::kIsRate);
    state.counters["slowest_file_ms"] = slowest;
    state.SetLabel("slowest: " + slowestName);
}
BENCHMARK(BM_MusicXmlImportSuite)->Unit(benchmark::kMillisecond);

} // namespace
