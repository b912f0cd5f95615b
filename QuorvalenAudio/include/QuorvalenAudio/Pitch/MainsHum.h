#pragma once

#include "QuorvalenAudio/Pitch/PitchDSP.h"

#include <array>
#include <optional>

namespace qv {

// Mains hum in the input: a steady pitch on the 50 Hz or 60 Hz series heard while no note
// rings is hum, never a note; once it has held for a while, narrow notches at that series
// take it out of everything analysed afterwards, so that it no longer pulls a quieter note.
// Allocation-free. [one thread at a time]
class MainsHum {
public:
    static constexpr std::array<double, 2> mainsFrequencies{50.0, 60.0};
    // The notches cover the harmonics of the mains below this frequency.
    static constexpr double highestHarmonic = 500.0;
    static constexpr double notchQ = 30.0;
    // How far from a harmonic of the mains an estimate may lie and still be hum, in cents.
    static constexpr double toleranceCents = 20.0;
    // How periodic hum is at least, and how long it holds before the notches are set.
    static constexpr float leastClarity = 0.5f;
    static constexpr double confirmSeconds = 0.25;

    MainsHum(double sampleRate, double hopSeconds);

    // One hop's estimate: whether it is hum (an estimate on the series while no note rings).
    bool isHum(const std::optional<PitchDSP::Result>& estimate, bool isNoteRinging) noexcept;
    // The mains found, if any.
    std::optional<double> mains() const noexcept;
    // One sample through the notches (unchanged until the mains is found). QV_REALTIME
    float filter(float sample) noexcept;
    // Clears the notches' history; the mains found stays.
    void clearHistory() noexcept;

private:
    // A second-order notch in double precision: at 50 Hz its poles lie too close to the unit
    // circle for single precision.
    struct Notch {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
        double process(double x) noexcept;
    };
    static constexpr std::size_t largestNotchCount = 10;

    std::optional<double> seriesOf(double frequency) const noexcept;
    void setNotches(double mains) noexcept;

    double sampleRate_;
    int confirmHops_;
    int heardHops_ = 0;
    double heardMains_ = 0;
    std::array<Notch, largestNotchCount> notches_{};
    std::size_t notchCount_ = 0;
    double mains_ = 0;
};

} // namespace qv
