#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// A pitch bend in quarter tones (4 is a whole tone, "full").
class Bend {
public:
    enum class Kind { bend, bendRelease, preBend, preBendRelease };

    /// Clamps the size to 1…8 quarter tones.
    Bend(Kind kind, std::int64_t quarterTones);
    /// A bend as a document stores it: the size is kept as it stands, whatever it is.
    static Bend stored(Kind kind, std::int64_t quarterTones);

    Kind kind() const { return kind_; }
    std::int64_t quarterTones() const { return quarterTones_; }
    double semitones() const { return static_cast<double>(quarterTones_) * 0.5; }

    /// "¼", "½", "¾", "full", "1¼", "2" …
    static std::string amountLabel(std::int64_t quarterTones);
    /// A bend from bend values in hundredths of a whole tone (25 per quarter tone).
    static std::optional<Bend> fromBendValues(double origin, std::optional<double> middle,
                                              double destination);

    friend bool operator==(const Bend&, const Bend&) = default;

private:
    Bend() = default;
    Kind kind_ = Kind::bend;
    std::int64_t quarterTones_ = 1;
};

std::string_view name(Bend::Kind kind);
std::optional<Bend::Kind> bendKindNamed(std::string_view text);

nlohmann::json toJson(const Bend& bend);
/// Throws JsonReadError for a missing key, a wrong type or an unknown kind.
Bend bendFromJson(const nlohmann::json& value);

} // namespace qv
