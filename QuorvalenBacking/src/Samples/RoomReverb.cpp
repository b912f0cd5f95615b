/*
 * Makes the room sound by feeding a mono mix through a pre-delay, then through separate left and
 * right banks of combs and all-passes. `ReverbTank::step` does the work for both ways in:
 * `process` walks a whole stem, while `ReverbStream` gathers pairs of frames out of blocks. Delay
 * lines, filter stores and the last room output carry over from step to step, so frames must
 * arrive in order and a tank serves one stem. A stream needs `finish` after its last block.
 */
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

// Scales a 44.1 kHz length to the tank's rate: 1116 becomes 558 at 22050 Hz and 607 at 24000 Hz.
// At least one sample is kept, because the ring buffers are read before their index is checked for
// wrapping.
std::vector<float> delayLine(int length44k, double sampleRate)
{
    const auto frames = std::max<long>(1, std::lround(length44k * sampleRate / 44100.0));
    return std::vector<float>(static_cast<std::size_t>(frames));
}

} // namespace

// The values follow the field order of `ReverbSettings`: feedback, damping, pre-delay, width.
// Feedback must stay below 1 or the tail would never die away. The 1116 comb takes about 25 ms a
// round, so at low frequencies 0.76 falls by 60 dB in about 25 rounds, or 0.6 s, and 0.955 in
// about 150 rounds, or 3.8 s.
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

// The rate here is already the tank's, so a pre-delay of 10 ms at 24000 Hz is 240 steps. All the
// lines start at zero, which makes the room silent until the first echoes arrive.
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
        // Reading the slot before overwriting it makes the delay exactly the buffer's length.
        const float delayed = comb.buffer[comb.index];
        // A one-pole low-pass whose two weights add up to 1: it dulls each round of the echo
        // without raising its level, so the loop's gain never exceeds `feedback`.
        comb.store = delayed * undamped + comb.store * damp;
        comb.buffer[comb.index] = input + comb.store * settings_.feedback;
        comb.index = comb.index + 1 == comb.buffer.size() ? 0 : comb.index + 1;
        sum += delayed;
    }
    for (AllPass& pass : channel.allPasses) {
        const float delayed = pass.buffer[pass.index];
        pass.buffer[pass.index] = sum + delayed * allPassFeedback;
        pass.index = pass.index + 1 == pass.buffer.size() ? 0 : pass.index + 1;
        // `sum` becomes the next all-pass's input, so it may change only after the buffer has
        // taken its old value.
        sum = delayed - sum;
    }
    return sum;
}

// A width of 0.7 with full wet gives 3 × 0.85 = 2.55 direct and 3 × 0.15 = 0.45 cross. The two add
// up to 3 at any width, so width moves sound between the sides without changing the total gain; at
// width 1 nothing crosses.
ReverbTank::Gains ReverbTank::gains(float dryGain, float wetGain) const
{
    // The width crossfeeds the two tanks' outputs.
    return {dryGain, wetGain * roomOutputGain * (settings_.width / 2 + 0.5F),
            wetGain * roomOutputGain * ((1 - settings_.width) / 2)};
}

// The tank runs at half the rate: each step takes the mean of two input frames and gives the
// second frame its output and the first the midpoint from the step before. Each step reads its
// two frames before it replaces them.
void ReverbTank::step(float& firstLeft, float& firstRight, float* secondLeft, float* secondRight,
                      const Gains& gains)
{
    const bool pair = secondLeft != nullptr;
    // Both branches have the scale of one frame's left plus right, so a lone last frame drives the
    // room as strongly as a pair.
    const float mono =
        pair ? (firstLeft + firstRight + *secondLeft + *secondRight) * 0.5F : firstLeft + firstRight;
    const float delayed = preDelay_[preDelayIndex_];
    preDelay_[preDelayIndex_] = mono * roomInputGain;
    preDelayIndex_ = preDelayIndex_ + 1 == preDelay_.size() ? 0 : preDelayIndex_ + 1;
    const float roomLeft = runChannel(left_, delayed);
    const float roomRight = runChannel(right_, delayed);
    // Interpolating between two tank outputs brings the half-rate room back to the stem's rate.
    const float midLeft = (previousLeft_ + roomLeft) * 0.5F;
    const float midRight = (previousRight_ + roomRight) * 0.5F;
    firstLeft = firstLeft * gains.dry + midLeft * gains.direct + midRight * gains.cross;
    firstRight = firstRight * gains.dry + midRight * gains.direct + midLeft * gains.cross;
    if (pair) {
        *secondLeft = *secondLeft * gains.dry + roomLeft * gains.direct + roomRight * gains.cross;
        *secondRight = *secondRight * gains.dry + roomRight * gains.direct + roomLeft * gains.cross;
    }
    // Kept for the next step's midpoint, which may belong to a later block of a stream.
    previousLeft_ = roomLeft;
    previousRight_ = roomRight;
}

void ReverbTank::process(std::vector<float>& left, std::vector<float>& right, float dryGain, float wetGain)
{
    const Gains g = gains(dryGain, wetGain);
    const std::size_t frames = left.size();
    for (std::size_t j = 0; j < frames; j += 2) {
        // With an odd length the last frame has no partner, and null pointers keep `step` from
        // reading past the end.
        const bool pair = j + 1 < frames;
        step(left[j], right[j], pair ? &left[j + 1] : nullptr, pair ? &right[j + 1] : nullptr, g);
    }
}

// The dry gain is 0 because `add` sums the result onto outputs that already hold the dry sound.
// `tank_` is declared before `gains_`, so it is ready when its gains are asked for.
ReverbStream::ReverbStream(const ReverbSettings& settings, double sampleRate)
    : tank_(settings, sampleRate / 2), gains_(tank_.gains(0, 1))
{
}

// `at` is the block's place in the stem, and `left` and `right` are indexed by stem frame, not
// block frame. After a block of frames 0 to 2, frame 2 waits and is written during the next call,
// so the outputs must reach back that far.
void ReverbStream::add(std::span<const float> busLeft, std::span<const float> busRight, std::int64_t at,
                       std::span<float> left, std::span<float> right)
{
    for (std::size_t i = 0; i < busLeft.size(); ++i) {
        const std::size_t frame = static_cast<std::size_t>(at) + i;
        if (!waiting_) {
            waiting_ = true;
            waitingFrame_ = frame;
            waitingLeft_ = busLeft[i];
            waitingRight_ = busRight[i];
            continue;
        }
        float secondLeft = busLeft[i];
        float secondRight = busRight[i];
        // `step` overwrites its arguments with the room's sound, hence the copies of the read-only
        // bus.
        tank_.step(waitingLeft_, waitingRight_, &secondLeft, &secondRight, gains_);
        left[waitingFrame_] += waitingLeft_;
        right[waitingFrame_] += waitingRight_;
        left[frame] += secondLeft;
        right[frame] += secondRight;
        waiting_ = false;
    }
}

// Plays out the frame left over when the total is odd; with an even total nothing is waiting.
void ReverbStream::finish(std::span<float> left, std::span<float> right)
{
    if (!waiting_) {
        return;
    }
    tank_.step(waitingLeft_, waitingRight_, nullptr, nullptr, gains_);
    left[waitingFrame_] += waitingLeft_;
    right[waitingFrame_] += waitingRight_;
    waiting_ = false;
}

} // namespace qv::Room
