/*
 * Maps the brass mutes, colors and levels to their raw strings and back. Writing goes through a
 * branch or switch per type, reading through fromRawValue with a list of the type's values, so a
 * new value needs both.
 */
#include "QuorvalenBacking/Brass/BrassColor.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassMute.h"

#include "Chart/RawValues.h"

namespace qv {

std::string_view rawValue(BrassMute mute)
{
    // Anything but harmon is written as straight, so a third mute would need its own branch here.
    return mute == BrassMute::harmon ? "harmon" : "straight";
}

std::optional<BrassMute> brassMuteFromRaw(std::string_view raw)
{
    return fromRawValue(std::array{BrassMute::harmon, BrassMute::straight}, raw);
}

std::string_view rawValue(BrassColor color)
{
    switch (color) {
    case BrassColor::trumpetVibrato:
        return "trumpet-vib";
    case BrassColor::tromboneVibrato:
        return "trombone-vib";
    case BrassColor::trumpetHarmon:
        return "trumpet-harmon";
    case BrassColor::trumpetStraight:
        return "trumpet-straight";
    case BrassColor::horn:
        return "horn";
    case BrassColor::hornSustain:
        return "horn-sus";
    case BrassColor::hornMute:
        return "horn-mute";
    case BrassColor::tuba:
        return "tuba";
    }
    // Reached only by a value outside the cases above; the empty string keeps the function defined
    // for it.
    return "";
}

std::optional<BrassColor> brassColorFromRaw(std::string_view raw)
{
    return fromRawValue(allBrassColors, raw);
}

std::string_view rawValue(BrassLevel level)
{
    switch (level) {
    case BrassLevel::punctuation:
        return "punctuation";
    case BrassLevel::riffs:
        return "riffs";
    case BrassLevel::melodic:
        return "melodic";
    }
    return "";
}

std::optional<BrassLevel> brassLevelFromRaw(std::string_view raw)
{
    return fromRawValue(allBrassLevels, raw);
}

} // namespace qv
