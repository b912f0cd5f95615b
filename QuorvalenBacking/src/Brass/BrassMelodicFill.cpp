/*
 * Builds a one-bar melodic fill for trumpets, with trombones held beneath it when the formation
 * has more than a trumpet. melodicFill() picks a rhythm grid, climbs through the scale for the
 * first half of its onsets and descends for the rest, easing notes on whole pulses and the last
 * note towards chord tones. Loudness follows the same arch. Timing and level are varied by
 * brassHumanDraw(), whose state belongs to the caller and advances with each voice, so the number
 * and order of draws affect everything played later.
 */
#include "QuorvalenBacking/Brass/BrassSectionVoices.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

// An absent choice gives nullopt, which lets the caller fall back on the chord's own scale. A
// scale that is present but empty comes back as an empty set and does not trigger that fallback.
std::optional<std::set<int>> userScaleOf(const std::optional<BrassScaleChoices>& scales,
                                         const ChordTones& chord)
{
    if (!scales) {
        return std::nullopt;
    }
    const auto found = scales->find(chord.symbol);
    if (found == scales->end()) {
        return std::nullopt;
    }
    // A scale from outside may name a pitch class beyond 0…11; the search steps through pitch
    // classes, so it takes each one's place in the octave.
    std::set<int> classes;
    for (const int pitch : found->second) {
        // The remainder keeps the sign of a negative pitch, hence the added 12: -1 becomes 11 and
        // 14 becomes 2.
        classes.insert(((pitch % 12) + 12) % 12);
    }
    return classes;
}

} // namespace

// A linear congruential step whose unsigned arithmetic wraps at 32 bits by design. Reading the
// state as signed gives a value from about -1 to 1, and equal starting states give equal series.
double brassHumanDraw(std::uint32_t& state)
{
    state = state * 1664525U + 1013904223U;
    return static_cast<double>(static_cast<std::int32_t>(state)) / 2147483647.0;
}

// Velocity 0.8 in group 2, loud and on the beat, gives 0.74 * 0.98 * 1.1, about 0.80. Groups
// beyond 3 add nothing more, and the result stays within 0.3 to 1.0.
double BrassSection::vocabularyLevel(std::int64_t group, bool loud, double velocity, double beat)
{
    double level = (0.42 + 1.6 * (velocity - 0.6))
                   * (0.9 + 0.04 * static_cast<double>(std::clamp<std::int64_t>(group, 0, 3)));
    if (loud) {
        level *= 1.1;
    }
    if (beat - std::trunc(beat) != 0) {
        level *= 0.94;
    }
    return std::clamp(level, 0.3, 1.0);
}

// Turns intervals above the root into absolute pitch classes; the set merges intervals that
// coincide.
std::set<int> BrassSection::scalePitchClasses(const ChordTones& chord,
                                              const std::optional<std::set<int>>& userScale)
{
    std::set<int> classes;
    for (const int interval : BrassOrnaments::scaleIntervals(chord, userScale)) {
        classes.insert(chord.pitchClass(interval));
    }
    return classes;
}

