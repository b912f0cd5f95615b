/*
 * Reads and writes the comma-separated options of a section, such as
 * "half,crash,guitar=muted,brass.vol=-2". Reading normalises each item and sends it down from
 * applyItem: plain words set the feel, crash or energy, "instrument=value" goes to applyValue and
 * "instrument.property=value" to applyProperty. Items that fit nowhere are ignored, and a later
 * item overrides an earlier one for the same setting. Writing lists the section-wide settings
 * first and then those of each instrument.
 */
#include "QuorvalenBacking/Chart/SectionOptionsText.h"

#include "../Text/PlainText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// The written form of a play choice. Reading compares against it because the items have been
// lowercased by then, while the stored identifier keeps its capitals.
std::string choiceText(const std::string& choice)
{
    return choice == "palmMute" ? std::string("muted") : plaintext::lowered(choice);
}

// The whole text must be a finite number: "-2.5" is accepted, "3x", "inf" and "nan" are not.
std::optional<double> finiteNumber(std::string_view text)
{
    // A number may carry its sign, "+" as well as "-".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

void applyProperty(SectionDrums& settings, SectionInstrument instrument, std::string_view property,
                   const std::string& value)
{
    if (property == "vol") {
        if (const auto level = finiteNumber(value)) {
            settings.setLevel(*level, instrument);
        }
    } else if (property == "school") {
        settings.setSchool(value, instrument);
    } else if (property == "formation" && instrument == SectionInstrument::brass) {
        settings.formation = value;
    } else if (property == "play" && instrument == SectionInstrument::percussion) {
        std::vector<std::string> entries;
        for (const std::string_view entry : plaintext::pieces(value, '+')) {
            entries.emplace_back(entry);
        }
        // "none" gives an empty list, which differs from no list at all; "funk+disco" gives two
        // entries. The names are stored without a check against playChoices.
        settings.percussion = value == "none" ? std::vector<std::string>{} : entries;
    } else if (property == "density" && instrument == SectionInstrument::percussion
               && (value == "sober" || value == "rich")) {
        settings.percussionDensity = value;
    }
}

void applyValue(SectionDrums& settings, SectionInstrument instrument, const std::string& value)
{
    // Part names are tried before play choices. "drums=off" thus goes through setPart and ends up
    // as the feel off.
    if (const auto part = sectionPartFromRaw(value)) {
        settings.setPart(*part, instrument);
        return;
    }
    if (instrument == SectionInstrument::guitar && (value == "drive" || value == "clean")) {
        settings.drive = value == "drive";
        return;
    }
    for (const std::string& choice : playChoices(instrument)) {
        if (choiceText(choice) == value) {
            settings.setPlay(choice, instrument);
            return;
        }
    }
}

void applyAssignment(SectionDrums& settings, std::string_view item, std::size_t equals)
{
    const std::string_view key = item.substr(0, equals);
    // Everything after the first equals sign belongs to the value, further equals signs included.
    const std::string value(item.substr(equals + 1));
    const std::size_t dot = key.find('.');
    // Without a dot, npos makes substr return the whole key.
    const auto instrument = sectionInstrumentFromRaw(key.substr(0, dot));
    if (!instrument) {
        return;
    }
    if (dot == std::string_view::npos) {
        applyValue(settings, *instrument, value);
    } else {
        applyProperty(settings, *instrument, key.substr(dot + 1), value);
    }
}

void applyItem(SectionDrums& settings, std::string_view item)
{
    if (item == "crash") {
        settings.crash = true;
    } else if (const auto feel = drumFeelFromRaw(item)) {
        settings.feel = *feel;
    } else if (item == "soft") {
        settings.energy = SectionEnergy::soft;
    } else if (item == "mid") {
        settings.energy = SectionEnergy::normal;
    } else if (item == "full") {
        settings.energy = SectionEnergy::full;
    } else if (const std::size_t equals = item.find('='); equals != std::string_view::npos) {
        applyAssignment(settings, item, equals);
    }
}

// Whole levels are written without a fraction: 3.0 gives "3" and -2.5 gives "-2.5". The level must
// be finite, which appendInstrument checks.
std::string levelText(double level)
{
    // The bound keeps the cast within the range of a 64-bit integer.
    if (std::trunc(level) == level && std::fabs(level) < 9.2e18) {
        return std::to_string(static_cast<std::int64_t>(level));
    }
    std::array<char, 32> buffer{};
    // Writes the shortest text that reads back as the same double, which fits in the buffer.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), level);
    return std::string(buffer.data(), result.ptr);
}

// The pointer leads into the map itself, so it holds only while the entry stays; null means no
// entry.
template <typename Value>
const Value* entry(const std::optional<std::map<std::string, Value>>& map, const std::string& key)
{
    if (!map) {
        return nullptr;
    }
    const auto found = map->find(key);
    return found == map->end() ? nullptr : &found->second;
}

void appendInstrument(std::vector<std::string>& items, const SectionDrums& settings,
                      SectionInstrument instrument)
{
    const std::string name(rawValue(instrument));
    // Reads the map and not part(), so drums silenced by the feel are written once, as the plain
    // item "off".
    if (const auto* part = entry(settings.parts, name)) {
        items.push_back(name + "=" + std::string(rawValue(*part)));
    }
    if (const auto* play = entry(settings.plays, name)) {
        items.push_back(name + "=" + choiceText(*play));
    }
    if (instrument == SectionInstrument::guitar && settings.drive) {
        items.push_back(*settings.drive ? "guitar=drive" : "guitar=clean");
    }
    if (const auto* level = entry(settings.levels, name); level != nullptr && std::isfinite(*level)) {
        items.push_back(name + ".vol=" + levelText(*level));
    }
    if (const auto* school = entry(settings.schools, name)) {
        items.push_back(name + ".school=" + *school);
    }
    if (instrument == SectionInstrument::percussion) {
        if (settings.percussion) {
            items.push_back(
                "percussion.play="
                + (settings.percussion->empty() ? "none" : plaintext::joined(*settings.percussion, "+")));
        }
        if (settings.percussionDensity) {
            items.push_back("percussion.density=" + *settings.percussionDensity);
        }
    }
    if (instrument == SectionInstrument::brass && settings.formation) {
        items.push_back("brass.formation=" + *settings.formation);
    }
}

} // namespace

std::optional<SectionDrums> parseSectionOptions(std::string_view options)
{
    SectionDrums settings;
    for (const std::string_view piece : plaintext::pieces(options, ',')) {
        std::string item(piece);
        // Spaces are removed inside items too, and lowercasing follows, so school and formation
        // values are stored in that reduced form.
        std::erase(item, ' ');
        applyItem(settings, plaintext::lowered(item));
    }
    // Options that change nothing give the same result as no options.
    return settings.isDefault() ? std::nullopt : std::optional(settings);
}

std::string sectionOptionsText(const SectionDrums& settings)
{
    std::vector<std::string> items;
    if (settings.feel != DrumFeel::normal) {
        items.emplace_back(rawValue(settings.feel));
    }
    if (settings.crash) {
        items.emplace_back("crash");
    }
    if (settings.energy) {
        // The raw name "normal" would be read back as a feel.
        items.emplace_back(*settings.energy == SectionEnergy::normal ? "mid" : rawValue(*settings.energy));
    }
    // The order of allSectionInstruments fixes the order of the items, so equal settings give
    // equal text.
    for (const SectionInstrument instrument : allSectionInstruments) {
        appendInstrument(items, settings, instrument);
    }
    return plaintext::joined(items, ",");
}

} // namespace qv
