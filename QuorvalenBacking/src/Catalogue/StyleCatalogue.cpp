/*
 * Keeps the built-in styles in one static array and converts between a style's id, its entry and
 * its StyleKind. The kind is the entry's position, so the array and the enumeration must keep the
 * same order.
 */
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"

#include "QuorvalenBacking/Catalogue/StyleKind.h"

#include <algorithm>
#include <array>

namespace qv {

std::span<const StyleEntry> builtInStyles()
{
    static const std::array<StyleEntry, 16> styles{{
        {"rock", 110},
        {"blues", 120},
        {"funk", 120},
        {"bossa", 160},
        {"jazz", 160},
        {"disco", 118},
        {"soul", 110},
        {"popBallad", 72},
        {"neoSoul", 80},
        {"hipHop", 90},
        {"punk", 180},
        {"metal", 180},
        {"chaCha", 120},
        {"trainBeat", 200},
        {"reggae", 75},
        {"samba", 100},
    }};
    return styles;
}

std::optional<StyleKind> styleKindNamed(std::string_view id)
{
    const StyleEntry* entry = builtInStyle(id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Pointer subtraction gives the index, which works because builtInStyle returns an element of
    // this same array.
    return static_cast<StyleKind>(entry - builtInStyles().data());
}

std::string_view styleID(StyleKind kind)
{
    // The index is not checked, so kind must correspond to one of the 16 entries.
    return builtInStyles()[static_cast<std::size_t>(kind)].id;
}

const StyleEntry* builtInStyle(std::string_view id)
{
    const auto styles = builtInStyles();
    const auto found =
        std::find_if(styles.begin(), styles.end(), [id](const StyleEntry& style) { return style.id == id; });
    return found == styles.end() ? nullptr : &*found;
}

} // namespace qv
