/*
 * Tells from the levels of successive hops when a note starts and when the signal counts as
 * silent. Both decisions use one threshold, the largest of a fixed floor, a margin over the
 * tracked background and a share of the ringing note's peak. That makes the order within update
 * matter: the background comes first, then the onset, then the note's peak, and silence last.
 */
#include "QuorvalenAudio/Pitch/LevelGate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

// The background starts here and never falls below it: under this it never decides.
constexpr double lowestBackground = LevelGate::absoluteFloor / LevelGate::backgroundMargin;

} // namespace

LevelGate::LevelGate(double hopSeconds)
    : backgroundRise_(std::pow(10.0, backgroundRiseDecibels * hopSeconds / 20.0))
{
}

double LevelGate::threshold() const noexcept
{
    const double decay = isNoteRinging_ ? notePeak_ * decayRange : 0.0;
    return std::max({absoluteFloor, backgroundMargin * background_, decay});
}

LevelGate::Verdict LevelGate::update(double hopLevel, double windowLevel, bool isBackground) noexcept
{
    // The background follows a quieter hop down at once but rises no faster than the factor
    // allows, and it holds still while a note rings.
    if (!isNoteRinging_ && isBackground)
        background_ = std::max(lowestBackground, std::min(hopLevel, background_ * backgroundRise_));
    Verdict verdict;
    verdict.onset = hopLevel > onsetRise * std::max(previousHop_, earlierHop_) && hopLevel > threshold();
    verdict.isAfterQuiet = verdict.onset && previousHop_ <= quietBefore * hopLevel;
    earlierHop_ = std::isfinite(previousHop_) ? previousHop_ : 0.0;
    previousHop_ = hopLevel;
    if (verdict.onset) {
        isNoteRinging_ = true;
        notePeak_ = hopLevel;
    } else if (isNoteRinging_) {
        notePeak_ = std::max(notePeak_, hopLevel);
    }
    // A window exactly at the threshold counts as silence.
    verdict.isSilent = !(windowLevel > threshold());
    // An onset keeps the note ringing even if the window level has not risen above the threshold
    // yet.
    if (verdict.isSilent && !verdict.onset)
        isNoteRinging_ = false;
    return verdict;
}

void LevelGate::reset() noexcept
{
    background_ = lowestBackground;
    // Infinity rules out an onset on the first hop, which has nothing to be compared with; update
    // then turns it into 0 for the hop after.
    previousHop_ = std::numeric_limits<double>::infinity();
    earlierHop_ = 0;
    notePeak_ = 0;
    isNoteRinging_ = false;
}

} // namespace qv
