#pragma once

#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include <array>
#include <optional>
#include <string_view>

namespace qv {

struct BackingStyle;

/// The instrument groups of the styles that have percussion of their own; each raw value is
/// the id of its style. Where a kit is optional, none means the basic kit.
enum class PercussionKit { funk, disco, soul, ballad, bossa, samba, chaCha, reggae };

inline constexpr std::array<PercussionKit, 8> allPercussionKits{
    PercussionKit::funk,  PercussionKit::disco, PercussionKit::soul,   PercussionKit::ballad,
    PercussionKit::bossa, PercussionKit::samba, PercussionKit::chaCha, PercussionKit::reggae};

/// How much percussion plays: the kit's base set, or with its additions.
enum class PercussionDensity { sober, rich };

std::string_view rawValue(PercussionKit kit);
/// Exactly one of the eight style ids; "ballad" is not one.
std::optional<PercussionKit> percussionKitFromRawValue(std::string_view text);
std::string_view rawValue(PercussionDensity density);
std::optional<PercussionDensity> percussionDensityFromRawValue(std::string_view text);

/// The kit of the style with this id; none (the basic kit) for styles without one.
std::optional<PercussionKit> percussionKitForStyle(std::string_view styleID);
/// The instruments a kit (none: the basic kit) plays at a density.
PercussionInstrumentSet percussionKitInstruments(std::optional<PercussionKit> kit, bool rich);

/// Punk and metal never get percussion.
bool allowsPercussion(const BackingStyle& style);
/// The style has a kit of its own and so plays percussion unless the song switches it off.
bool hasPercussionKit(const BackingStyle& style);
/// The style's default instruments: none for punk and metal, else its kit's at the density.
PercussionInstrumentSet stylePercussionInstruments(const BackingStyle& style, bool rich = true);

} // namespace qv
