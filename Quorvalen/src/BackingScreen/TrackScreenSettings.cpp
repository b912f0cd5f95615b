/*
 * Reads and writes the track screen's choices in the defaults store and resolves a stored tuning
 * id to a tuning. Nothing is cached, so each read goes to the store.
 */
#include "BackingScreen/TrackScreenSettings.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv::TrackScreenSettings {
namespace {

// Reading and writing share these keys; renaming one would leave the values already saved under
// the old name unread.
constexpr std::string_view labelsKey = "Quorvalen.backing.neck.labels";
constexpr std::string_view colorsKey = "Quorvalen.backing.neck.colors";
constexpr std::string_view seventhsKey = "Quorvalen.backing.neck.sevenths";
constexpr std::string_view tuningKey = "Quorvalen.backing.tuningID";

} // namespace

BackingNeckDisplay neckDisplay(const DefaultsStore& defaults)
{
    BackingNeckDisplay display;
    // Missing text and text that displayModeFromRaw does not know both end as intervals.
    display.labels =
        displayModeFromRaw(defaults.text(labelsKey).value_or("")).value_or(DisplayMode::intervals);
    // Both switches are on until a choice has been stored.
    display.colors = defaults.boolean(colorsKey).value_or(true);
    display.sevenths = defaults.boolean(seventhsKey).value_or(true);
    return display;
}

void setNeckDisplay(DefaultsStore& defaults, const BackingNeckDisplay& display)
{
    defaults.setText(labelsKey, rawValue(display.labels));
    defaults.setBoolean(colorsKey, display.colors);
    defaults.setBoolean(seventhsKey, display.sevenths);
}

std::string tuningChoice(const DefaultsStore& defaults)
{
    return defaults.text(tuningKey).value_or("");
}

void setTuningChoice(DefaultsStore& defaults, const std::string& id)
{
    defaults.setText(tuningKey, id);
}

// May return `scalesTuning` itself by reference, so the caller must keep that object alive while
// using the result. An id that matches no built-in tuning also leads there.
const Tuning& shownTuning(const std::string& choice, const Tuning& scalesTuning)
{
    for (const auto& tuning : Tuning::all())
        if (tuning.id == choice)
            return tuning;
    return scalesTuning;
}

} // namespace qv::TrackScreenSettings
