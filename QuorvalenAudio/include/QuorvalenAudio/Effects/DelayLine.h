#pragma once

#include <cmath>
#include <vector>

namespace qv {

/// A circular line of samples with linear-interpolated reads at any position: positions outside the
/// line wrap around it, however far, so no delay length can read outside the storage.
/// `allocate` sizes the storage [main thread]; everything else is allocation-free [audio thread].
class DelayLine {
public:
    /// Storage for `capacity` samples, all zero; the length becomes the capacity.
    void allocate(int capacity)
    {
        samples_.assign(static_cast<std::size_t>(capacity < 1 ? 1 : capacity), 0.0f);
        length_ = static_cast<int>(samples_.size());
    }

    /// Uses the first `length` samples of the storage (at most its capacity) and clears them.
    void setLength(int length) noexcept
    {
        const int capacity = static_cast<int>(samples_.size());
        length_ = length < 1 ? 1 : (length > capacity ? capacity : length);
        clear();
    }

    void clear() noexcept
    {
        for (float& s : samples_) {
            s = 0.0f;
        }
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
};

} // namespace qv
