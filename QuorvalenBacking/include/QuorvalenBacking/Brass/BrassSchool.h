#pragma once

#include "QuorvalenBacking/Brass/BrassCell.h"
#include "QuorvalenBacking/Brass/BrassIntent.h"
#include "QuorvalenBacking/Brass/BrassMute.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A named way of playing for the brass section: its rhythm cells (as texts on a grid of
/// `stepsPerPulse` steps a pulse), timing feel, ranges, melodic habits and ornament rates.
struct BrassSchool {
    /// Relative weights of the lead line's next interval.
    struct Motion {
        double repeat = 0;
        double step = 0;
        double third = 0;
        double leap = 0;
        bool operator==(const Motion&) const = default;
    };
    /// A closed MIDI range.
    struct Range {
        int low = 0;
        int high = 0;
        bool operator==(const Range&) const = default;
    };

    std::string id;
    int stepsPerPulse = 2;
    /// Seconds added to every performed note; negative plays ahead.
    double push = 0;
    /// Largest random delay in seconds of the lower voices of a chord.
    double spread = 0;
    /// Pulses of a short (not held) note.
    double shortLength = 0.3;
    /// One-bar hits, two-bar hooks, half-bar answers, one-bar pushes and endings.
    std::vector<std::string> hits{};
    std::vector<std::string> hooks{};
    std::vector<std::string> answers{};
    std::vector<std::string> pushes{};
    std::vector<std::string> endings{};
    Motion motion{};
    double chromatic = 0;
    Range leadRange{};
    bool tensions = false;
    /// Range of the top note of hits.
    Range hitRange{};
    double anticipation = 0;
    bool riff = false;
    /// Hit chords are voiced in fourths.
    bool quartal = false;
    bool versePads = false;
    bool bridgeSoli = false;
    bool hitsWithFills = false;
    double drumLock = 0;
    double falls = 0;
    double doits = 0;
    double scoops = 0;
    double shakes = 0;
    BrassMute mute = BrassMute::harmon;
    /// Trumpets and horns play with `mute` in these intents.
    std::vector<BrassIntent> mutedIntents{};
    bool hornPads = false;
    bool tubaHits = false;

    bool operator==(const BrassSchool&) const = default;

    /// Each text parsed on this school's grid, in order.
    std::vector<BrassCell> cells(const std::vector<std::string>& texts) const;
};

/// The six built-in brass schools, built once.
namespace BrassSchools {

/// "oakland", "memphis", "losangeles", "kansascity", "rock", "mambo". [any thread]
const std::vector<BrassSchool>& all();
std::vector<std::string> ids();
/// Exact, case-sensitive ids; none for no id or an unknown one.
std::optional<BrassSchool> school(const std::optional<std::string>& id);

const BrassSchool& oakland();
const BrassSchool& memphis();
const BrassSchool& losangeles();
const BrassSchool& kansascity();
const BrassSchool& rock();
const BrassSchool& mambo();

} // namespace BrassSchools

} // namespace qv
