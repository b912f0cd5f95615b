/*
 * Loads a folder of takes into memory by walking its list and, for each entry, deriving features
 * from the audio and attack times from the notes beside it. The entry's name ties the two files
 * together. A file that cannot be opened throws and ends the whole load.
 */
#include "TakeSet.h"

#include <sndfile.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::onsettraining {

namespace {

OnsetFeatures::Features featuresOf(const std::filesystem::path& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    // This can be fewer frames than the header announced, so mono takes its size from it.
    const sf_count_t read = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    std::vector<float> mono(static_cast<std::size_t>(read));
    // Keeps the first channel: samples 0, 2, 4 and so on in stereo.
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = interleaved[i * static_cast<std::size_t>(info.channels)];
    return OnsetFeatures::compute(mono, info.samplerate);
}

// The attacks of a notes file: every note but those reached by a slide.
std::vector<double> attacksOf(const std::filesystem::path& path)
{
    std::ifstream input(path);
    if (!input)
        throw std::runtime_error("cannot read " + path.string());
    std::vector<double> onsets;
    std::string line;
    while (std::getline(input, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        double onset = 0;
        int midi = 0;
        std::string kind;
        // midi is read just to reach kind, and a line without all three fields gives no attack.
        // File order is kept, which scoreOnsets needs ascending.
        if (fields >> onset >> midi >> kind && kind != "slide")
            onsets.push_back(onset);
    }
    return onsets;
}

} // namespace

std::vector<Take> readTakeSet(const std::filesystem::path& folder)
{
    std::ifstream list(folder / "takes.tsv");
    if (!list)
        throw std::runtime_error("cannot read " + (folder / "takes.tsv").string());
    std::vector<Take> takes;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        Take take;
        int rate = 0;
        // Skips lines lacking these four fields, such as a heading whose second column is no
        // number.
        if (!(fields >> take.name >> take.program >> take.condition >> rate))
            continue;
        take.features = featuresOf(folder / (take.name + ".wav"));
        take.onsets = attacksOf(folder / (take.name + ".notes"));
        takes.push_back(std::move(take));
    }
    return takes;
}

} // namespace qv::onsettraining
