#pragma once

#include <array>
#include <optional>
#include <vector>

namespace qv {

/// The rhythm families of brass phrases.
enum class BrassRhythm { even, dotted, syncopated, stabRun, offbeats, triplets };

inline constexpr std::array<BrassRhythm, 6> allBrassRhythms{BrassRhythm::even,       BrassRhythm::dotted,
                                                            BrassRhythm::syncopated, BrassRhythm::stabRun,
                                                            BrassRhythm::offbeats,   BrassRhythm::triplets};

std::optional<BrassRhythm> brassRhythmFromRaw(int raw);

/// The melodic shapes of brass phrases.
enum class BrassContour {
    runUp,
    runDown,
    thirdsUp,
    thirdsDown,
    arch,
    valley,
    zigzagUp,
    zigzagDown,
    sequenceUp,
    sequenceDown,
    repeatThenGo,
    leapBack,
    chromatic,
    arpeggioUp,
    arpeggioDown,
    enclosure,
    turn,
};

inline constexpr int brassContourCount = 17;

std::optional<BrassContour> brassContourFromRaw(int raw);

/// One note's start and length in beats.
struct BrassOnset {
    double beat = 0;
    double length = 0;
    bool operator==(const BrassOnset&) const = default;
};

/// The onsets of a rhythm in the window of `span` beats ending at `end`, on a grid of `step`.
/// [any thread]
std::vector<BrassOnset> onsets(BrassRhythm rhythm, double span, double end, double step);
/// The signed moves (in members of the walked set) between `count` notes of a contour.
std::vector<int> steps(BrassContour contour, int count);

} // namespace qv
