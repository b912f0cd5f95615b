// Measures the transcription on rendered bass takes against what they play.
//
//   transcription-eval [--free] [--aubio] [--stages] [--passes] FOLDER...
//
// Each folder is made by tools/render-onset-takes.py. Every take is read from its sound file
// and transcribed as the application does (capture pipeline, then the take analysis, then the
// tablature's fingering), to the tempo it was played at unless --free is given, and
// compared with its ".notes" file by the take evaluation (onsets within 50 ms). With --aubio
// the outputs of `aubioonset` and `aubionotes` saved beside each take (NAME.aubioonset and
// NAME.aubionotes) are scored by the same evaluation and printed beside ours. With --stages
// the notes as the capture left them and after the gap stage are scored too, and with
// --passes the notes after each pass of the refinement.
// tools/evaluate-transcription.sh renders a held-out set and runs all of it.

#include "AubioOutput.h"
#include "Scoreboard.h"
#include "TakeTranscription.h"
#include "TakeTruth.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qv::transcriptioneval {
namespace {

struct Settings {
    bool free = false;
    bool aubio = false;
    bool stages = false;
    bool passes = false;
    std::vector<std::filesystem::path> folders;
};

std::string textOf(const std::filesystem::path& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot read " + path.string() + " (run aubioonset and aubionotes first)");
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

TakeEvaluation::Result scored(const std::vector<TranscribedNote>& notes,
                              const std::vector<std::optional<TabPosition>>& positions,
                              const std::vector<std::int64_t>& openStrings,
                              const ReferenceScore::Reference& truth)
{
    return TakeEvaluation::evaluate(notes, positions, openStrings, truth, {}, std::nullopt);
}

int run(const Settings& settings)
{
    Scoreboard board;
    std::vector<std::int64_t> openStrings;
    for (const int open : evaluatedTuning().openNotes())
        openStrings.push_back(open);
    for (const auto& folder : settings.folders) {
        for (const TakeEntry& entry : readTakeList(folder)) {
            const ReferenceScore::Reference truth = readTruth(folder / (entry.name + ".notes"));
            std::optional<double> beat;
            if (entry.bpm && !settings.free)
                beat = 60 / *entry.bpm;
            const Transcription ours = transcribeFile(folder / (entry.name + ".wav"), beat, settings.passes);
            if (!ours.error.empty())
                throw std::runtime_error((folder / (entry.name + ".wav")).string() + ": " + ours.error);
            board.add(entry.program, entry.condition, Source::ours,
                      scored(ours.notes, ours.positions, openStrings, truth));
            if (settings.stages) {
                board.add(entry.program, entry.condition, Source::captured,
                          scored(ours.captured, {}, openStrings, truth));
                board.add(entry.program, entry.condition, Source::gapStage,
                          scored(ours.gapFilled, {}, openStrings, truth));
            }
            if (settings.passes) {
                board.addPasses(entry.condition, 0, scored(ours.gapFilled, {}, openStrings, truth));
                for (std::size_t i = 0; i < ours.afterPasses.size(); ++i)
                    board.addPasses(entry.condition, static_cast<int>(i + 1),
                                    scored(ours.afterPasses[i], {}, openStrings, truth));
            }
            if (!settings.aubio)
                continue;
            const auto onsets = notesOfAubioOnsets(textOf(folder / (entry.name + ".aubioonset")));
            board.add(entry.program, entry.condition, Source::aubioOnset,
                      scored(onsets, {}, openStrings, truth));
            const auto notes = notesOfAubioNotes(textOf(folder / (entry.name + ".aubionotes")));
            board.add(entry.program, entry.condition, Source::aubioNotes,
                      scored(notes, fingering(notes), openStrings, truth));
        }
    }
    std::printf(
        "Transcription %s, onsets matched within 50 ms; pitch: matched pitched notes on their pitch;\n"
        "string/fret: pitch-right notes placed by the tablature at their lowest position (percent)\n",
        settings.free ? "without a tempo" : "to the take's tempo");
    board.printOurs(stdout);
    if (settings.aubio) {
        std::printf(
            "\nSide by side with aubioonset and aubionotes (default settings), same takes and matching\n");
        board.printSideBySide(stdout);
    }
    if (settings.stages) {
        std::printf("\nBy stage\n");
        board.printStages(stdout);
    }
    if (settings.passes) {
        std::vector<const char*> names;
        for (const RefinementPass& pass : refinementPasses)
            names.push_back(pass.name);
        std::printf("\nBy refinement pass, every program\n");
        board.printPasses(stdout, names);
    }
    return 0;
}

} // namespace
} // namespace qv::transcriptioneval

int main(int argc, char** argv)
{
    using namespace qv::transcriptioneval;
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--free")
            settings.free = true;
        else if (argument == "--aubio")
            settings.aubio = true;
        else if (argument == "--stages")
            settings.stages = true;
        else if (argument == "--passes")
            settings.passes = true;
        else
            settings.folders.emplace_back(argument);
    }
    if (settings.folders.empty()) {
        std::fprintf(stderr,
                     "usage: transcription-eval [--free] [--aubio] [--stages] [--passes] FOLDER...\n");
        return 2;
    }
    try {
        return run(settings);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "transcription-eval: %s\n", error.what());
        return 1;
    }
}
