/*
 * Decides whether the song gets a string part and how it is played, then leaves the writing to
 * composeStringsPart.
 */
#include "Arrangement/StringsPhase.h"

#include "Arrangement/BrassPhase.h"

#include "QuorvalenBacking/Strings/StringsSection.h"

namespace qv {

std::vector<StringNote> stringsPart(const BackingArrangement& arrangement,
                                    const std::vector<ChordSegment>& segments,
                                    const std::vector<PlayedBar>& played, const BackingSound& sound)
{
    // An explicit setting overrides the style's default. Even when it is off, a section can still
    // ask for strings, so the flag is passed on to the composer.
    const bool on = sound.strings.value_or(hasStrings(arrangement.style));
    if (!on && !sectionsAsk(played, SectionInstrument::strings)) {
        return {};
    }
    // A missing setting and a name that is not recognised both end up as pads.
    const StringPlay play = sound.stringsPlay
                                ? stringPlayFromRaw(*sound.stringsPlay).value_or(StringPlay::pads)
                                : StringPlay::pads;
    return composeStringsPart(arrangement.bars, segments, arrangement.division, arrangement.endTick, played,
                              on, play);
}

} // namespace qv
