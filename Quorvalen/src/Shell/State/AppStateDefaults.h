#pragma once

#include "QuorvalenModels/Theory/DisplayMode.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "Shell/State/DisplaySizes.h"

#include <set>
#include <string>
#include <string_view>

namespace qv {

class DefaultsStore;

// How the practice state reads its stored values: every unreadable or unknown
// value falls back to its default silently.
namespace app_state_defaults {

// An exact integer, brought into 0…11; 9 (A) when absent or not an integer.
int loadRootNote(const DefaultsStore& defaults);
// The library scale with the stored id, else "pentatonicMinor", else the first.
Scale loadSelectedScale(const DefaultsStore& defaults);
// A list of texts as a set; empty when absent or not a list of texts.
std::set<std::string> loadFavoriteScaleIDs(const DefaultsStore& defaults);
// Exactly one of the raw values; `intervals` otherwise.
DisplayMode loadDisplayMode(const DefaultsStore& defaults);
// One of the four Scales-tab tunings by id; `Tuning::standard()` otherwise.
Tuning loadTuning(const DefaultsStore& defaults);
// A boolean, or the number 0 or 1; `fallback` otherwise.
bool loadFlag(const DefaultsStore& defaults, std::string_view key, bool fallback);
TextSize loadTextSize(const DefaultsStore& defaults);
FretboardSize loadFretboardSize(const DefaultsStore& defaults);

} // namespace app_state_defaults
} // namespace qv
