/*
 * Turns bend gestures into a kind and a size in quarter tones, and converts them to labels and
 * JSON. The two-argument constructor clamps the size to 1 through 8, while bendFromJson goes
 * through stored, which keeps the number as read. Writing and reading both rely on the spellings
 * in name, so a kind renamed there changes the stored format too.
 */
#include "QuorvalenModels/Score/Bend.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <algorithm>
#include <cmath>

namespace qv {

Bend::Bend(Kind kind, std::int64_t quarterTones)
    : kind_(kind), quarterTones_(std::clamp<std::int64_t>(quarterTones, 1, 8))
{
}

Bend Bend::stored(Kind kind, std::int64_t quarterTones)
{
    // Plain assignment bypasses the constructor's clamp: a stored size of 12 stays 12 and is
    // written back as 12.
    Bend bend;
    bend.kind_ = kind;
    bend.quarterTones_ = quarterTones;
    return bend;
}

std::string Bend::amountLabel(std::int64_t quarterTones)
{
    static constexpr std::string_view glyphs[] = {"", "¼", "½", "¾"};
    // Tested before the split below, which would label four quarter tones "1".
    if (quarterTones == 4) {
        return "full";
    }
    const std::int64_t whole = quarterTones / 4;
    // A size below zero never comes from a bend; keep the glyph index in range anyway.
    const std::int64_t rest = ((quarterTones % 4) + 4) % 4;
    // Six quarter tones give whole 1 and rest 2, so "1½"; three have no whole part, so "¾" stands
    // alone.
    const std::string glyph(glyphs[rest]);
    return whole == 0 ? glyph : std::to_string(whole) + glyph;
}

std::optional<Bend> Bend::fromBendValues(double origin, std::optional<double> middle, double destination)
{
    // Values come from imported files: a value that is not a number counts as 0, and huge
    // ones are bounded before the conversion to an integer.
    const auto quarterTones = [](double value) {
        // One quarter tone is 25 units: 60 gives 2.4 and rounds to 2.
        const double rounded = std::round(value / 25.0);
        return std::isnan(rounded) ? 0 : static_cast<std::int64_t>(std::clamp(rounded, -1e9, 1e9));
    };
    const std::int64_t o = quarterTones(origin);
    const std::int64_t d = quarterTones(destination);
    // A bend already raised at its origin ignores the middle value. From 100 to 0, o is 4 and d is
    // 0, giving a preBendRelease of size 4.
    if (o > 0) {
        return Bend(o > d ? Kind::preBendRelease : Kind::preBend, o);
    }
    if (middle) {
        const std::int64_t m = quarterTones(*middle);
        // Values 0, 100, 0 give m 4 above d 0, a bendRelease of 4. A middle no higher than the
        // destination falls through to a plain bend.
        if (m > 0 && d < m) {
            return Bend(Kind::bendRelease, m);
        }
    }
    if (d > 0) {
        return Bend(Kind::bend, d);
    }
    return std::nullopt;
}

std::string_view name(Bend::Kind kind)
{
    switch (kind) {
    case Bend::Kind::bend:
        return "bend";
    case Bend::Kind::bendRelease:
        return "bendRelease";
    case Bend::Kind::preBend:
        return "preBend";
    case Bend::Kind::preBendRelease:
        return "preBendRelease";
    }
    return {};
}

std::optional<Bend::Kind> bendKindNamed(std::string_view text)
{
    for (Bend::Kind kind :
         {Bend::Kind::bend, Bend::Kind::bendRelease, Bend::Kind::preBend, Bend::Kind::preBendRelease}) {
        if (name(kind) == text) {
            return kind;
        }
    }
    return std::nullopt;
}

nlohmann::json toJson(const Bend& bend)
{
    return {{"kind", name(bend.kind())}, {"quarterTones", bend.quarterTones()}};
}

Bend bendFromJson(const nlohmann::json& value)
{
    using namespace jsonfields;
    const auto& json = object(value, "bend");
    const std::string kindText = requiredString(json, "kind");
    const auto kind = bendKindNamed(kindText);
    if (!kind) {
        throw JsonReadError("unknown bend kind \"" + kindText + "\"");
    }
    return Bend::stored(*kind, requiredInt(json, "quarterTones"));
}

} // namespace qv
