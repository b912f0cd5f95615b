/*
 * Wraps a preset's JSON in an envelope with a format version and a kind, and passes the text
 * through QuorvalenFileCodec. Reading reverses this and checks the envelope before handing out the
 * preset object. Failures while reading reach the caller as PresetFileError, whose kind tells a
 * newer format from an unreadable file.
 */
#include "Presets/PresetDocument.h"

#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Storage/JsonFields.h"

namespace qv::PresetDocument {
namespace {

nlohmann::json unwrap(const Bytes& bytes)
{
    // Read with the depth limit of the score and settings readers: a file nested thousands
    // deep would otherwise exhaust the stack when the value is copied or destroyed.
    nlohmann::json json = parseDocumentJson(QuorvalenFileCodec::decode(bytes));
    if (!json.is_object())
        throw PresetFileError(PresetFileError::Kind::unreadable, "not a JSON object");
    return json;
}

PresetFileError unreadable(const std::string& what)
{
    return PresetFileError(PresetFileError::Kind::unreadable, what);
}

} // namespace

Bytes encode(std::string_view kind, const nlohmann::json& preset)
{
    const nlohmann::json document{{"formatVersion", formatVersion}, {"kind", kind}, {"preset", preset}};
    const std::string text = document.dump(2);
    // The span only refers to the bytes of text, which must stay alive until the codec returns.
    return QuorvalenFileCodec::encode(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

nlohmann::json readPreset(const Bytes& bytes, std::string_view kind)
{
    nlohmann::json document;
    try {
        document = unwrap(bytes);
    } catch (const PresetFileError&) {
        // Rethrown as it is to keep its kind; other exceptions are turned into unreadable below.
        throw;
    } catch (const std::exception& error) {
        throw unreadable(error.what());
    }
    try {
        // Checked before the version, so a file of another kind is unreadable even if its version
        // is newer. A missing kind is an empty optional, which differs from any string and is
        // refused too.
        if (jsonfields::optionalString(document, "kind") != std::string(kind))
            throw unreadable("another kind of document");
        const std::optional<std::int64_t> version = jsonfields::optionalInt(document, "formatVersion");
        // Only versions above formatVersion are too new; equal and lower ones go on.
        if (version && *version > formatVersion)
            throw PresetFileError(PresetFileError::Kind::tooNew, "a newer format");
        if (!version)
            throw unreadable("formatVersion missing");
        return jsonfields::object(jsonfields::required(document, "preset"), "preset");
    } catch (const PresetFileError&) {
        throw;
    } catch (const std::exception& error) {
        throw unreadable(error.what());
    }
}

bool isKind(const Bytes& bytes, std::string_view kind)
{
    try {
        // The version is not looked at, so a file in a newer format is still recognised by its
        // kind, and readPreset can then report it as too new.
        return jsonfields::optionalString(unwrap(bytes), "kind") == std::string(kind);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace qv::PresetDocument
