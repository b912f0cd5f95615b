#pragma once

#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv::test {

/// The engine's committed "Backing" resource folder.
inline std::filesystem::path backingResources()
{
    return std::filesystem::path(QV_SOURCE_DIR) / "QuorvalenBacking" / "resources" / "Backing";
}

inline std::vector<std::uint8_t> fileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The take "takes/<name>.mid" parsed; an empty file when it cannot be read.
inline StandardMIDIFile takeFile(const std::string& name)
{
    const auto parsed = StandardMIDIFile::parse(fileBytes(backingResources() / "takes" / (name + ".mid")));
    const auto* file = std::get_if<StandardMIDIFile>(&parsed);
    return file != nullptr ? *file : StandardMIDIFile{};
}

} // namespace qv::test
