/*
 * Works out, for each played bar, its section's role, how far into the section it stands and what
 * comes after it. One forward pass carries the current section's start and name along, and each
 * bar looks one bar ahead, since a boundary counts only when the next bar is really played.
 */
#include "QuorvalenBacking/Analysis/SectionPlace.h"

#include "../Text/ComposedText.h"
#include "../Text/PlainText.h"

#include <algorithm>

namespace qv {

namespace {

// A stop bar or one with the drums off does not count as played.
bool isPlayed(const PlayedBar& bar)
{
    return bar.hit != BarHit::stop && bar.drums.feel != DrumFeel::off;
}

} // namespace

SectionRole sectionRoleFromName(const std::optional<std::string>& name, SectionEnergy energy,
                                bool letterSections)
{
    // Lowered as Unicode lowers it: a name typed with a look-alike capital (the Kelvin sign for
    // "K") still reads as the word it shows.
    const std::string word = lowerCaseText(plaintext::firstWord(name.value_or("")));
    if (word == "verse" || word == "couplet") {
        return SectionRole::verse;
    }
    if (word == "chorus" || word == "refrain" || word == "hook") {
        return SectionRole::chorus;
    }
    const bool bridge =
        word == "bridge" || word == "pont" || word == "solo" || (word == "b" && letterSections);
    if (bridge) {
        return SectionRole::bridge;
    }
    // Any other word, "a" and "intro" among them, is judged by energy alone.
    return energy == SectionEnergy::soft ? SectionRole::verse : SectionRole::chorus;
}

std::vector<SectionPlace> SectionPlace::analyze(const std::vector<std::optional<std::string>>& sections,
                                                const std::vector<PlayedBar>& bars,
                                                const std::vector<bool>& phraseEnds, bool letterSections)
{
    // Bars without a partner in the other list get no place.
    const std::size_t count = std::min(sections.size(), bars.size());
    std::vector<SectionPlace> places;
    places.reserve(count);
    std::size_t sectionStart = 0;
    std::optional<std::string> name;
    for (std::size_t k = 0; k < count; ++k) {
        if (k == 0 || bars[k].entersSection) {
            sectionStart = k;
            // Entering a section drops the old name even when the new one has none, so a name
            // never leaks across the boundary.
            name = sections[k];
        }
        // A name inside a section changes the role from here on, but the bar count runs on from
        // sectionStart.
        if (sections[k]) {
            name = sections[k];
        }
        const bool hasNext = k + 1 < count;
        const bool nextPlayed = hasNext && isPlayed(bars[k + 1]);
        // phraseEnds may be shorter than the bars; the rest end no phrase.
        const bool phraseEnd = k < phraseEnds.size() && phraseEnds[k];
        places.push_back({sectionRoleFromName(name, bars[k].energy, letterSections),
                          static_cast<std::int64_t>(k - sectionStart),
                          nextPlayed && bars[k + 1].entersSection, phraseEnd && nextPlayed, !hasNext});
    }
    return places;
}

} // namespace qv
