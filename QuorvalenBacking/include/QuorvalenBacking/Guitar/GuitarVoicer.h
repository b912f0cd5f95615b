#pragma once

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Guitar/GuitarNote.h"
#include "QuorvalenBacking/Guitar/GuitarVoicerStyle.h"

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace qv {

/// Chord grips on a six-string guitar in standard tuning: an exhaustive search of the neck in
/// windows of four frets for the cheapest grip of a shape family, near the previous grip.
/// Stateless. [any thread]
namespace GuitarVoicer {

using Grip = std::vector<GuitarNote>;

/// Open-string MIDI notes, string 1 (high E) first.
inline constexpr std::array<int, 6> openStrings{64, 59, 55, 50, 45, 40};

/// The MIDI note a grip note sounds.
inline int midiOf(const GuitarNote& note)
{
    return openStrings[static_cast<std::size_t>(note.string - 1)] + note.fret;
}

/// The cheapest grip of `style` for the chord, lowest string first; none when no grip fits.
/// With `anywhere` window starts 0…9 are searched, else `first`…`last` clamped into them.
std::optional<Grip> voice(const ChordTones& chord, Style style, const std::optional<Grip>& previous,
                          int first, int last, bool anywhere);

/// Three-note triads on adjacent strings at fret 3 or above, by mean fret; empty without a third.
std::vector<Grip> triads(const ChordTones& chord);

/// The grip with its highest third on strings 1–4 raised to the fourth, when it fits below fret 16.
Grip suspend(const Grip& notes, const ChordTones& chord);

/// A bass, third and seventh (or sixth) shell on strings 6 or 5 near the mean fret `target`;
/// `alternate` prefers a skipped string over adjacent ones. Lowest string first.
std::optional<Grip> shellNear(const ChordTones& chord, bool alternate, double target);

/// Sixth double stops on strings 3–1 and 4–2 (third over fifth, or root over third), by mean fret.
std::vector<Grip> sixths(const ChordTones& chord, bool rootOnTop);

/// Every sixth on those string pairs between notes of the scale, by the upper note's pitch.
std::vector<Grip> scaleSixths(const std::set<int>& scale);

/// The mean of the fretted notes' frets; 0 when none is fretted.
double meanFret(const Grip& notes);

/// The open string when its pitch class is allowed, then the frets `from`…`to` within 1…12
/// whose pitch class is allowed.
std::vector<int> frets(const std::set<int>& tones, int string, int from, int to);

/// What a candidate grip (its lowest note first) costs; none rejects it.
std::optional<double> shapeCost(const Grip& notes, const ChordTones& chord, const std::set<int>& required,
                                int fifthPitchClass, bool fifthAbsent, Style style, int minNotes,
                                int maxNotes, bool adjacent, double previousMean, bool previousAbsent);

} // namespace GuitarVoicer

} // namespace qv
