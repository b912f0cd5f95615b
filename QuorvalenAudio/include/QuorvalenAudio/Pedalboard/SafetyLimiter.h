#pragma once

namespace qv {

/// The last stage before the speakers: no sample ever leaves beyond full scale, whatever a plug-in or
/// the output gain made of the signal. A sample that would exceed it lowers the gain at once, exactly
/// to full scale; the gain then comes back towards unity over `releaseSeconds`. A signal that never
/// reaches full scale passes bit for bit.
class SafetyLimiter {
public:
    static constexpr float ceiling = 1.0f;
    static constexpr double releaseSeconds = 0.1;

    /// [main thread, not rendering]
    void prepare(double sampleRate) noexcept;
    /// [audio thread, or main thread while not rendering]
    void reset() noexcept { gain_ = 1.0f; }

    /// In place; non-finite samples must have been removed before. [audio thread] QV_REALTIME
    void process(float* buffer, int frames) noexcept;

    [[nodiscard]] float gain() const noexcept { return gain_; }

private:
    float gain_ = 1.0f;
    float release_ = 0.0f; // the share of the distance to unity the gain covers per sample
};

} // namespace qv
