#pragma once

#include <cstdint>
#include <initializer_list>

namespace qv {

/// A set of the cases of a small enumeration (at most 8 cases, declared 0, 1, 2 …), held in one
/// byte: it never allocates, compares as a set and iterates in case order.
template <typename Enum> class EnumSet {
public:
    constexpr EnumSet() = default;
    constexpr EnumSet(std::initializer_list<Enum> members)
    {
        for (const Enum member : members) {
            insert(member);
        }
    }

    constexpr void insert(Enum member) { bits_ = static_cast<std::uint8_t>(bits_ | bit(member)); }
    constexpr bool contains(Enum member) const { return (bits_ & bit(member)) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr std::uint8_t bits() const { return bits_; }

    constexpr bool operator==(const EnumSet&) const = default;

private:
    static constexpr std::uint8_t bit(Enum member)
    {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(member));
    }

    std::uint8_t bits_ = 0;
};

} // namespace qv
