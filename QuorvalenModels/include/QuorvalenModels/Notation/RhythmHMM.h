#pragma once

#include "QuorvalenModels/Notation/RhythmGrid.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// Reads played onsets as positions on a metrical grid while the tempo drifts within a
/// range: a hidden Markov model over (position in the bar, tempo factor), decoded with the
/// Viterbi algorithm. [any thread]
namespace qv::RhythmHMM {

struct Configuration {
    int positionsPerBar = 16;
    int maximumGap = 32;
    double tempoLower = 0.85;
    double tempoUpper = 1.15;
    double tempoStep = 0.01;
    double tempoStepLogCost = 0.5;
    int maximumTempoJump = 2;
    double timingSigma = 0.015;
    double relativeSigma = 0.05;
    /// Downbeat, other beat, eighth off-beat, sixteenth position.
    std::vector<double> positionLogPrior{0.0, -0.3, -1.0, -2.2};
    std::map<int, double> gapLogPrior{{1, -1.5}, {2, 0.0},  {3, -1.8},  {4, 0.0},
                                      {6, -0.8}, {8, -0.4}, {12, -1.0}, {16, -0.8}};
    double otherGapLogPrior = -2.5;
    bool decodesPhase = false;
    double divisionShare = 0.15;

    static const Configuration& standard();
};

struct Result {
    /// Grid position of each onset from the origin, bars included.
    std::vector<std::int64_t> positions;
    /// Each position × the unit time, in seconds from the origin.
    std::vector<double> times;
    RhythmGrid::Division division = RhythmGrid::Division::quarter;
    /// The tempo factor decoded at each onset.
    std::vector<double> tempo;
};

/// None with fewer than two onsets, a beat not above 0, fewer than one position per bar,
/// an onset that is not finite or a configuration without tempo factors or priors.
std::optional<Result> decode(const std::vector<double>& onsets, const Configuration& configuration,
                             double beat, double origin);

} // namespace qv::RhythmHMM
