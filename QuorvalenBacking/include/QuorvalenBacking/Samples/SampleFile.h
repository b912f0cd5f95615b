#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace qv {

/// The two channels of a sample file, of equal length unless the file was cut short.
template <class Sample> struct SampleChannels {
    std::vector<Sample> left;
    std::vector<Sample> right;

    bool operator==(const SampleChannels&) const = default;
};

/// One decoded sample file, two channels as the file stores its samples: 16-bit frames when the
/// file is 16-bit PCM, which then takes half the memory of floats, and floats otherwise. A
/// 16-bit frame v reads as v / 32768, exactly the float a decoder gives for it (the divisor is a
/// power of two), so a file plays the same samples however it is held.
class SampleFile {
public:
    template <class Sample> struct Channels {
        std::vector<Sample> left;
        std::vector<Sample> right;

        bool operator==(const Channels&) const = default;
    };

    SampleFile() = default;
    explicit SampleFile(Channels<float> channels) : channels_(std::move(channels)) {}
    explicit SampleFile(Channels<std::int16_t> channels) : channels_(std::move(channels)) {}

    static float toFloat(float sample) { return sample; }
    static float toFloat(std::int16_t sample) { return static_cast<float>(sample) / 32768.0F; }

    /// Calls `read` with the channels as held; it reads each sample through `toFloat`, once per
    /// file rather than once per sample.
    template <class Read> decltype(auto) visit(Read&& read) const
    {
        return std::visit(std::forward<Read>(read), channels_);
    }

    /// The left channel's length.
    std::size_t frames() const
    {
        return std::visit([](const auto& channels) { return channels.left.size(); }, channels_);
    }
    bool is16Bit() const { return std::holds_alternative<Channels<std::int16_t>>(channels_); }
    /// What the samples take in memory.
    std::size_t bytes() const
    {
        return std::visit(
            [](const auto& channels) {
                return (channels.left.size() + channels.right.size()) * sizeof(channels.left.front());
            },
            channels_);
    }

    bool operator==(const SampleFile&) const = default;

private:
    std::variant<Channels<float>, Channels<std::int16_t>> channels_{};
};

} // namespace qv
