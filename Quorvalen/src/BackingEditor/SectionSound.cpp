/*
 * Turns an instrument's stored dB level into a knob position and back, and stores or inspects its
 * settings in a section. The knob spans 24 dB around its middle, so +6 dB sits at 0.75, and 0.75
 * stores 6 again.
 */
#include "BackingEditor/SectionSound.h"

#include <cmath>

namespace qv::sectionsound {

double positionOfLevel(std::optional<double> level)
{
    if (!level)
        return 0.5;
    if (*level <= silentLevel)
        return 0;
    return *level / 24 + 0.5;
}

double levelOfPosition(double position)
{
    if (position <= 0)
        return cutLevel;
    const float offset = static_cast<float>(position) - 0.5F;
    return std::round(static_cast<double>(offset) * 24);
}

bool setLevel(SectionDrums& drums, double level, SectionInstrument instrument)
{
    const std::string name(rawValue(instrument));
    const double stored = drums.levels && drums.levels->contains(name) ? drums.levels->at(name) : 0;
    if (stored == level)
        return false;
    drums.setLevel(level, instrument);
    return true;
}

bool isTuned(const SectionDrums& drums, SectionInstrument instrument)
{
    if (drums.hasSoundSettings(instrument) || drums.play(instrument))
        return true;
    if (instrument == SectionInstrument::guitar)
        return drums.drive.has_value();
    // Drums switched off do not count as tuned through their feel alone; only a crash or the half
    // or double-time feel does.
    if (instrument == SectionInstrument::drums)
        return drums.crash || drums.feel == DrumFeel::half || drums.feel == DrumFeel::doubleTime;
    return false;
}

} // namespace qv::sectionsound
