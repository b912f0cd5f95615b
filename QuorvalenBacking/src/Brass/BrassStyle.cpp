/*
 * Looks a style's kind up in two constant tables, one telling whether the style has brass and one
 * naming its default play; the two don't cover the same kinds.
 */
#include "QuorvalenBacking/Brass/BrassStyle.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace qv {

bool hasBrass(const BackingStyle& style)
{
    static constexpr std::array<StyleKind, 8> withBrass{StyleKind::funk,  StyleKind::disco, StyleKind::soul,
                                                        StyleKind::jazz,  StyleKind::blues, StyleKind::reggae,
                                                        StyleKind::samba, StyleKind::chaCha};
    return style.kind && std::ranges::find(withBrass, *style.kind) != withBrass.end();
}

// The table is wider than the list in hasBrass: rock gets "accent" here while hasBrass returns
// false for it, so a play name does not imply that the style has brass.
std::optional<std::string_view> defaultBrassPlay(const BackingStyle& style)
{
    static constexpr std::array<std::pair<StyleKind, std::string_view>, 13> plays{{
        {StyleKind::funk, "stabs"},
        {StyleKind::disco, "stabs"},
        {StyleKind::soul, "soul"},
        {StyleKind::jazz, "shout"},
        {StyleKind::blues, "shout"},
        {StyleKind::chaCha, "latin"},
        {StyleKind::samba, "latin"},
        {StyleKind::reggae, "reggae"},
        {StyleKind::rock, "accent"},
        {StyleKind::popBallad, "pads"},
        {StyleKind::neoSoul, "pads"},
        {StyleKind::hipHop, "pads"},
        {StyleKind::bossa, "pads"},
    }};
    for (const auto& [kind, play] : plays) {
        // An empty style.kind equals no entry, so a style without a kind falls through to nullopt.
        if (kind == style.kind) {
            return play;
        }
    }
    return std::nullopt;
}

} // namespace qv
