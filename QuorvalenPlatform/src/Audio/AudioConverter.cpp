/*
 * Resamples each channel on its own through libsamplerate's one-shot sinc converter, at target
 * rate over source rate; an unusable rate or ratio, or a failed channel, gives none rather than a
 * partial buffer.
 */
#include "QuorvalenPlatform/Audio/AudioConverter.h"

#include <samplerate.h>

#include <cmath>

namespace qv {

std::optional<SampleBuffer> AudioConverter::convert(const SampleBuffer& buffer, double sourceRate,
                                                    double targetRate)
{
    // Negated comparisons, so that a NaN rate is refused too.
    if (!(sourceRate > 0) || !(targetRate > 0) || buffer.channelCount() == 0)
        return std::nullopt;
    const double ratio = targetRate / sourceRate;
    if (!src_is_valid_ratio(ratio))
        return std::nullopt;
    SampleBuffer result;
    result.sampleRate = targetRate;
    const auto frames = buffer.frameCount();
    // Rounded up with 16 frames to spare: 1000 frames from 24000 to 48000 Hz get room for 2016.
    const auto capacity = static_cast<std::size_t>(std::ceil(static_cast<double>(frames) * ratio)) + 16;
    for (const auto& channel : buffer.channels) {
        std::vector<float> output(capacity, 0.0f);
        SRC_DATA data{};
        data.data_in = channel.data();
        data.input_frames = static_cast<long>(frames);
        data.data_out = output.data();
        data.output_frames = static_cast<long>(capacity);
        data.src_ratio = ratio;
        // An empty channel skips the converter; output_frames_gen then stays zero and the channel
        // comes out empty.
        if (frames > 0 && src_simple(&data, SRC_SINC_BEST_QUALITY, 1) != 0)
            return std::nullopt;
        output.resize(static_cast<std::size_t>(data.output_frames_gen));
        result.channels.push_back(std::move(output));
    }
    return result;
}

} // namespace qv
