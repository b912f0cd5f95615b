#pragma once

#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include <filesystem>
#include <optional>
#include <vector>

/// The trained onset network that ships with the program: "onset.bin" (the weights) and
/// "onset.seuil" (the decision threshold, one decimal number in UTF-8) in the
/// "Transcription" resource folder.
namespace qv::OnsetNetworkFiles {

inline constexpr float defaultThreshold = 0.5f;

/// The network and the threshold its peaks are picked with.
struct Shipped {
    std::optional<OnsetMLP> network;
    float threshold = 0;
};

/// Where the folder is looked for, in this order: "resources/Transcription" beside the
/// executable (a build tree), then "../share/quorvalen/Transcription" beside its bin folder
/// (an installation).
std::vector<std::filesystem::path> candidateFolders(const std::filesystem::path& executableFolder);
/// The first candidate that is a folder; none when there is none. [any thread]
std::optional<std::filesystem::path> locate(const std::filesystem::path& executableFolder);

/// The threshold in a threshold file: its text without surrounding white space read as a
/// decimal number; `defaultThreshold` when the file is missing, unreadable, not a number
/// or not a finite one. [any thread]
float readThreshold(const std::filesystem::path& path);

/// The network and threshold of a resource folder. Without a folder, or when its weights do
/// not load, there is no network and the threshold is 0. [any thread]
Shipped load(const std::optional<std::filesystem::path>& folder);

/// The running program's network, loaded on first use and only read afterwards. [any thread]
const Shipped& shared();

} // namespace qv::OnsetNetworkFiles
