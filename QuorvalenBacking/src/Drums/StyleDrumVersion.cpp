/*
 * Links a backing style to its drum versions, looking them up by the style's id and laying a
 * chosen version over a copy of the style.
 */
#include "QuorvalenBacking/Drums/StyleDrumVersion.h"

namespace qv {

const DrumVersion* chosenDrumVersion(const BackingStyle& style, std::optional<std::string_view> versionID)
{
    return chosenDrumVersion(style.id, versionID);
}

BackingStyle withDrumVersion(const BackingStyle& style, std::optional<std::string_view> versionID)
{
    BackingStyle played = style;
    // With no version found the copy goes back unchanged; otherwise these fields change together,
    // so that take, bar counts and tone belong to one version.
    if (const DrumVersion* version = chosenDrumVersion(style, versionID)) {
        played.take = version->take;
        played.takeBars = version->takeBars;
        played.takeEnding = version->takeEnding;
        played.takeFirstBar = version->firstBar;
        played.takeHalfTime = version->halfTime;
        played.takeDerivation = version->derivation;
        played.brushes = version->brushes;
        played.drumToneID = version->tone;
    }
    return played;
}

std::vector<DrumVersion> takeVariants(const BackingStyle& style)
{
    return takeVariants(style.id, style.take);
}

} // namespace qv
