/*
 * Fits alternative drum takes to a main one. A variant is read from MIDI, optionally loses a crash
 * at its loop end, has its velocities scaled towards the main take by voice group, and may then be
 * turned into a derived version. Steps that change hits finish in DrumPerformance::normalised, so
 * order and chokes match the new hits.
 */
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"

#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

constexpr std::uint8_t crossStickNote = 37;
constexpr std::uint8_t accentThreshold = 90;
constexpr double smallestRatio = 0.6;
constexpr double largestRatio = 1.4;

// The numbers index the four ratios in matchingLevels. Toms and crashes have no group, so their
// velocities are left alone.
std::optional<int> voiceGroup(DrumVoice voice)
{
    switch (voice) {
    case DrumVoice::kick:
        return 0;
    case DrumVoice::snare:
    case DrumVoice::crossStick:
        return 1;
    case DrumVoice::hatClosed:
    case DrumVoice::hatSemi:
    case DrumVoice::hatOpen:
    case DrumVoice::hatPedal:
        return 2;
    case DrumVoice::ride:
    case DrumVoice::rideBell:
        return 3;
    default:
        return std::nullopt;
    }
}

DrumPerformance normalisedLike(const DrumPerformance& performance, std::vector<DrumHit> hits,
                               std::vector<DrumHit> ending)
{
    return DrumPerformance::normalised(performance.division, performance.meter, performance.bars,
                                       std::move(hits), std::move(ending));
}

} // namespace

DrumPerformance waltzPerformance(const DrumVersion& waltz, const StandardMIDIFile& midi)
{
    constexpr std::int64_t waltzBeats = 3;
    return DrumPerformance::fromMIDI(midi, waltz.takeBars, waltzBeats, waltz.takeEnding);
}

// For the cross-stick derivation snare hits become cross-sticks at the same velocity; otherwise
// snares at 90 or below are dropped and louder ones kept. Other voices pass through.
DrumPerformance derive(const DrumPerformance& performance, DrumDerivation derivation)
{
    std::vector<DrumHit> hits;
    for (const DrumHit& hit : performance.hits) {
        if (hit.voice != DrumVoice::snare) {
            hits.push_back(hit);
        } else if (derivation == DrumDerivation::crossStick) {
            hits.push_back(DrumHit::struck(hit.tick, crossStickNote, DrumVoice::crossStick, hit.velocity));
        } else if (hit.velocity > accentThreshold) {
            hits.push_back(hit);
        }
    }
    return normalisedLike(performance, std::move(hits), performance.ending);
}

// Takes the velocity four fifths of the way up the sorted list, so quiet ghost notes weigh little:
// with 10 hits it is index 8, the ninth quietest. A group with no hits has no level.
std::optional<double> groupLevel(std::span<const DrumHit> hits, int group)
{
    std::vector<double> velocities;
    for (const DrumHit& hit : hits) {
        if (voiceGroup(hit.voice) == group) {
            velocities.push_back(hit.velocity);
        }
    }
    if (velocities.empty()) {
        return std::nullopt;
    }
    std::sort(velocities.begin(), velocities.end());
    const std::size_t count = velocities.size();
    return velocities[std::min(4 * count / 5, count - 1)];
}

DrumPerformance matchingLevels(const DrumPerformance& variant, const DrumPerformance& main)
{
    std::array<double, 4> ratios{1, 1, 1, 1};
    for (int group = 0; group < 4; ++group) {
        const auto a = groupLevel(variant.hits, group);
        const auto b = groupLevel(main.hits, group);
        // A group missing from either take keeps ratio 1, and the zero test guards the division.
        if (a && b && *a > 0) {
            // The clamp bounds the correction: a main level of 100 against 50 asks for 2 but gets
            // 1.4, so a hit at 50 becomes 70.
            ratios[static_cast<std::size_t>(group)] = std::clamp(*b / *a, smallestRatio, largestRatio);
        }
    }
    std::vector<DrumHit> hits = variant.hits;
    for (DrumHit& hit : hits) {
        const auto group = voiceGroup(hit.voice);
        if (group && ratios[static_cast<std::size_t>(*group)] != 1) {
            const double scaled = std::round(hit.velocity * ratios[static_cast<std::size_t>(*group)]);
            // Velocity has to stay within MIDI's 1 to 127; 100 * 1.4 = 140 is held at 127, and no
            // hit falls to 0, which in a note-on means note off.
            hit.velocity = static_cast<std::uint8_t>(std::clamp(scaled, 1.0, 127.0));
        }
    }
    // A variant without an ending borrows the main take's.
    return normalisedLike(variant, std::move(hits), variant.ending.empty() ? main.ending : variant.ending);
}

DrumPerformance droppingLoopEndCrash(const DrumPerformance& performance)
{
    // A sixty-fourth note, 30 ticks at division 480. In a loop of 3840 ticks, crashes from 3810 on
    // are then removed.
    const std::int64_t nearStart = performance.division / 16;
    const bool opensOnCrash =
        std::any_of(performance.hits.begin(), performance.hits.end(), [&](const DrumHit& hit) {
            return hit.voice == DrumVoice::crash && hit.tick < nearStart;
        });
    // The late crash is dropped only when the loop also opens on one, since on repeat the two
    // would sound almost together.
    if (!opensOnCrash) {
        return performance;
    }
    const std::int64_t cut = performance.loopTicks() - nearStart;
    std::vector<DrumHit> hits;
    for (const DrumHit& hit : performance.hits) {
        if (hit.voice != DrumVoice::crash || hit.tick < cut) {
            hits.push_back(hit);
        }
    }
    return normalisedLike(performance, std::move(hits), performance.ending);
}

DrumPerformance fittedVariant(const DrumVersion& variant, const StandardMIDIFile& midi,
                              const DrumPerformance& main, std::optional<DrumDerivation> derivation)
{
    constexpr std::int64_t variantBeats = 4;
    DrumPerformance loop = DrumPerformance::fromMIDI(midi, variant.takeBars, variantBeats, false);
    if (variant.endsEarly)
        loop = droppingLoopEndCrash(loop);
    // Levels are matched before deriving, because derive tests the accent threshold against the
    // scaled velocities and removes or renames the snares that the level is measured on.
    loop = matchingLevels(loop, main);
    return derivation ? derive(loop, *derivation) : loop;
}

} // namespace qv
