#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// A set of playing techniques over a bit mask. Sets built by reading and by `setting`
/// never hold slap with pop, nor harmonic with artificialHarmonic.
class PlayingTechniques {
public:
    constexpr PlayingTechniques() = default;
    constexpr explicit PlayingTechniques(std::int64_t rawValue) : rawValue_(rawValue) {}

    static const PlayingTechniques vibrato, harmonic, ghost, palmMute, slap, pop, artificialHarmonic;
    /// The single members in display order.
    static const std::array<PlayingTechniques, 7>& all();

    std::int64_t rawValue() const { return rawValue_; }
    bool isEmpty() const { return rawValue_ == 0; }
    bool contains(PlayingTechniques other) const { return (rawValue_ & other.rawValue_) == other.rawValue_; }
    bool intersects(PlayingTechniques other) const { return (rawValue_ & other.rawValue_) != 0; }

    PlayingTechniques operator|(PlayingTechniques other) const
    {
        return PlayingTechniques(rawValue_ | other.rawValue_);
    }
    PlayingTechniques operator&(PlayingTechniques other) const
    {
        return PlayingTechniques(rawValue_ & other.rawValue_);
    }
    PlayingTechniques operator^(PlayingTechniques other) const
    {
        return PlayingTechniques(rawValue_ ^ other.rawValue_);
    }
    PlayingTechniques removing(PlayingTechniques other) const
    {
        return PlayingTechniques(rawValue_ & ~other.rawValue_);
    }

    /// Turns a member on or off, keeping incompatible techniques apart.
    PlayingTechniques setting(PlayingTechniques member, bool on) const;

    friend bool operator==(PlayingTechniques, PlayingTechniques) = default;

private:
    std::int64_t rawValue_ = 0;
};

inline constexpr PlayingTechniques PlayingTechniques::vibrato{1};
inline constexpr PlayingTechniques PlayingTechniques::harmonic{2};
inline constexpr PlayingTechniques PlayingTechniques::ghost{4};
inline constexpr PlayingTechniques PlayingTechniques::palmMute{8};
inline constexpr PlayingTechniques PlayingTechniques::slap{16};
inline constexpr PlayingTechniques PlayingTechniques::pop{32};
inline constexpr PlayingTechniques PlayingTechniques::artificialHarmonic{64};

/// The stored name of a single member; none for any other set.
std::optional<std::string_view> name(PlayingTechniques member);

/// An array of names in display order.
nlohmann::json toJson(PlayingTechniques techniques);
/// Unknown names are ignored; incompatible pairs keep slap and harmonic. Throws
/// JsonReadError for a wrong type.
PlayingTechniques playingTechniquesFromJson(const nlohmann::json& value);

} // namespace qv
