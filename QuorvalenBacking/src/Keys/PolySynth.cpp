/*
 * Runs both channels through the shared stereo chorus in place, with a mixing function that
 * returns its first argument alone, then moves the buffers back to the caller.
 */
#include "QuorvalenBacking/Keys/PolySynth.h"

#include "Effects/StereoChorus.h"

namespace qv {

std::pair<std::vector<float>, std::vector<float>> PolySynth::chorus(std::vector<float> left,
                                                                    std::vector<float> right,
                                                                    double sampleRate, std::size_t startFrame)
{
    StereoChorus::apply(
        left, right, sampleRate, [](float wet, float) { return wet; }, startFrame);
    return {std::move(left), std::move(right)};
}

} // namespace qv
