#pragma once

#include "QuorvalenPlatform/Audio/AudioHostError.h"
#include "Shell/Localization/Localizer.h"

#include <QString>

#include <optional>

namespace qv {

// Why the audio stream could not open or start, as a clause in the app's language for the
// alerts that say so ("The audio engine could not start: %@"). The driver's own words are
// English and go to the log only.
// [main thread]
QString localizedAudioHostError(const std::optional<AudioHostError>& error,
                                const Localizer& localizer = Localizer::shared());

} // namespace qv
