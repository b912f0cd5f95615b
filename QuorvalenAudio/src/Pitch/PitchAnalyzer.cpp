#include "QuorvalenAudio/Pitch/PitchAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace qv {

PitchAnalyzer::PitchAnalyzer(double inputRate)
    : inputRate_(inputRate), decimator_(Decimator::factorFor(inputRate, highestAnalysisRate)),
      scratch_(chunkFrames + 1, 0.0f), window_(windowFrames, 0.0f)
{
}

void PitchAnalyzer::reset()
{
    decimator_.reset();
    std::fill(window_.begin(), window_.end(), 0.0f);
    sinceAnalysis_ = 0;
    untilFull_ = 0;
}

void PitchAnalyzer::restartAfterGap()
{
    reset();
    untilFull_ = windowFrames;
}

bool PitchAnalyzer::append(float sample) noexcept
{
    // The window moves by a whole hop at a time: the sample goes to its slot in the last hop.
    const auto slot = static_cast<std::size_t>(windowFrames - hopFrames + sinceAnalysis_);
    window_[slot] = sample;
    if (untilFull_ > 0)
        --untilFull_;
    if (++sinceAnalysis_ < hopFrames)
        return false;
    sinceAnalysis_ = 0;
    if (untilFull_ > 0) {
        std::copy(window_.begin() + hopFrames, window_.end(), window_.begin());
        return false;
    }
    return true;
}

PitchReading PitchAnalyzer::analyse()
{
    // The analysis sees the window, then the window moves on by one hop.
    auto& window = window_;
    double energy = 0;
    for (float sample : window)
        energy += double(sample) * sample;
    PitchReading reading;
    reading.isSilent = !(std::sqrt(energy / windowFrames) > silenceLevel);
    if (!reading.isSilent)
        reading.estimate =
            PitchDSP::estimate(window, analysisRate(), minimumFrequency, maximumFrequency, clarityThreshold);
    std::copy(window.begin() + hopFrames, window.end(), window.begin());
    return reading;
}

} // namespace qv
