#pragma once

#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string_view>

namespace qv {

// Why a preset file was refused.
class PresetFileError : public std::runtime_error {
public:
    enum class Kind { unreadable, tooNew };
    PresetFileError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// The envelope every preset file shares: {"formatVersion": 1, "kind": ..., "preset": {...}},
// pretty-printed with sorted keys and framed by the document codec. Readers also take plain JSON.
namespace PresetDocument {

inline constexpr int formatVersion = 1;
// Larger files are no preset file of ours.
inline constexpr std::size_t maximumFileSize = 16u * 1024u * 1024u;

// The framed bytes of a document holding `preset`. Throws on a codec failure. [any thread]
Bytes encode(std::string_view kind, const nlohmann::json& preset);

// The "preset" member of a document of that kind. Throws PresetFileError: tooNew for a version
// above ours (before looking at the preset), unreadable for everything else that is wrong,
// a missing "formatVersion" included. [any thread]
nlohmann::json readPreset(const Bytes& bytes, std::string_view kind);

// Whether the bytes are a document of that kind, whatever its version. [any thread]
bool isKind(const Bytes& bytes, std::string_view kind);

} // namespace PresetDocument
} // namespace qv
