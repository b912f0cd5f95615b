/*
 * Places a bar's drum hits on a grid of steps per pulse and flags where kick, snare and cymbals
 * sound. make turns ticks into pulses counted from start, and nearestStep finds the closest place
 * among those stepPosition computes. The grid fields are set before the hits are read, because
 * nearestStep depends on them.
 */
#include "QuorvalenBacking/Comping/DrumAccents.h"

#include <cmath>

namespace qv {

namespace {

std::vector<bool>* accentGridOf(DrumAccents& accents, const DrumHit& hit)
{
    switch (hit.voice) {
    case DrumVoice::kick:
        return &accents.kick;
    case DrumVoice::snare:
    case DrumVoice::crossStick:
        // Snare and cross-stick strokes softer than 50 leave no accent.
        return hit.velocity >= 50 ? &accents.snare : nullptr;
    case DrumVoice::hatClosed:
    case DrumVoice::hatSemi:
    case DrumVoice::hatOpen:
    case DrumVoice::ride:
    case DrumVoice::rideBell:
        return &accents.cymbal;
    default:
        return nullptr;
    }
}

} // namespace

DrumAccents DrumAccents::make(std::span<const DrumHit> hits, std::int64_t start, double ticksPerPulse,
                              int pulses, int steps, bool fill, double swing)
{
    DrumAccents accents;
    accents.steps = steps;
    accents.pulses = pulses;
    accents.fill = fill;
    const auto count = static_cast<std::size_t>(std::max(0, steps * pulses));
    accents.kick.assign(count, false);
    accents.snare.assign(count, false);
    accents.cymbal.assign(count, false);
    for (const DrumHit& hit : hits) {
        const double position = static_cast<double>(hit.tick - start) / ticksPerPulse;
        const auto near = accents.nearestStep(position, swing);
        // With 4 steps per pulse, a hit more than 0.3 / 4 = 0.075 pulses from its nearest step is
        // dropped.
        if (!near || near->distance > 0.3 / steps) {
            continue;
        }
        if (std::vector<bool>* grid = accentGridOf(accents, hit)) {
            (*grid)[static_cast<std::size_t>(near->step)] = true;
        }
    }
    return accents;
}

int DrumAccents::stepsPerPulse(bool swung, double tempo)
{
    return swung || tempo >= 92 ? 2 : 4;
}

DrumAccents::StepPlace DrumAccents::stepPosition(int step, int steps, double swing)
{
    const int pulse = step / steps;
    const int within = step % steps;
    // In a two-step grid the second step sits at the swing fraction: step 3 with swing 0.66 lies
    // at 1.66. Other grids are even and ignore swing.
    if (steps == 2) {
        return {pulse, within == 1 ? pulse + swing : static_cast<double>(pulse)};
    }
    return {pulse, pulse + static_cast<double>(within) / steps};
}

std::optional<DrumAccents::NearStep> DrumAccents::nearestStep(double position, double swing) const
{
    std::optional<NearStep> best;
    for (int step = 0; step < stepCount(); ++step) {
        const double distance = std::abs(stepPosition(step, steps, swing).position - position);
        // The strict comparison gives a tie to the earlier step.
        if (!best || distance < best->distance) {
            best = NearStep{step, distance};
        }
    }
    return best;
}

} // namespace qv
