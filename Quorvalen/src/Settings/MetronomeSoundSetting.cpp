/*
 * Reads and changes the stored click sound, telling the metronome only after the store holds the
 * new value.
 */
#include "Settings/MetronomeSoundSetting.h"

#include "Metronome/MetronomeEngine.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv::MetronomeSoundSetting {

std::string stored(const DefaultsStore& defaults)
{
    return defaults.text(key).value_or(std::string(values.front()));
}

bool choose(DefaultsStore& defaults, MetronomeEngine* metronome, std::string_view value)
{
    // Compared with the effective value: picking "click" while nothing is stored writes and plays
    // nothing.
    if (value == stored(defaults))
        return false;
    defaults.setText(key, value);
    if (metronome != nullptr) {
        metronome->setSoundName(std::string(value));
        metronome->playPreviewClick();
    }
    return true;
}

} // namespace qv::MetronomeSoundSetting
