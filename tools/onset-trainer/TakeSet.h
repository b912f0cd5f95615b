#pragma once

#include "QuorvalenAudio/Transcription/OnsetFeatures.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qv::onsettraining {

// One rendered take: its features and the times of its true attacks.
struct Take {
    std::string name;
    int program = 0;       // General MIDI program, 1-based
    std::string condition; // "clean" or "noisy"
    OnsetFeatures::Features features;
    std::vector<double> onsets;
};

// Every take listed in the folder's "takes.tsv" (as tools/render-onset-takes.py writes it);
// throws std::runtime_error naming the file that cannot be read.
std::vector<Take> readTakeSet(const std::filesystem::path& folder);

} // namespace qv::onsettraining
