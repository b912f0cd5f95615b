#include "QuorvalenBacking/Brass/BrassStyle.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace qv {

bool hasBrass(const BackingStyle& style)
{
    static constexpr std::array<std::string_view, 8> withBrass{"funk",  "disco",  "soul",  "jazz",
                                                               "blues", "reggae", "samba", "chaCha"};
    return std::ranges::find(withBrass, std::string_view(style.id)) != withBrass.end();
}

std::optional<std::string_view> defaultBrassPlay(const BackingStyle& style)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> plays{{
        {"funk", "stabs"},
        {"disco", "stabs"},
        {"soul", "soul"},
        {"jazz", "shout"},
        {"blues", "shout"},
        {"chaCha", "latin"},
        {"samba", "latin"},
        {"reggae", "reggae"},
        {"rock", "accent"},
        {"popBallad", "pads"},
        {"neoSoul", "pads"},
        {"hipHop", "pads"},
        {"bossa", "pads"},
    }};
    for (const auto& [id, play] : plays) {
        if (id == style.id) {
            return play;
        }
    }
    return std::nullopt;
}

} // namespace qv
