#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// How the drums play a section.
enum class DrumFeel { normal, half, doubleTime, off };
/// How much energy a section has.
enum class SectionEnergy { soft, normal, full };
/// The instruments that section settings address; their raw values key the settings' maps.
enum class SectionInstrument { drums, keys, guitar, brass, strings, percussion };
/// How one instrument takes part in a section; `tacet` is written "off".
enum class SectionPart { soft, full, tacet };

inline constexpr std::array<DrumFeel, 4> allDrumFeels{DrumFeel::normal, DrumFeel::half, DrumFeel::doubleTime,
                                                      DrumFeel::off};
inline constexpr std::array<SectionEnergy, 3> allSectionEnergies{SectionEnergy::soft, SectionEnergy::normal,
                                                                 SectionEnergy::full};
inline constexpr std::array<SectionInstrument, 6> allSectionInstruments{
    SectionInstrument::drums, SectionInstrument::keys,    SectionInstrument::guitar,
    SectionInstrument::brass, SectionInstrument::strings, SectionInstrument::percussion};
inline constexpr std::array<SectionPart, 3> allSectionParts{SectionPart::soft, SectionPart::full,
                                                            SectionPart::tacet};

std::string_view rawValue(DrumFeel feel);
std::string_view rawValue(SectionEnergy energy);
std::string_view rawValue(SectionInstrument instrument);
std::string_view rawValue(SectionPart part);

std::optional<DrumFeel> drumFeelFromRaw(std::string_view raw);
std::optional<SectionEnergy> sectionEnergyFromRaw(std::string_view raw);
std::optional<SectionInstrument> sectionInstrumentFromRaw(std::string_view raw);
std::optional<SectionPart> sectionPartFromRaw(std::string_view raw);

/// The default energy of a section from its label: a first word "Verse" is soft, "Chorus"
/// full, anything else (or no label) normal. Exact and case-sensitive.
SectionEnergy defaultEnergy(const std::optional<std::string>& sectionLabel);

/// The play choices offered for an instrument, in menu order.
std::vector<std::string> playChoices(SectionInstrument instrument);

} // namespace qv
