#pragma once

#include "QuorvalenBacking/Catalogue/StyleKind.h"
#include "QuorvalenBacking/Keys/KeysCell.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// A named way of comping on a keyboard for some styles: instrument, hands, levels, lean and a
/// library of rhythm cells per role of the song form.
struct KeysSchool {
    enum class Voicing { close, triad, rootless };

    std::string id;
    BackingResources::Keys instrument = BackingResources::Keys::piano;
    /// The styles the school serves.
    std::set<StyleKind> styles{};
    /// Cell characters per beat: 2 eighths, 4 sixteenths.
    int stepsPerPulse = 2;
    /// Seconds: positive plays late, negative early.
    double push = 0;
    Voicing voicing = Voicing::close;
    /// Semitones added to the right-hand register.
    int rightShift = 0;
    /// The top voice of right-hand chords doubled an octave lower.
    bool doubled = false;
    std::vector<std::string> chorus{};
    std::vector<std::string> verse{};
    std::vector<std::string> bridge{};
    /// The bar before a new section.
    std::vector<std::string> turn{};
    /// The song's last bar.
    std::vector<std::string> ending{};
    /// Replace chorus, verse, bridge and turn when the keys play arpeggios.
    std::vector<std::string> arpeggio{};
    std::vector<std::vector<int>> arpeggioRiffs{};
    /// Semitones above the left-hand bass walked by boogie steps.
    std::vector<int> boogie{0, 4, 7, 9, 10, 9, 7, 4};
    int leftLow = 48;
    /// Riff degrees: 0 root, 1 third, 2 fifth, 3 seventh, 4 octave, 5 ninth.
    std::vector<std::vector<int>> riffs{{4, 2, 1, 0}};
    double chordVelocity = 0;
    double leftVelocity = 0;
    double noteVelocity = 0;

    bool operator==(const KeysSchool&) const = default;

    /// The texts parsed at the school's steps per pulse. [any thread]
    std::vector<KeysCell> cells(const std::vector<std::string>& texts) const;
    /// The school playing arpeggios; none when it has no arpeggio cells. [any thread]
    std::optional<KeysSchool> arpeggioVariant() const;
};

/// The eleven built-in keys schools.
namespace KeysSchools {

/// In catalogue order. [any thread]
const std::vector<KeysSchool>& all();
/// The ids of the schools serving the style, in catalogue order; none for a style of no kind.
std::vector<std::string> ids(std::optional<StyleKind> style);
/// The school with exactly this id.
std::optional<KeysSchool> school(const std::optional<std::string>& id);
std::optional<BackingResources::Keys> instrument(const std::string& id);

} // namespace KeysSchools

} // namespace qv
