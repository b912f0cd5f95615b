/*
 * Maps the section enums to their raw names and back, and supplies the defaults and choices that
 * depend on them. rawValue indexes a name table by the enum's value, while the FromRaw functions
 * search the list of all cases through rawValue, so each name is written down once.
 */
#include "QuorvalenBacking/Chart/SectionEnums.h"

#include "RawValues.h"

#include "Catalogue/DrumVersionIdentifiers.h"

#include "../Text/PlainText.h"

namespace qv {

namespace {

// The order in these tables must follow the declaration order of the enums; a case added or moved
// in one place only would shift the names or read past the end.
constexpr std::array<std::string_view, 4> drumFeelNames{"normal", "half", "double", "off"};
constexpr std::array<std::string_view, 3> energyNames{"soft", "normal", "full"};
constexpr std::array<std::string_view, 6> instrumentNames{"drums", "keys",    "guitar",
                                                          "brass", "strings", "percussion"};
// The name off is also a drum feel, so what it means in option text depends on whether it stands
// alone or after an instrument.
constexpr std::array<std::string_view, 3> partNames{"soft", "full", "off"};

} // namespace

std::string_view rawValue(DrumFeel feel)
{
    return drumFeelNames[static_cast<std::size_t>(feel)];
}

std::string_view rawValue(SectionEnergy energy)
{
    return energyNames[static_cast<std::size_t>(energy)];
}

std::string_view rawValue(SectionInstrument instrument)
{
    return instrumentNames[static_cast<std::size_t>(instrument)];
}

std::string_view rawValue(SectionPart part)
{
    return partNames[static_cast<std::size_t>(part)];
}

std::optional<DrumFeel> drumFeelFromRaw(std::string_view raw)
{
    return fromRawValue(allDrumFeels, raw);
}

std::optional<SectionEnergy> sectionEnergyFromRaw(std::string_view raw)
{
    return fromRawValue(allSectionEnergies, raw);
}

std::optional<SectionInstrument> sectionInstrumentFromRaw(std::string_view raw)
{
    return fromRawValue(allSectionInstruments, raw);
}

std::optional<SectionPart> sectionPartFromRaw(std::string_view raw)
{
    return fromRawValue(allSectionParts, raw);
}

// Only the first word of the label counts and case matters, so a label starting with "verse" gets
// normal energy.
SectionEnergy defaultEnergy(const std::optional<std::string>& sectionLabel)
{
    if (!sectionLabel) {
        return SectionEnergy::normal;
    }
    const std::string_view first = plaintext::firstWord(*sectionLabel);
    if (first == "Verse") {
        return SectionEnergy::soft;
    }
    if (first == "Chorus") {
        return SectionEnergy::full;
    }
    return SectionEnergy::normal;
}

// These are the identifiers as stored in the settings. Option text uses another spelling for some
// of them, such as muted for palmMute.
std::vector<std::string> playChoices(SectionInstrument instrument)
{
    switch (instrument) {
    case SectionInstrument::drums:
        return drumVersionIdentifiers();
    case SectionInstrument::keys:
        return {"chords", "arpeggio"};
    case SectionInstrument::guitar:
        return {"open", "palmMute", "arpeggio"};
    case SectionInstrument::brass:
        return {"punctuation", "riffs", "melodic"};
    case SectionInstrument::strings:
        return {"pads", "pizzicato"};
    case SectionInstrument::percussion:
        return {"funk", "disco", "soul", "popBallad", "bossa", "samba", "chaCha", "reggae"};
    }
    // Reached only by a value outside the named cases.
    return {};
}

} // namespace qv
