#pragma once

#include "QuorvalenBacking/Guitar/GuitarCell.h"
#include "QuorvalenBacking/Guitar/GuitarVoicerStyle.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// A named way of comping on the rhythm guitar: grid, lean, chord shapes, rhythm cells per
/// section role, riffs, boogie line, neck regions and levels.
struct GuitarSchool {
    /// Which chord shapes are played: the voicer's `style`, ninth voicings or triads.
    struct Shape {
        enum class Family { voicer, ninth, triads };
        Family family = Family::voicer;
        GuitarVoicer::Style style = GuitarVoicer::Style::full;

        bool operator==(const Shape&) const = default;
    };

    std::string id;
    /// Cell characters per pulse.
    int stepsPerPulse = 2;
    /// Seconds, positive later.
    double push = 0;
    Shape shape{};
    std::vector<std::string> chorus{};
    std::vector<std::string> verse{};
    std::vector<std::string> bridge{};
    std::vector<std::string> turn{};
    std::vector<std::string> ending{};
    /// Chord degree indices 0–5 for single-note steps.
    std::vector<std::vector<int>> riffs{};
    /// The strings riff notes are placed on, inclusive.
    std::pair<int, int> lineStrings{3, 4};
    /// Semitones above the root for boogie steps.
    std::vector<int> boogie{};
    std::optional<double> mutedChop{};
    std::vector<std::string> arpeggio{};
    /// Target average frets.
    std::vector<int> regions{};
    /// Pulses of the thumb bass notes under the chords.
    std::vector<double> thumb{};
    double spread = 1;
    /// Decibels added to the guitar stem's level.
    double mixLift = 0;
    double chordVelocity = 0;
    double scratchVelocity = 0;
    double noteVelocity = 0;

    bool operator==(const GuitarSchool&) const = default;

    /// The texts parsed at the school's steps per pulse. [any thread]
    std::vector<GuitarCell> cells(const std::vector<std::string>& texts) const;
    /// The school picking arpeggios in every section but the ending; none without arpeggio cells.
    std::optional<GuitarSchool> arpeggiated() const;
};

/// The eight built-in guitar schools.
namespace GuitarSchools {

/// In catalogue order. [any thread]
const std::vector<GuitarSchool>& all();
std::vector<std::string> ids();
/// The school with exactly this id.
std::optional<GuitarSchool> school(const std::optional<std::string>& id);

} // namespace GuitarSchools

} // namespace qv
