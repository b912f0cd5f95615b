#pragma once

#include <utility>
#include <vector>

namespace qv {

/// The polyphonic synth's whole-stem effect, which the guitar tone borrows as well.
struct PolySynth {
    /// A slow two-voice stereo chorus: each side gets the other side read through a swaying
    /// 4.5–9.5 ms delay. Samples past the shorter channel keep their values. [any thread]
    static std::pair<std::vector<float>, std::vector<float>> chorus(const std::vector<float>& left,
                                                                    const std::vector<float>& right,
                                                                    double sampleRate);
};

} // namespace qv
