#include "Samples/RoomReverb.h"

#include <algorithm>
#include <cmath>

namespace qv::Room {

namespace {

// Mutually prime delay lengths at 44.1 kHz; the right channel adds a spread.
constexpr std::array<int, 6> combLengths{1116, 1188, 1277, 1356, 1491, 1617};
constexpr std::array<int, 3> allPassLengths{556, 441, 341};
constexpr int stereoSpread = 23;
constexpr float allPassFeedback = 0.5F;
// Brings the summed combs to about the level of the dry sound.
constexpr float roomInputGain = 0.02F;
constexpr float roomOutputGain = 3.0F;

std::vector<float> delayLine(int length44k, double sampleRate)
{
    const auto frames = std::max<long>(1, std::lround(length44k * sampleRate / 44100.0));
    return std::vector<float>(static_cast<std::size_t>(frames));
}

} // namespace

ReverbSettings settingsFor(RoomKind kind)
{
    switch (kind) {
    case RoomKind::smallRoom:
        return {0.76F, 0.45F, 4, 0.7F};
    case RoomKind::mediumRoom:
        return {0.82F, 0.35F, 10, 0.85F};
    case RoomKind::largeHall:
        return {0.9F, 0.3F, 22, 1};
    case RoomKind::plate:
        return {0.88F, 0.08F, 1, 1};
    case RoomKind::cathedral:
        return {0.955F, 0.25F, 40, 1};
    case RoomKind::dry:
        break;
    }
    return {};
}

ReverbTank::ReverbTank(const ReverbSettings& settings, double sampleRate)
    : settings_(settings),
      preDelay_(static_cast<std::size_t>(std::max(1.0, std::floor(settings.preDelay * sampleRate / 1000))))
{
    for (std::size_t i = 0; i < combLengths.size(); ++i) {
        left_.combs[i].buffer = delayLine(combLengths[i], sampleRate);
        right_.combs[i].buffer = delayLine(combLengths[i] + stereoSpread, sampleRate);
    }
    for (std::size_t i = 0; i < allPassLengths.size(); ++i) {
        left_.allPasses[i].buffer = delayLine(allPassLengths[i], sampleRate);
        right_.allPasses[i].buffer = delayLine(allPassLengths[i] + stereoSpread, sampleRate);
    }
}

float ReverbTank::runChannel(Channel& channel, float input) const
{
    const float damp = settings_.damping;
    const float undamped = 1 - damp;
    float sum = 0;
    for (Comb& comb : channel.combs) {
        const float delayed = comb.buffer[comb.index];
        comb.store = delayed * undamped + comb.store * damp;
        comb.buffer[comb.index] = input + comb.store * settings_.feedback;
        comb.index = comb.index + 1 == comb.buffer.size() ? 0 : comb.index + 1;
        sum += delayed;
    }
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.buffer[pass.index];
        pass.buffer[pass.index] = sum + delayed * allPassFeedback;
        pass.index = pass.index + 1 == pass.buffer.size() ? 0 : pass.index + 1;
        sum = delayed - sum;
    }
    return sum;
}

void ReverbTank::process(std::vector<float>& left, std::vector<float>& right, float dryGain, float wetGain)
{
    // The width crossfeeds the two tanks' outputs.
    const float direct = wetGain * roomOutputGain * (settings_.width / 2 + 0.5F);
    const float cross = wetGain * roomOutputGain * ((1 - settings_.width) / 2);
    const std::size_t frames = left.size();
    float previousLeft = 0;
    float previousRight = 0;
    // The tank runs at half the rate: each step takes the mean of two input frames and gives
    // the second frame its output and the first the midpoint from the step before. Each step
    // reads its two frames before it replaces them.
    for (std::size_t j = 0; j < frames; j += 2) {
        const bool pair = j + 1 < frames;
        const float mono =
            pair ? (left[j] + right[j] + left[j + 1] + right[j + 1]) * 0.5F : left[j] + right[j];
        const float delayed = preDelay_[preDelayIndex_];
        preDelay_[preDelayIndex_] = mono * roomInputGain;
        preDelayIndex_ = preDelayIndex_ + 1 == preDelay_.size() ? 0 : preDelayIndex_ + 1;
        const float roomLeft = runChannel(left_, delayed);
        const float roomRight = runChannel(right_, delayed);
        const float midLeft = (previousLeft + roomLeft) * 0.5F;
        const float midRight = (previousRight + roomRight) * 0.5F;
        left[j] = left[j] * dryGain + midLeft * direct + midRight * cross;
        right[j] = right[j] * dryGain + midRight * direct + midLeft * cross;
        if (pair) {
            left[j + 1] = left[j + 1] * dryGain + roomLeft * direct + roomRight * cross;
            right[j + 1] = right[j + 1] * dryGain + roomRight * direct + roomLeft * cross;
        }
        previousLeft = roomLeft;
        previousRight = roomRight;
    }
}

} // namespace qv::Room
