#pragma once

#include <cmath>
#include <vector>

namespace qv {

/// A circular line of samples with its own write position and linear-interpolated reads at any
/// position: positions outside the line wrap around it, however far, so no delay length can read
/// outside the storage. `allocate` sizes the storage [main thread]; everything else is allocation-free
/// [audio thread].
class DelayLine {
public:
    /// Storage for `capacity` samples, all zero; the length becomes the capacity.
    void allocate(int capacity)
    {
        samples_.assign(static_cast<std::size_t>(capacity < 1 ? 1 : capacity), 0.0f);
        length_ = static_cast<int>(samples_.size());
        writeIndex_ = 0;
    }

    /// Storage for `seconds` of sound at the given rate, or at 96 kHz if that is more, and never fewer
    /// than `minimumLength` samples, so that a later rate change up to 96 kHz needs no new storage.
    void allocateFor(float seconds, float sampleRate, int minimumLength)
    {
        const float rate = sampleRate > 96000.0f ? sampleRate : 96000.0f;
        const int needed = static_cast<int>(std::ceil(seconds * rate));
        allocate(needed > minimumLength ? needed : minimumLength);
    }

    /// Uses the first `length` samples of the storage (at most its capacity) and clears them.
    void setLength(int length) noexcept
    {
        const int capacity = static_cast<int>(samples_.size());
        length_ = length < 1 ? 1 : (length > capacity ? capacity : length);
        clear();
    }

    /// Zeroes every sample and moves the write position back to the start.
    void clear() noexcept
    {
        for (float& s : samples_) {
            s = 0.0f;
        }
        writeIndex_ = 0;
    }

    [[nodiscard]] int length() const noexcept { return length_; }
    [[nodiscard]] int capacity() const noexcept { return static_cast<int>(samples_.size()); }

    /// The slot at an index in 0..length-1.
    float& operator[](int index) noexcept { return samples_[static_cast<std::size_t>(index)]; }
    float operator[](int index) const noexcept { return samples_[static_cast<std::size_t>(index)]; }

    /// The next index after `index`, wrapping at the length.
    [[nodiscard]] int next(int index) const noexcept { return index + 1 >= length_ ? 0 : index + 1; }
    /// The index before `index`, wrapping at the length.
    [[nodiscard]] int previous(int index) const noexcept { return index <= 0 ? length_ - 1 : index - 1; }

    /// The slot the next sample goes into.
    [[nodiscard]] int writeIndex() const noexcept { return writeIndex_; }
    /// Stores a sample at the write position without moving on.
    void write(float x) noexcept { (*this)[writeIndex_] = x; }
    /// Moves the write position to the next slot.
    void advance() noexcept { writeIndex_ = next(writeIndex_); }
    /// Stores a sample and moves on.
    void push(float x) noexcept
    {
        write(x);
        advance();
    }
    /// The sample at the write position, written a whole line length ago: the output of a line used as
    /// a fixed delay of its own length.
    [[nodiscard]] float oldest() const noexcept { return (*this)[writeIndex_]; }
    /// The sample written most recently, one slot before the write position.
    [[nodiscard]] float lastWritten() const noexcept { return (*this)[previous(writeIndex_)]; }
    /// The sample written `delay` whole samples before the write position, 1 <= delay < length.
    [[nodiscard]] float behind(int delay) const noexcept
    {
        const int index = writeIndex_ - delay;
        return (*this)[index < 0 ? index + length_ : index];
    }
    /// Linear interpolation `delay` samples before the write position.
    [[nodiscard]] float readBehind(float delay) const noexcept
    {
        return interpolate(static_cast<float>(writeIndex_) - delay);
    }

    /// Linear interpolation at a fractional position, wrapped into the line.
    [[nodiscard]] float interpolate(float position) const noexcept
    {
        const float length = static_cast<float>(length_);
        float wrapped = position;
        // Delays within one line length need one addition; anything further wraps the long way.
        if (wrapped < 0.0f) {
            wrapped += length;
        }
        if (!(wrapped >= 0.0f) || wrapped >= length) {
            wrapped = position - std::floor(position / length) * length;
            if (!(wrapped >= 0.0f) || wrapped >= length) {
                wrapped = 0.0f;
            }
        }
        const int i = static_cast<int>(wrapped);
        const float f = wrapped - static_cast<float>(i);
        return (1.0f - f) * (*this)[i] + f * (*this)[next(i)];
    }

private:
    std::vector<float> samples_{0.0f};
    int length_ = 1;
    int writeIndex_ = 0;
};

} // namespace qv
