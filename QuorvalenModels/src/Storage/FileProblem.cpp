/*
 * Sorts an exception by its dynamic type into a FileProblem, taking the first type that matches.
 */
#include "QuorvalenModels/Storage/FileProblem.h"

#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace qv {

FileProblem fileProblemOf(const std::exception& error, FileProblem::Kind otherwise)
{
    using Kind = FileProblem::Kind;
    if (const auto* known = dynamic_cast<const FileProblemError*>(&error))
        return known->problem();
    // Keeps the system's error number, so a file that readWholeFile finds too large arrives as
    // EFBIG.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return {Kind::system, system->code().value()};
    if (const auto* codec = dynamic_cast<const QuorvalenFileCodec::CodecError*>(&error))
        return {codec->kind() == QuorvalenFileCodec::CodecError::Kind::tooLarge ? Kind::tooLarge
                                                                                : Kind::damaged};
    if (dynamic_cast<const JsonWriteError*>(&error) != nullptr)
        return {Kind::unwritable};
    if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error))
        return {Kind::syntax, static_cast<std::int64_t>(parse->byte)};
    // Must follow the parse_error test: that type derives from this one, and would lose its byte
    // position here.
    if (dynamic_cast<const nlohmann::json::exception*>(&error) != nullptr)
        return {Kind::content};
    // No known type matched, so the caller's choice of kind stands.
    return {otherwise};
}

} // namespace qv
