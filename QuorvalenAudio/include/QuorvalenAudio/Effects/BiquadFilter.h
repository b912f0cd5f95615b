#pragma once

namespace qv {

/// A second-order section in transposed direct form II, with the audio-EQ cookbook designs in single
/// precision. A new section passes its input through unchanged. Designing overwrites the
/// coefficients only, so a running filter is redesigned without clearing its state; designing and
/// resetting never allocate. [audio thread; created on any thread]
struct BiquadFilter {
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float z1 = 0.0f;
    float z2 = 0.0f;

    float process(float x) noexcept
    {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }

    void reset() noexcept
    {
        z1 = 0.0f;
        z2 = 0.0f;
    }

    [[nodiscard]] bool stateIsFinite() const noexcept;

    void setLowPass(float frequency, float q, float sampleRate) noexcept;
    void setHighPass(float frequency, float q, float sampleRate) noexcept;
    void setPeak(float frequency, float q, float gainDB, float sampleRate) noexcept;
    /// The shelves have a fixed slope of 1.
    void setLowShelf(float frequency, float gainDB, float sampleRate) noexcept;
    void setHighShelf(float frequency, float gainDB, float sampleRate) noexcept;

    /// The same designs from a precomputed angle w0 = 2 pi f / sr.
    void setPeakAt(float w0, float q, float gainDB) noexcept;
    void setLowShelfAt(float w0, float gainDB) noexcept;
    void setHighShelfAt(float w0, float gainDB) noexcept;

    /// Stores raw coefficients, each divided by a0.
    void setNormalized(float b0Raw, float b1Raw, float b2Raw, float a0Raw, float a1Raw, float a2Raw) noexcept;
};

} // namespace qv
