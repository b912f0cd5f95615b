/*
 * Maps display modes to their texts and back; the way back compares with the forward result, so a
 * text must match exactly, capitals and accents included.
 */
#include "QuorvalenModels/Theory/DisplayMode.h"

namespace qv {

std::string_view rawValue(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::notes:
        return "Notes";
    case DisplayMode::intervals:
        return "Intervalles";
    case DisplayMode::diatonicDegrees:
        return "Degrés diatoniques";
    }
    return {};
}

std::optional<DisplayMode> displayModeFromRaw(std::string_view text)
{
    for (const DisplayMode mode : allDisplayModes) {
        if (rawValue(mode) == text) {
            return mode;
        }
    }
    return std::nullopt;
}

} // namespace qv
