#pragma once

#include <cstdint>

namespace qv {

// The fixed-seed generator of the skins' irregular textures: a drawing restarts it
// from its finish's seed, so a texture of a given size is the same at every redraw and
// every launch. Seeds spell a word in ASCII, most significant byte first. [any thread]
class SkinTextureRandom {
public:
    explicit SkinTextureRandom(std::uint64_t seed) : state_(seed) {}

    // Advances the state (wrapping modulo 2^64) and returns its top 53 bits over 2^53.
    double next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t state_;
};

namespace SkinSeed {
inline constexpr std::uint64_t hammertone = 0x7448554E444552;    // "tHUNDER"
inline constexpr std::uint64_t brushedMetal = 0x42525553484544;  // "BRUSHED"
inline constexpr std::uint64_t powderCoat = 0x504F5744455243;    // "POWDERC"
inline constexpr std::uint64_t shardedGlass = 0x4F425349444941;  // "OBSIDIA"
inline constexpr std::uint64_t leather = 0x4C454154484552;       // "LEATHER"
inline constexpr std::uint64_t speckledStone = 0x4752414E495445; // "GRANITE"
inline constexpr std::uint64_t sailcloth = 0x5341494C434C4F;     // "SAILCLO"
inline constexpr std::uint64_t suede = 0x535545444521;           // "SUEDE!"
} // namespace SkinSeed

// How many marks a texture of w x h points draws at one per `area` square points,
// truncated toward zero: none for an empty frame.
inline int skinMarkCount(double w, double h, double area)
{
    const double count = w * h / area;
    return count > 0 ? static_cast<int>(count) : 0;
}

} // namespace qv
