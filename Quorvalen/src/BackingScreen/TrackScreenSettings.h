#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include "QuorvalenModels/Theory/Tuning.h"

#include <string>

namespace qv {

class DefaultsStore;

// The remembered choices of the track screen: the neck's display and the
// tuning of the backing neck (empty: the Scales tab's). Reading never fails: anything
// unreadable reads as the default. [main thread]
namespace TrackScreenSettings {

// "Notes", "Intervalles" or "Degrés diatoniques"; anything else reads as intervals.
BackingNeckDisplay neckDisplay(const DefaultsStore& defaults);
void setNeckDisplay(DefaultsStore& defaults, const BackingNeckDisplay& display);

std::string tuningChoice(const DefaultsStore& defaults);
void setTuningChoice(DefaultsStore& defaults, const std::string& id);
// The built-in tuning with the chosen id, else `scalesTuning`.
const Tuning& shownTuning(const std::string& choice, const Tuning& scalesTuning);

} // namespace TrackScreenSettings

} // namespace qv
