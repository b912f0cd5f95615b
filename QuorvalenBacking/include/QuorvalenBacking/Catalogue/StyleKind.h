#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qv {

/// The sixteen built-in backing styles, in list order. The composers decide by these, never
/// by a style's name: a switch over them without a default makes the compiler name every
/// place a new style must be taught.
enum class StyleKind : std::uint8_t {
    rock,
    blues,
    funk,
    bossa,
    jazz,
    disco,
    soul,
    popBallad,
    neoSoul,
    hipHop,
    punk,
    metal,
    chaCha,
    trainBeat,
    reggae,
    samba,
};

/// The style a file or a text names ("rock", "popBallad"); none for any other name.
std::optional<StyleKind> styleKindNamed(std::string_view id);
/// The name files and texts give the style.
std::string_view styleID(StyleKind kind);

} // namespace qv
