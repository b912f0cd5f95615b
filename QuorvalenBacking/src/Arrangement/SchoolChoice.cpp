/*
 * Settles which school plays in each bar, the section's word outranking the song's. keysSchool
 * takes the id from schoolID and drops it when the style or the keys play does not fit, and
 * explicitKeysSchools gathers the ids that survive over all bars.
 */
#include "Arrangement/SchoolChoice.h"

#include "QuorvalenBacking/Chart/SectionDrums.h"

#include <algorithm>
#include <set>

namespace qv {

std::optional<std::string> schoolID(const std::vector<PlayedBar>& played, std::size_t index,
                                    SectionInstrument instrument,
                                    const std::optional<std::string>& songDefault)
{
    std::optional<std::string> id = songDefault;
    if (index < played.size() && played[index].drums.schools) {
        const auto& schools = *played[index].drums.schools;
        if (const auto found = schools.find(std::string(rawValue(instrument))); found != schools.end()) {
            id = found->second;
        }
    }
    // Tested only after the section's entry has replaced the song's, or a section could not cancel
    // the song's school.
    if (!id || *id == SectionDrums::automaticSchool) {
        return std::nullopt;
    }
    return id;
}

std::optional<KeysSchool> keysSchool(const std::vector<PlayedBar>& played, std::size_t index,
                                     const BackingStyle& style, KeysPlay play,
                                     const std::optional<std::string>& songSchool)
{
    auto school = KeysSchools::school(schoolID(played, index, SectionInstrument::keys, songSchool));
    // A style without a kind cannot be matched against the school's list, so it gets no school.
    if (!school || !style.kind || !school->styles.contains(*style.kind)) {
        return std::nullopt;
    }
    switch (play) {
    case KeysPlay::chords:
        return school;
    case KeysPlay::arpeggio:
        return school->arpeggioVariant();
    case KeysPlay::sequence:
        return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> explicitKeysSchools(const std::vector<PlayedBar>& played, const BackingStyle& style,
                                             KeysPlay play, const std::optional<std::string>& songSchool)
{
    std::set<std::string> ids;
    for (std::size_t i = 0; i < played.size(); ++i) {
        // An id counts only if keysSchool accepts it for that bar, so a named school that does not
        // suit the style is left out.
        if (keysSchool(played, i, style, play, songSchool)) {
            ids.insert(*schoolID(played, i, SectionInstrument::keys, songSchool));
        }
    }
    return {ids.begin(), ids.end()};
}

} // namespace qv