std::vector<BrassNote> BrassSection::melodicFill(const BrassMelodicFill& fill, std::uint32_t& random)
{
    using Instrument = BrassNote::Instrument;
    static const std::array<std::vector<double>, 3> grids{std::vector<double>{0, 0.5, 1, 1.5, 2, 2.5, 3},
                                                          std::vector<double>{0.5, 1, 1.5, 2.5, 3, 3.5},
                                                          std::vector<double>{0, 1, 1.5, 2, 2.5, 3}};
    const std::int64_t p = fill.ticksPerPulse;
    const auto pulses = static_cast<double>(p);
    const std::int64_t start = fill.bar.start;
    // Four consecutive fill numbers share a grid: 4 to 7 use the second, 8 to 11 the third. Adding
    // 3 before the last remainder keeps a negative number from indexing below zero.
    std::vector<double> grid = grids[static_cast<std::size_t>(((fill.number / 4) % 3 + 3) % 3)];
    // Removes late onsets until the last one can sound for a quarter pulse before its fall. At
    // least two onsets always remain, so the room is checked again for the last note.
    if (!fill.noFall) {
        while (grid.size() >= 3
               && fill.barEnd - fill.placement(start, p, grid.back()) - fill.fallTicks - 1 < p / 4) {
            grid.pop_back();
        }
    }
    // Asks one tick past the onset, so a note exactly on a chord change is looked up just after
    // the boundary. The pointer refers into fill.segments and must not outlive it.
    const auto chordAt = [&fill](std::int64_t tick) -> const ChordTones* {
        const std::optional<std::size_t> index = fill.segmentAt(tick + 1);
        if (!index || *index >= fill.segments.size() || !fill.segments[*index].tones) {
            return nullptr;
        }
        return &*fill.segments[*index].tones;
    };

    std::vector<BrassNote> notes;
    if (fill.formation != BrassFormation::trumpet) {
        if (const ChordTones* chord = chordAt(start)) {
            BrassVoicing trombones;
            for (const BrassVoice& voice : ledHitVoicing(*chord, std::nullopt)) {
                if (voice.instrument == Instrument::trombone) {
                    trombones.push_back(voice);
                }
            }
            // A duo has a single trombone, which takes the top note of the chord.
            if (fill.formation == BrassFormation::duo && !trombones.empty()) {
                trombones = {*std::ranges::max_element(trombones, {}, &BrassVoice::midi)};
            }
            for (const BrassVoice& voice : trombones) {
                BrassNote pad;
                pad.tick = start;
                pad.duration = std::min(fill.barEnd - start, static_cast<std::int64_t>(3.6 * pulses));
                pad.midi = voice.midi;
                // Clamped before narrowing to a byte, so a large levelFactor cannot wrap round and
                // velocity never reaches 0.
                pad.velocity = static_cast<std::uint8_t>(
                    std::clamp(static_cast<int>((fill.loud ? 72 : 60) * fill.levelFactor), 1, 127));
                pad.instrument = Instrument::trombone;
                pad.sustained = pad.swell = true;
                notes.push_back(pad);
            }
        }
    }

    // Taken after trimming, so the arch fits the onsets that are left. Seven onsets give a half of
    // 3.
    const auto count = static_cast<std::int64_t>(grid.size());
    const std::int64_t half = count / 2;
    int running = 67;
    for (std::int64_t i = 0; i < count; ++i) {
        const double onset = grid[static_cast<std::size_t>(i)];
        const std::int64_t t = fill.placement(start, p, onset);
        const ChordTones* chord = chordAt(t);
        if (t >= fill.barEnd || chord == nullptr) {
            continue;
        }
        // A user scale replaces the chord's own; the two are not merged.
        std::set<int> scale;
        if (const std::optional<std::set<int>> user = userScaleOf(fill.scales, *chord)) {
            scale = *user;
        } else {
            for (const int interval : chord->scaleIntervals()) {
                scale.insert(chord->pitchClass(interval));
            }
        }
        // Also discards the notes gathered so far, including the trombone pad.
        if (scale.empty()) {
            // Nothing to step through: the fill gives back nothing rather than search forever.
            return {};
        }
        int note = running;
        // The first onset starts from 67 itself. Later ones move before testing, so they leave the
        // running pitch: from 67 upwards in a C major scale, 68 is refused and 69 taken.
        if (i > 0) {
            const int direction = i < half ? 1 : -1;
            do {
                note += direction;
            } while (!scale.contains(brassPitchClass(note)));
        }
        const bool last = i + 1 == count;
        const bool whole = onset == std::floor(onset);
        if (whole || last) {
            const std::set<int> tones = chordPitchClasses(*chord);
            // Tries the note itself, then the nearest neighbours with the lower one first. If no
            // chord tone is within two semitones, the scale note stays.
            for (const int distance : {0, -1, 1, -2, 2}) {
                if (tones.contains(brassPitchClass(note + distance))) {
                    note += distance;
                    break;
                }
            }
        }
        // The clamped and adjusted pitch is what the next onset steps from, so the line continues
        // from what was heard.
        note = std::clamp(note, 62, 81);
        running = note;

        BrassVoicing voices{{note, Instrument::trumpet}};
        if (fill.formation == BrassFormation::section) {
            // The second trumpet takes the first scale note 3, 4 or 5 semitones below, or 4 below
            // when none fits. Under 72 in C major it plays 69.
            int second = note - 4;
            for (const int below : {3, 4, 5}) {
                if (scale.contains(brassPitchClass(note - below))) {
                    second = note - below;
                    break;
                }
            }
            voices.push_back({second, Instrument::trumpet});
        }
        const bool roomForFall = fill.barEnd - t - fill.fallTicks - 1 >= p / 4;
        const bool falls = last && !fill.noFall && roomForFall;
        const double length = !last ? 0.42 : falls ? 0.5 : 0.9;
        std::int64_t duration = static_cast<std::int64_t>(length * pulses);
        if (falls) {
            // Ends the note early enough for the fall to finish before the bar does.
            duration = std::min(duration, fill.barEnd - t - fill.fallTicks - 1);
        }
        duration = std::max<std::int64_t>(duration, 1);
        // Rises from 0 to 1 at the middle onset and returns to 0: seven onsets give 0, 1/3, 2/3,
        // 1, 2/3, 1/3, 0. The max avoids dividing by zero when only two onsets are left.
        const double s = i < half ? static_cast<double>(i) / static_cast<double>(half)
                                  : static_cast<double>(count - 1 - i)
                                        / static_cast<double>(std::max<std::int64_t>(count - 1 - half, 1));
        double base = 0.5 + 0.3 * s;
        if (!whole) {
            base *= 0.92;
        }
        if (fill.loud) {
            base *= 1.1;
        }
        base *= fill.levelFactor;
        for (std::size_t k = 0; k < voices.size(); ++k) {
            // Both numbers are drawn for each voice, the first for timing and the second for
            // level, so a section uses twice as many draws per onset as a lone trumpet.
            const double r1 = brassHumanDraw(random);
            const double r2 = brassHumanDraw(random);
            double level = (1 + 0.05 * r2) * (k == 0 ? 1.0 : 0.88) * base;
            if (fill.formation == BrassFormation::trumpet) {
                level = BrassFormations::level(fill.formation, level);
            }
            BrassNote line;
            // Shifts the onset by about a hundredth of a pulse either way, but never before tick
            // 0.
            line.tick = std::max<std::int64_t>(0, t + static_cast<std::int64_t>(r1 * 0.01 * pulses));
            line.duration = duration;
            line.midi = voices[k].midi;
            line.velocity = static_cast<std::uint8_t>(std::clamp(static_cast<int>(level * 127), 1, 127));
            line.instrument = Instrument::trumpet;
            line.sustained = last;
            line.fall = falls ? std::optional(fill.fallSeconds) : std::nullopt;
            notes.push_back(line);
        }
    }
    return notes;
}

} // namespace qv
