#include "QuorvalenModels/Storage/DocumentJson.h"

#include <cmath>

namespace qv {

namespace {

void checkFinite(const nlohmann::json& value)
{
    if (value.is_number_float() && !std::isfinite(value.get<double>())) {
        throw JsonWriteError("a number that is not finite cannot be written");
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            checkFinite(element);
        }
    }
}

bool nestsDeeperThan(std::string_view text, int maximumDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maximumDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

std::string writeDocumentJson(const nlohmann::json& value)
{
    checkFinite(value);
    // nlohmann::json keeps object keys in a std::map, so they come out sorted.
    try {
        return value.dump(2, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const nlohmann::json::type_error& error) {
        throw JsonWriteError(error.what()); // text that is not UTF-8
    }
}

nlohmann::json parseDocumentJson(std::string_view text, int maximumDepth)
{
    if (nestsDeeperThan(text, maximumDepth)) {
        throw JsonReadError("the document nests values too deeply");
    }
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& error) {
        throw JsonReadError(error.what());
    }
}

nlohmann::json parseDocumentJson(const std::vector<std::uint8_t>& bytes, int maximumDepth)
{
    return parseDocumentJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                             maximumDepth);
}

} // namespace qv
