#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace qv::defaults_file {

enum class ReadStatus { ok, missing, damaged, tooNew, unreadable };

struct ReadResult {
    ReadStatus status = ReadStatus::missing;
    nlohmann::json values = nlohmann::json::object();
};

// Reads the defaults file: checks its size, parses it, checks its format version
// and returns its "values" object.
ReadResult read(const QString& filePath, std::int64_t maximumSize, int supportedVersion);

// The bytes of a defaults file holding `values`: sorted keys, two-space indent.
QByteArray encode(const nlohmann::json& values, int version);

} // namespace qv::defaults_file
