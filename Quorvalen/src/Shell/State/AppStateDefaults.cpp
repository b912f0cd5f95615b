/*
 * Turns stored preferences into typed start values. Each loader looks up one key in the store it
 * is handed, checks what it finds and substitutes a default when the check fails, so a caller gets
 * a value and no error. Nothing is written back: a rejected value stays in the store. The loaders
 * share no state and can run in any order.
 */
#include "Shell/State/AppStateDefaults.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv::app_state_defaults {

// The remainder is shifted by 12 and taken again because % keeps the sign: a stored -1 gives -1,
// then 11, while 14 gives 2, then 14, then 2.
int loadRootNote(const DefaultsStore& defaults)
{
    const auto stored = defaults.integer("Quorvalen.rootNote");
    if (!stored)
        return 9;
    // Stored values outside 0…11 are taken as the pitch class they stand for.
    return static_cast<int>(((*stored % 12) + 12) % 12);
}

Scale loadSelectedScale(const DefaultsStore& defaults)
{
    const std::string id = defaults.text("Quorvalen.selectedScaleID").value_or("pentatonicMinor");
    if (const Scale* scale = Scale::withID(id))
        return *scale;
    if (const Scale* scale = Scale::withID("pentatonicMinor"))
        return *scale;
    // front() on an empty list is undefined, hence the check first.
    return Scale::all().empty() ? Scale{} : Scale::all().front();
}

std::set<std::string> loadFavoriteScaleIDs(const DefaultsStore& defaults)
{
    const auto stored = defaults.textList("Quorvalen.favoriteScaleIDs");
    return stored ? std::set<std::string>(stored->begin(), stored->end()) : std::set<std::string>{};
}

DisplayMode loadDisplayMode(const DefaultsStore& defaults)
{
    const auto stored = defaults.text("Quorvalen.displayMode");
    return stored ? displayModeFromRaw(*stored).value_or(DisplayMode::intervals) : DisplayMode::intervals;
}

Tuning loadTuning(const DefaultsStore& defaults)
{
    const std::string id = defaults.text("Quorvalen.tuningID").value_or("standard");
    for (const Tuning& tuning : Tuning::all()) {
        if (tuning.id == id)
            return tuning;
    }
    return Tuning::standard();
}

bool loadFlag(const DefaultsStore& defaults, std::string_view key, bool fallback)
{
    if (const auto flag = defaults.boolean(key))
        return *flag;
    // Only exactly 0 and 1 count as flags; 2 or 0.5 gives the fallback.
    if (const auto number = defaults.number(key); number && (*number == 0.0 || *number == 1.0))
        return *number == 1.0;
    return fallback;
}

TextSize loadTextSize(const DefaultsStore& defaults)
{
    const auto stored = defaults.text("Quorvalen.textSize");
    return stored ? textSizeFromRaw(*stored).value_or(TextSize::normal) : TextSize::normal;
}

FretboardSize loadFretboardSize(const DefaultsStore& defaults)
{
    const auto stored = defaults.text("Quorvalen.fretboardSize");
    return stored ? fretboardSizeFromRaw(*stored).value_or(FretboardSize::standard) : FretboardSize::standard;
}

} // namespace qv::app_state_defaults
