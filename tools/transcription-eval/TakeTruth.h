#pragma once

#include "QuorvalenAudio/Transcription/ReferenceScore.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::transcriptioneval {

/// One rendered take of a folder, as tools/render-onset-takes.py lists it in "takes.tsv":
/// name, General MIDI program (1-based), condition, rate and, from newer renders, the tempo.
struct TakeEntry {
    std::string name;
    int program = 0;
    std::string condition;
    std::optional<double> bpm;
};

/// Every take listed in the folder's "takes.tsv"; throws std::runtime_error naming the file
/// when it cannot be read or lists nothing.
std::vector<TakeEntry> readTakeList(const std::filesystem::path& folder);

/// The attacks of a ".notes" text (onset in seconds, MIDI note, kind a line) as a timed
/// reference: "note" and "mute" are pitched attacks, "dead" a dead note, and a "slide" is left
/// out since it is reached without a new attack. The generator plays no string, so every
/// pitched note is given its lowest position on the evaluated tuning (the highest string that
/// reaches it); the kind becomes the note's style. Lines that do not parse are skipped.
ReferenceScore::Reference truthOf(std::string_view text, std::string name);

/// `truthOf` of a file; throws std::runtime_error naming it when it cannot be read.
ReferenceScore::Reference readTruth(const std::filesystem::path& path);

} // namespace qv::transcriptioneval
