#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

/// `count` notes in the time of `inTimeOf` notes of the same value (3 in the time of 2 is
/// a triplet). Made through the constructor, count is at least 2 and inTimeOf at least 1.
class Tuplet {
public:
    Tuplet(std::int64_t count, std::int64_t inTimeOf);

    std::int64_t count() const { return count_; }
    std::int64_t inTimeOf() const { return inTimeOf_; }
    /// inTimeOf / count: a triplet has 2/3.
    double ratio() const { return static_cast<double>(inTimeOf_) / static_cast<double>(count_); }

    /// The tuplets the editor offers: 2:3, 3:2, 4:3, 5:4, 6:4, 7:4.
    static const std::vector<Tuplet>& common();
    /// French names for spoken descriptions ("triolet", or "5 pour 2").
    static std::string frenchName(std::int64_t count, std::int64_t inTimeOf);
    static std::string frenchExplanation(std::int64_t count, std::int64_t inTimeOf);

    friend bool operator==(const Tuplet&, const Tuplet&) = default;

private:
    std::int64_t count_;
    std::int64_t inTimeOf_;
};

nlohmann::json toJson(const Tuplet& tuplet);
/// Throws JsonReadError; the values are clamped as the constructor does.
Tuplet tupletFromJson(const nlohmann::json& value);

} // namespace qv

template <> struct std::hash<qv::Tuplet> {
    std::size_t operator()(const qv::Tuplet& tuplet) const noexcept
    {
        return std::hash<std::int64_t>{}(tuplet.count()) * 31 + std::hash<std::int64_t>{}(tuplet.inTimeOf());
    }
};
