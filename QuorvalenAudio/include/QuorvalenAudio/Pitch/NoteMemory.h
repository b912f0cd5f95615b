#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace qv {

// The tuner's memory of the note that holds: the shown frequency is the trimmed mean of the
// consecutive estimates of that note (the latest estimate while it has fewer than
// `settledCount`), so a held note stands still while each window's estimate wanders with the
// noise. A new note (an onset, or estimates that settle elsewhere)
// starts the memory again; a lone estimate far from a settled note is left out, but two in a
// row that lie elsewhere make the memory forget it, and a note of fewer than `settledCount`
// estimates is forgotten at the first; a note is shown only once two consecutive estimates
// agree on it. Allocation-free. [one thread at a time]
class NoteMemory {
public:
    // How many of the latest estimates of a note are kept.
    static constexpr std::size_t capacity = 48;
    // How many estimates a note has before its mean is shown.
    static constexpr std::size_t settledCount = 5;
    // The latest estimates that decide whether the note moved, and by how many cents.
    static constexpr std::size_t recentCount = 6;
    // …at least this far, and this many times the estimates' median deviation.
    static constexpr double moveCents = 3.0;
    static constexpr double spreadRatio = 6.0;
    // Two estimates further apart than this are not the same note.
    static constexpr double sameNoteCents = 30.0;

    // Forgets the note.
    void reset() noexcept;
    // Adds one estimate (Hz, above 0) and returns what to show.
    std::optional<double> add(double frequency) noexcept;
    // The frequency to show, none before a note is confirmed.
    std::optional<double> shown() const noexcept;
    // Keeps only the latest estimate of the note, which stays shown.
    void keepLatest() noexcept;
    // Whether the note shown is the mean of `settledCount` estimates or more.
    bool isSettled() const noexcept { return count_ >= settledCount; }
    // Counts the times the memory forgot its note or took up a new one; a held note that
    // moves keeps its count.
    std::size_t generation() const noexcept { return generation_; }

private:
    double recentMedian() const noexcept;
    double spread(double held) const noexcept;
    void beginWith(double first, double second) noexcept;
    void restartWith(std::size_t latest) noexcept;

    // Estimates in cents above 1 Hz, oldest first, the newest `count_` of the ring.
    std::array<double, capacity> cents_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::optional<double> unconfirmed_;
    std::optional<double> outlier_;
    std::size_t generation_ = 0;
};

} // namespace qv
