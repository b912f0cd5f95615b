// Reading any bytes as onset network weights must end in a network or nothing, never in a
// crash or undefined behaviour; a network read must run on any frames.
// Run by tools/fuzz.sh (clang, -DQV_BUILD_FUZZ=ON), or by hand as
//   OnsetWeightsFuzz -max_len=65536 <corpus folder>
// where the corpus folder may start from QuorvalenAudio/fuzz/corpus/OnsetWeights.
#include "QuorvalenAudio/Transcription/OnsetMLP.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (const auto network = qv::OnsetMLP::read(std::span<const std::uint8_t>(data, size))) {
        constexpr int frames = 3;
        const std::vector<float> features(static_cast<std::size_t>(frames * qv::OnsetFeatures::featureCount),
                                          0.5F);
        (void)network->predict(features, frames);
    }
    return 0;
}
