#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace qv::defaults_file {

enum class ReadStatus { ok, missing, damaged, tooNew, unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    nlohmann::json values = nlohmann::json::object();
};

// How far objects and arrays may nest in a defaults file, the document object and its
// "values" object included. Deeper files are damaged: nothing copies or writes them.
inline constexpr int maximumDepth = 64;

// Reads the defaults file: checks that it is a regular file within `maximumSize`,
// that it nests no deeper than maximumDepth and that its rewritten form stays
// within `maximumSize`, parses it, checks its format version and returns its
// "values" object.
ReadResult read(const QString& filePath, std::int64_t maximumSize, int supportedVersion);

// The bytes of a defaults file holding `values`: sorted keys, two-space indent.
// `values` must nest within maximumDepth - 1.
QByteArray encode(const nlohmann::json& values, int version);

// Moves a damaged defaults file aside as "<file>.damaged", the newest of at most
// `keptCopies` copies: older ones move on to ".damaged-2", ".damaged-3" … and the
// oldest beyond the limit are deleted. Answers the copy's path, or nothing when the
// file could not be moved.
std::optional<QString> moveAside(const QString& filePath, int keptCopies);

// The exact integer a JSON number stands for: an integer within 64 bits, or a
// double without a fraction inside that range; nothing for anything else (an
// unsigned number above the signed range included).
std::optional<std::int64_t> exactInteger(const nlohmann::json& value);

// The size of the defaults file holding `values`, as encode() would write it, give
// or take a few bytes; counting stops soon after `limit` is passed. Walks without
// recursion and builds no text, so a value that would be written as hundreds of
// megabytes is measured as cheaply as it is read.
std::int64_t encodedSize(const nlohmann::json& values, std::int64_t limit);

// Whether the objects and arrays of `value` nest at most `depth` deep (a scalar
// nests 0 deep). Walks without recursion, so any value can be asked.
bool nestsWithin(const nlohmann::json& value, int depth);

} // namespace qv::defaults_file
