/*
 * Holds a ratio of notes played in the time of others, with French wording and JSON conversion.
 * The constructor raises values that are too small, so a ratio read from JSON is adjusted instead
 * of refused.
 */
#include "QuorvalenModels/Notation/Tuplet.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>

namespace qv {

// A count of 1 in the time of 0 becomes 2 in the time of 1, so neither value can be zero or
// negative.
Tuplet::Tuplet(std::int64_t count, std::int64_t inTimeOf)
    : count_(std::max<std::int64_t>(count, 2)), inTimeOf_(std::max<std::int64_t>(inTimeOf, 1))
{
}

const std::vector<Tuplet>& Tuplet::common()
{
    static const std::vector<Tuplet> list{{2, 3}, {3, 2}, {4, 3}, {5, 4}, {6, 4}, {7, 4}};
    return list;
}

// Both numbers must match a named pair; otherwise the ratio is spelled out, as in "9 pour 8".
std::string Tuplet::frenchName(std::int64_t count, std::int64_t inTimeOf)
{
    struct Named {
        std::int64_t count;
        std::int64_t inTimeOf;
        const char* name;
    };
    static constexpr Named names[] = {{2, 3, "duolet"},    {3, 2, "triolet"},  {4, 3, "quartolet"},
                                      {5, 4, "quintolet"}, {6, 4, "sextolet"}, {7, 4, "septolet"}};
    for (const Named& named : names) {
        if (named.count == count && named.inTimeOf == inTimeOf) {
            return named.name;
        }
    }
    return std::to_string(count) + " pour " + std::to_string(inTimeOf);
}

std::string Tuplet::frenchExplanation(std::int64_t count, std::int64_t inTimeOf)
{
    return std::to_string(count) + " notes dans le temps de " + std::to_string(inTimeOf);
}

nlohmann::json toJson(const Tuplet& tuplet)
{
    return {{"count", tuplet.count()}, {"inTimeOf", tuplet.inTimeOf()}};
}

Tuplet tupletFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "tuplet");
    return {requiredInt(json, "count"), requiredInt(json, "inTimeOf")};
}

} // namespace qv
