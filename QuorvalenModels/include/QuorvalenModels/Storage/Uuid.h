#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

/// A 128-bit identifier, written as 36 characters (8-4-4-4-12 hexadecimal digits,
/// upper case). Documents name their files by it, so parsing is strict.
class Uuid {
public:
    /// The nil identifier (all zero).
    Uuid() = default;
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    /// A new random (version 4) identifier. [any thread]
    static Uuid random();
    /// Reads exactly the 36-character hyphenated form, digits in either case.
    static std::optional<Uuid> parse(std::string_view text);

    /// Upper-case hyphenated text, as in file names and documents.
    std::string toString() const;
    /// The same text, appended.
    void appendTo(std::string& text) const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    friend auto operator<=>(const Uuid&, const Uuid&) = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace qv

template <> struct std::hash<qv::Uuid> {
    std::size_t operator()(const qv::Uuid& id) const noexcept;
};
