/*
 * Scans a chart's bars for section settings that answer a yes or no question about an instrument,
 * stopping at the first match or, for brass, at the bar that opens the section.
 */
#include "BackingSound/SectionQueries.h"

namespace qv::SectionQueries {

namespace {

bool sounds(const SectionDrums& settings, SectionInstrument instrument)
{
    const auto part = settings.part(instrument);
    return part == SectionPart::soft || part == SectionPart::full;
}

} // namespace

bool playsInSomeSection(const ChordChart& chart, SectionInstrument instrument)
{
    for (const ChartBar& bar : chart.bars) {
        if (!bar.drums)
            continue;
        if (sounds(*bar.drums, instrument))
            return true;
        // An empty list of instruments does not count, so such a section needs a play or a
        // sounding part.
        if (instrument == SectionInstrument::percussion
            && (bar.drums->play(instrument) || (bar.drums->percussion && !bar.drums->percussion->empty())))
            return true;
    }
    return false;
}

bool tacetSomewhere(const ChordChart& chart, SectionInstrument instrument)
{
    for (const ChartBar& bar : chart.bars) {
        if (bar.drums && bar.drums->part(instrument) == SectionPart::tacet)
            return true;
    }
    return false;
}

bool brassPlaysAt(const ChordChart& chart, std::optional<std::int64_t> chartBar)
{
    if (!chartBar || *chartBar < 0 || *chartBar >= static_cast<std::int64_t>(chart.bars.size()))
        return false;
    // With sections opening at bars 0 and 8, bar 11 steps back to 8. If bar 8 has no settings the
    // answer is false; bar 0 is not consulted.
    std::int64_t opening = *chartBar;
    while (opening > 0 && !chart.bars[static_cast<std::size_t>(opening)].section)
        --opening;
    const ChartBar& bar = chart.bars[static_cast<std::size_t>(opening)];
    return bar.drums && sounds(*bar.drums, SectionInstrument::brass);
}

} // namespace qv::SectionQueries
