/*
 * Maps dynamic marks to text, playback velocity and JSON. Both name and velocity use the
 * enumerator's integer value, so the enum order must match the names table and rise in loudness.
 * User text may vary in case and outer spaces, but JSON must match a name exactly or reading
 * throws.
 */
#include "QuorvalenModels/Score/Dynamic.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qv {

std::string_view name(Dynamic dynamic)
{
    static constexpr std::string_view names[] = {"ppp", "pp", "p", "mp", "mf", "f", "ff", "fff"};
    return names[static_cast<int>(dynamic)];
}

float velocity(Dynamic dynamic)
{
    // Steps of 16 out of 127; the loudest mark is full velocity.
    if (dynamic == Dynamic::fff) {
        return 1.0f;
    }
    // Value 0, ppp, gives 16/127, about 0.126. The last mark would give 128/127, above 1, hence
    // its own branch.
    return static_cast<float>((static_cast<int>(dynamic) + 1) * 16) / 127.0f;
}

std::optional<Dynamic> parseDynamic(std::string_view text)
{
    // Taking unsigned char matters: isspace is undefined for negative values, which bytes above
    // 127 can be as plain char.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (Dynamic dynamic : allDynamics) {
        if (name(dynamic) == lower) {
            return dynamic;
        }
    }
    return std::nullopt;
}

nlohmann::json toJson(Dynamic dynamic)
{
    return name(dynamic);
}

Dynamic dynamicFromJson(const nlohmann::json& value)
{
    const std::string& text = jsonfields::toString(value, "dynamic");
    for (Dynamic dynamic : allDynamics) {
        if (name(dynamic) == text) {
            return dynamic;
        }
    }
    throw JsonReadError("unknown dynamic \"" + text + "\"");
}

} // namespace qv
