/*
 * Gives an instrument its own soft or full energy where its part asks for one, and the bar's
 * energy otherwise.
 */
#include "QuorvalenBacking/Chart/PlayedBar.h"

namespace qv {

SectionEnergy PlayedBar::instrumentEnergy(SectionInstrument instrument) const
{
    const auto part = drums.part(instrument);
    if (part == SectionPart::soft) {
        return SectionEnergy::soft;
    }
    if (part == SectionPart::full) {
        return SectionEnergy::full;
    }
    return energy;
}

} // namespace qv
