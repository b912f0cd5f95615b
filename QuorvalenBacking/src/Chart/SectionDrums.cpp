/*
 * Holds the drum and instrument settings of a section in optional maps keyed by the raw name of
 * the instrument. The setters go through setEntry, which drops a map once its last entry is gone,
 * so that unset has one form. Silent drums are kept as the feel off instead of a part, and part
 * and setPart translate between the two.
 */
#include "QuorvalenBacking/Chart/SectionDrums.h"

#include <algorithm>

namespace qv {

namespace {

// Passing no value erases the entry. The map is edited as a copy and then put back, or reset if
// nothing is left in it.
template <typename Value>
void setEntry(std::optional<std::map<std::string, Value>>& map, SectionInstrument instrument,
              std::optional<Value> value)
{
    auto entries = map.value_or(std::map<std::string, Value>{});
    const std::string key(rawValue(instrument));
    if (value) {
        entries[key] = std::move(*value);
    } else {
        entries.erase(key);
    }
    map = entries.empty() ? std::nullopt : std::optional(std::move(entries));
}

// An empty map counts as unset too, since the maps can also be filled without the setters.
template <typename Map> bool absentOrEmpty(const std::optional<Map>& map)
{
    return !map || map->empty();
}

template <typename Map> bool hasEntry(const std::optional<Map>& map, SectionInstrument instrument)
{
    return map && map->contains(std::string(rawValue(instrument)));
}

} // namespace

std::optional<SectionPart> SectionDrums::part(SectionInstrument instrument) const
{
    // Comes before the lookup, so drums that are off read as tacet whatever parts holds.
    if (instrument == SectionInstrument::drums && feel == DrumFeel::off) {
        return SectionPart::tacet;
    }
    if (!parts) {
        return std::nullopt;
    }
    const auto found = parts->find(std::string(rawValue(instrument)));
    return found == parts->end() ? std::nullopt : std::optional(found->second);
}

void SectionDrums::setPart(std::optional<SectionPart> part, SectionInstrument instrument)
{
    if (instrument == SectionInstrument::drums) {
        if (part == SectionPart::tacet) {
            feel = DrumFeel::off;
            // Removes any earlier soft or full entry, which would otherwise contradict the feel.
            setEntry<SectionPart>(parts, instrument, std::nullopt);
            return;
        }
        // Any other choice for the drums, even clearing the part, brings them back from off. The
        // feels half and double are left alone.
        if (feel == DrumFeel::off) {
            feel = DrumFeel::normal;
        }
    }
    setEntry(parts, instrument, part);
}

std::optional<std::string> SectionDrums::play(SectionInstrument instrument) const
{
    if (!plays) {
        return std::nullopt;
    }
    const auto found = plays->find(std::string(rawValue(instrument)));
    return found == plays->end() ? std::nullopt : std::optional(found->second);
}

void SectionDrums::setPlay(std::optional<std::string> choice, SectionInstrument instrument)
{
    setEntry(plays, instrument, std::move(choice));
}

void SectionDrums::setSchool(std::optional<std::string> school, SectionInstrument instrument)
{
    setEntry(schools, instrument, std::move(school));
}

void SectionDrums::setLevel(std::optional<double> level, SectionInstrument instrument)
{
    // Zero is the same as no setting, so it is stored as absent and does not keep isDefault from
    // being true.
    if (level && *level == 0.0) {
        level.reset();
    }
    setEntry(levels, instrument, level);
}

// Limits the levels to the range from -levelReach to levelReach in place and returns the names of
// those that changed.
std::vector<std::string> SectionDrums::boundLevels()
{
    std::vector<std::string> changed;
    if (!levels) {
        return changed;
    }
    for (auto& [name, level] : *levels) {
        // Levels at or below silentLevel stay as they are; clamping would put them back within the
        // range.
        if (level <= silentLevel) {
            continue;
        }
        const double bounded = std::clamp(level, -levelReach, levelReach);
        if (bounded != level) {
            level = bounded;
            changed.push_back(name);
        }
    }
    return changed;
}

// A new setting must be added here as well, because parseSectionOptions discards settings that
// count as default. A percussion list that is present but empty is not default: it is the explicit
// choice of none.
bool SectionDrums::isDefault() const
{
    return feel == DrumFeel::normal && !crash && !energy && absentOrEmpty(parts) && absentOrEmpty(plays)
           && absentOrEmpty(levels) && absentOrEmpty(schools) && !drive && !formation && !percussion
           && !percussionDensity;
}

bool SectionDrums::hasSoundSettings(SectionInstrument instrument) const
{
    if (hasEntry(levels, instrument) || hasEntry(schools, instrument)) {
        return true;
    }
    if (instrument == SectionInstrument::percussion) {
        return percussion.has_value() || percussionDensity.has_value();
    }
    // The formation belongs to the brass alone.
    return instrument == SectionInstrument::brass && formation.has_value();
}

} // namespace qv
