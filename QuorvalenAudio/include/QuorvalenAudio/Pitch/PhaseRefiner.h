#pragma once

#include <array>
#include <complex>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qv {

// Refines the frequency of a note that holds from how the phases of its harmonics advance
// between windows up to `longestSpanHops` hops apart. One window's own estimate is only as
// fine as its length allows, and an average of many short windows barely improves on it in
// noise; the phase advance over a long stretch pins the frequency down to a small fraction of
// a cent. Each hop measures the harmonics of a reference frequency (the note as first held)
// through a tapered window; stretches of 1, 2, 4 … hops each narrow the frequency enough to
// count whole turns of phase over the next, longer one. A note that moves is followed from its
// latest hops. Construction allocates; add never does. [one thread at a time]
class PhaseRefiner {
public:
    // The window the phases are measured over: twice the pitch window, so that neighbouring
    // harmonics of the lowest notes stay far enough apart not to pull each other's phase.
    static constexpr int windowFrames = 8192;
    static constexpr std::size_t harmonicCount = 8;
    // Harmonics above this frequency are left out: they carry the string's inharmonicity.
    static constexpr double highestHarmonic = 1500.0;
    static constexpr std::size_t longestSpanHops = 32;
    // A note whose frequency over the latest `moveSpanHops` (or half the stretch, when it is
    // shorter) differs from that over the whole stretch by more than `moveCents` has moved (a
    // glide, a turned peg): the stretch starts again from those latest hops, so that the
    // reading follows instead of averaging the move.
    static constexpr std::size_t moveSpanHops = 8;
    static constexpr double moveCents = 1.0;

    PhaseRefiner(double sampleRate, int hopFrames);

    // A new note, or a held note that moved: forgets what was measured and measures the
    // harmonics of `reference` (Hz) from now on.
    void restart(double reference) noexcept;
    // As restart, for a note that already rang through `previous` (the window a hop before the
    // next one added) and rings on: the next add gives the refined frequency.
    void restartOnHeardNote(double reference, std::span<const float> previous) noexcept;
    // Forgets the note.
    void forget() noexcept;
    bool isFollowing() const noexcept { return reference_ > 0; }
    // Whether the note moved within the latest `moveSpanHops` hops: the refined frequency
    // then lags it by about that stretch.
    bool isMoving() const noexcept { return hopsSinceMove_ < moveSpanHops; }
    // One hop: the latest `windowFrames` samples, oldest first. Returns the refined frequency
    // once two windows that lie wholly after the restart have been measured.
    std::optional<double> add(std::span<const float> window) noexcept;

private:
    using Bins = std::array<std::complex<double>, harmonicCount>;
    Bins measure(std::span<const float> window) const noexcept;
    // Hops after a restart before the window lies wholly after it.
    long settleHops() const noexcept;
    // The frequency over the longest stretch measured, and over `moveSpanHops` when as many
    // hops are in.
    struct Refined {
        double frequency = 0;
        std::optional<double> recent;
    };
    Refined refined() const noexcept;
    const Bins& ago(std::size_t hops) const noexcept;

    double sampleRate_;
    int hopFrames_;
    std::vector<float> taper_;
    std::array<Bins, longestSpanHops + 1> history_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    double reference_ = 0;
    std::size_t harmonics_ = 0;
    long hopsSinceRestart_ = 0;
    std::size_t hopsSinceMove_ = moveSpanHops;
};

} // namespace qv
