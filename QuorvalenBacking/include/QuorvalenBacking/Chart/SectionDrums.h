#pragma once

#include "QuorvalenBacking/Chart/SectionEnums.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The settings of one section for the band: drum feel and crash, energy, each
/// instrument's part, play choice, level offset and school, guitar drive, brass formation
/// and percussion. The maps are keyed by instrument raw values but keep any key they read.
/// Absent maps and lists differ from present empty ones under ==.
struct SectionDrums {
    DrumFeel feel = DrumFeel::normal;
    bool crash = false;
    std::optional<SectionEnergy> energy{};
    std::optional<std::map<std::string, SectionPart>> parts{};
    std::optional<std::map<std::string, std::string>> plays{};
    std::optional<bool> drive{};
    std::optional<std::map<std::string, double>> levels{};
    std::optional<std::map<std::string, std::string>> schools{};
    std::optional<std::string> formation{};
    std::optional<std::vector<std::string>> percussion{};
    std::optional<std::string> percussionDensity{};

    /// Field by field; map keys, names and choices compared as composed text.
    bool operator==(const SectionDrums& other) const;

    /// The section mixer's reach: a level offset goes at most this far either way, and at
    /// `silentLevel` or below the instrument is cut from the section (a cut stores `cutLevel`).
    static constexpr double levelReach = 12;
    static constexpr double silentLevel = -60;
    static constexpr double cutLevel = -100;

    /// The school value that lets the arranger choose.
    static constexpr std::string_view automaticSchool = "auto";

    /// The instrument's part; the drums are tacet whenever the feel is off.
    std::optional<SectionPart> part(SectionInstrument instrument) const;
    /// Drums tacet is kept only as feel off; any other drums part brings the feel back.
    void setPart(std::optional<SectionPart> part, SectionInstrument instrument);
    std::optional<std::string> play(SectionInstrument instrument) const;
    void setPlay(std::optional<std::string> choice, SectionInstrument instrument);
    void setSchool(std::optional<std::string> school, SectionInstrument instrument);
    /// A level of 0 removes the instrument's entry.
    void setLevel(std::optional<double> level, SectionInstrument instrument);
    /// Brings every level within the mixer's reach, a cut staying the cut it is; answers the
    /// names whose level changed, in name order.
    std::vector<std::string> boundLevels();

    /// Nothing set: such settings are stored as absent. Empty maps count as default, an
    /// empty percussion list does not.
    bool isDefault() const;
    bool hasSoundSettings(SectionInstrument instrument) const;
};

} // namespace qv
