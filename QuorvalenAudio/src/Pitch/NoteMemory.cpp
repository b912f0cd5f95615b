#include "QuorvalenAudio/Pitch/NoteMemory.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

double centsOf(double frequency)
{
    return 1200.0 * std::log2(frequency);
}

double frequencyOf(double cents)
{
    return std::exp2(cents / 1200.0);
}

// The mean of the middle half of `values` (sorted in place).
double trimmedMean(double* values, std::size_t count)
{
    std::sort(values, values + count);
    const std::size_t cut = count / 4;
    double sum = 0;
    for (std::size_t i = cut; i < count - cut; ++i)
        sum += values[i];
    return sum / static_cast<double>(count - 2 * cut);
}

} // namespace

void NoteMemory::reset() noexcept
{
    ++generation_;
    next_ = 0;
    count_ = 0;
    unconfirmed_.reset();
    outlier_.reset();
}

std::optional<double> NoteMemory::shown() const noexcept
{
    if (count_ == 0)
        return std::nullopt;
    // A note just begun shows its latest estimate: the first windows of an attack still hold
    // what came before it, and would pull a mean for as long as they are part of it.
    if (count_ < settledCount)
        return frequencyOf(cents_[(next_ + capacity - 1) % capacity]);
    std::array<double, capacity> sorted{};
    for (std::size_t i = 0; i < count_; ++i)
        sorted[i] = cents_[(next_ + capacity - count_ + i) % capacity];
    return frequencyOf(trimmedMean(sorted.data(), count_));
}

std::optional<double> NoteMemory::add(double frequency) noexcept
{
    const double cents = centsOf(frequency);
    if (count_ == 0) {
        // A note is shown once two consecutive estimates agree: the first window of an attack
        // can hold a slap's click or a neighbour's ringing.
        if (unconfirmed_ && std::fabs(cents - *unconfirmed_) <= sameNoteCents)
            beginWith(*unconfirmed_, cents);
        else
            unconfirmed_ = cents;
        return shown();
    }
    const double held = centsOf(*shown());
    if (std::fabs(cents - held) > sameNoteCents) {
        // One estimate far away from a settled note is noise; two in a row that agree are a
        // new note; two in a row that agree neither with the note nor with each other have
        // left it (a slap's pitch falling at the attack): the note is forgotten rather than
        // shown behind them. A note of only a few estimates is left at the first one: it is
        // most likely an attack that sounded sharp before the string settled.
        if (outlier_ && std::fabs(cents - *outlier_) <= sameNoteCents) {
            beginWith(*outlier_, cents);
        } else if (outlier_ || !isSettled()) {
            reset();
            unconfirmed_ = cents;
        } else {
            outlier_ = cents;
        }
        return shown();
    }
    outlier_.reset();
    cents_[next_] = cents;
    next_ = (next_ + 1) % capacity;
    count_ = std::min(count_ + 1, capacity);
    // A note that moved (a glide, a turned peg) is followed from its latest estimates alone;
    // how far counts as a move grows with how much the estimates wander.
    if (count_ > recentCount
        && std::fabs(recentMedian() - held) > std::max(moveCents, spreadRatio * spread(held)))
        restartWith(recentCount);
    return shown();
}

void NoteMemory::keepLatest() noexcept
{
    if (count_ > 1)
        restartWith(1);
}

double NoteMemory::spread(double held) const noexcept
{
    std::array<double, capacity> deviations{};
    for (std::size_t i = 0; i < count_; ++i)
        deviations[i] = std::fabs(cents_[(next_ + capacity - count_ + i) % capacity] - held);
    const auto middle = deviations.begin() + static_cast<std::ptrdiff_t>(count_ / 2);
    std::nth_element(deviations.begin(), middle, deviations.begin() + static_cast<std::ptrdiff_t>(count_));
    return *middle;
}

void NoteMemory::beginWith(double first, double second) noexcept
{
    reset();
    cents_[0] = first;
    cents_[1] = second;
    next_ = 2;
    count_ = 2;
}

double NoteMemory::recentMedian() const noexcept
{
    std::array<double, recentCount> recent{};
    for (std::size_t i = 0; i < recentCount; ++i)
        recent[i] = cents_[(next_ + capacity - recentCount + i) % capacity];
    std::sort(recent.begin(), recent.end());
    return 0.5 * (recent[recentCount / 2 - 1] + recent[recentCount / 2]);
}

void NoteMemory::restartWith(std::size_t latest) noexcept
{
    std::array<double, capacity> kept{};
    for (std::size_t i = 0; i < latest; ++i)
        kept[i] = cents_[(next_ + capacity - latest + i) % capacity];
    std::copy(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(latest), cents_.begin());
    next_ = latest % capacity;
    count_ = latest;
}

} // namespace qv
