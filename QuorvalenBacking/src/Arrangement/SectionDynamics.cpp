/*
 * Reshapes finished parts to follow each bar's energy and instrument markings: velocities are
 * scaled, soft keys and bass are thinned, and drums may gain a crash. Both entry points find an
 * event's bar by its tick through barOf and turn that bar's markings into a Level.
 * applyToAccompaniment edits the caller's vectors in place, removing tacet keys and guitar before
 * it shapes what is left, while applyToDrums works on its own copy of the hits and returns it. One
 * index serves both the arranged and the played bars, so the two lists must run in parallel.
 */
#include "QuorvalenBacking/Arrangement/SectionDynamics.h"

#include "Arrangement/ArrangerTiming.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace qv::SectionDynamics {
namespace {

enum class Level { soft, unchanged, full };

struct Factors {
    double soft;
    double full;
};
// A keys velocity of 100 comes to 82 in a soft bar and 110 in a full one before it is clamped.
constexpr Factors keysFactors{0.82, 1.1};
constexpr Factors guitarFactors{0.82, 1.1};
constexpr Factors bassFactors{0.85, 1.1};
constexpr Factors drumFactors{0.8, 1.1};

/// A crash this close to a section's first tick already opens it.
constexpr std::int64_t crashNearTicks = 30;

std::uint8_t scaled(std::uint8_t velocity, Level level, Factors factors)
{
    // An unchanged velocity skips the clamp as well, so it comes back exactly as written.
    if (level == Level::unchanged) {
        return velocity;
    }
    return clampedVelocity(velocity * (level == Level::soft ? factors.soft : factors.full));
}

/// The index of the last bar starting at or before `tick + lookAhead`, when it has a played bar.
std::optional<std::size_t> barOf(std::int64_t tick, std::int64_t lookAhead, std::span<const ArrangedBar> bars,
                                 std::span<const PlayedBar> played)
{
    // Finds the first bar starting after the shifted tick; the bar before it is the one wanted,
    // which needs bars sorted by start. With starts 0, 1920 and 3840, tick 1900 and a look-ahead
    // of 30 give 1930, so the result is bar 1 although the note sounds just before its line.
    const auto after =
        std::upper_bound(bars.begin(), bars.end(), tick + lookAhead,
                         [](std::int64_t at, const ArrangedBar& bar) { return at < bar.start; });
    // Covers both an empty bar list and a tick that lies before the first bar even with the
    // look-ahead.
    if (after == bars.begin()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(after - bars.begin() - 1);
    if (index >= played.size()) {
        return std::nullopt;
    }
    return index;
}

Level levelOf(SectionEnergy energy)
{
    return energy == SectionEnergy::soft   ? Level::soft
           : energy == SectionEnergy::full ? Level::full
                                           : Level::unchanged;
}

/// An instrument's level: its explicit soft or full part, else the bar's energy.
Level instrumentLevel(const PlayedBar& bar, SectionInstrument instrument)
{
    // A part that is neither soft nor full, tacet included, falls through to the bar's energy.
    const auto part = bar.drums.part(instrument);
    if (part == SectionPart::soft) {
        return Level::soft;
    }
    if (part == SectionPart::full) {
        return Level::full;
    }
    return levelOf(bar.energy);
}

/// An explicit soft or full part; the drums' only while the section's drums play.
bool setsSoftOrFull(const PlayedBar& bar, SectionInstrument instrument)
{
    const auto part = bar.drums.part(instrument);
    return part == SectionPart::soft || part == SectionPart::full;
}

// Looks at every instrument, so one soft guitar part sends the keys and bass through shaping too;
// their events then come out unchanged where their own level is unchanged.
bool shapesAnything(std::span<const PlayedBar> played)
{
    return std::any_of(played.begin(), played.end(), [](const PlayedBar& bar) {
        return bar.energy != SectionEnergy::normal
               || std::any_of(allSectionInstruments.begin(), allSectionInstruments.end(),
                              [&](SectionInstrument instrument) { return setsSoftOrFull(bar, instrument); });
    });
}

// Leaves out the other instruments' parts. A crash needs a full drum part or full energy, and both
// count here, so returning early on false loses no crash.
bool shapesDrums(std::span<const PlayedBar> played)
{
    return std::any_of(played.begin(), played.end(), [](const PlayedBar& bar) {
        return bar.energy != SectionEnergy::normal || setsSoftOrFull(bar, SectionInstrument::drums);
    });
}

// Events in tacet bars go; events without a bar stay. The look-ahead is twice the one used for
// scaling: at a division of 480, a note up to 60 ticks ahead of a tacet bar is removed with it,
// and one equally close ahead of a playing bar survives a tacet bar before it.
template <typename Event>
void removeSilent(std::vector<Event>& events, SectionInstrument instrument, const Context& context)
{
    std::erase_if(events, [&](const Event& event) {
        const auto bar = barOf(event.tick, context.division / 8, context.bars, context.played);
        return bar && context.played[*bar].drums.part(instrument) == SectionPart::tacet;
    });
}

// Scales the chord's own velocity and its list of velocities by the same factor, and replaces the
// duration only when one is given.
ChordEvent scaledChord(const ChordEvent& event, double factor, std::optional<std::int64_t> duration)
{
    ChordEvent copy = event;
    copy.velocity = clampedVelocity(event.velocity * factor);
    for (std::uint8_t& velocity : copy.velocities) {
        velocity = clampedVelocity(velocity * factor);
    }
    if (duration) {
        copy.duration = *duration;
    }
    return copy;
}

/// Soft keys that do not play chords: repeated chords of a bar give way to the first, held
/// until the chord or the bar changes.
void shapeKeys(std::vector<ChordEvent>& keys, const Context& context)
{
    const std::int64_t lookAhead = context.division / 16;
    const auto barFor = [&](const ChordEvent& event) {
        return barOf(event.tick, lookAhead, context.bars, context.played);
    };
    // Neighbours are looked up in this untouched copy, not in the shaped result, so a dropped
    // repeat still counts as the previous chord for the repeat after it.
    const std::vector<ChordEvent> source = keys;
    std::vector<ChordEvent> shaped;
    shaped.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const ChordEvent& event = source[i];
        const auto bar = barFor(event);
        const Level level =
            bar ? instrumentLevel(context.played[*bar], SectionInstrument::keys) : Level::unchanged;
        if (level == Level::full) {
            shaped.push_back(scaledChord(event, keysFactors.full, std::nullopt));
            continue;
        }
        if (level == Level::unchanged) {
            shaped.push_back(event);
            continue;
        }
        // These soft events only get quieter. They keep their place and length, because thinning
        // them would change a played chord part, a steady groove or a single-note line.
        if (context.keysPlayChords || context.steadyGroove || event.midi.size() == 1) {
            shaped.push_back(scaledChord(event, keysFactors.soft, std::nullopt));
            continue;
        }
        const auto isChord = [](const ChordEvent& e) { return e.midi.size() >= 2; };
        std::optional<std::size_t> earlier;
        // Walks back to the nearest chord, passing over single notes. The test before the
        // decrement keeps the unsigned index from wrapping when i is 0.
        for (std::size_t j = i; j-- > 0;) {
            if (isChord(source[j])) {
                earlier = j;
                break;
            }
        }
        // Only a match with the nearest earlier chord in the same bar is a repeat. C, C, F, C
        // within one bar keeps the first, third and fourth, since the last C is a change again.
        if (earlier && source[*earlier].symbol == event.symbol && barFor(source[*earlier]) == bar) {
            continue;
        }
        // The bar is known to exist here, as an event without one has the unchanged level and was
        // handled above.
        const std::int64_t barEnd =
            *bar + 1 < context.bars.size() ? context.bars[*bar + 1].start : context.endTick;
        // A chord of the next bar may be struck slightly before the bar line, so the hold must end
        // at that chord's tick when it comes before the bar's end.
        std::int64_t until = barEnd;
        for (std::size_t j = i + 1; j < source.size(); ++j) {
            if (isChord(source[j]) && (source[j].symbol != event.symbol || barFor(source[j]) != bar)) {
                until = source[j].tick;
                break;
            }
        }
        // A chord is never made shorter than written. In a bar from 0 to 1920, a chord at 0
        // lasting 240, with a repeat at 480 and a new symbol at 960, is held for 960 ticks.
        const std::int64_t held = std::max(event.duration, std::min(barEnd, until) - event.tick);
        shaped.push_back(scaledChord(event, keysFactors.soft, held));
    }
    keys = std::move(shaped);
}

/// A note near pulse 0, or pulse 2 of a four-pulse bar, keeps a soft bar of a written line.
bool onStrongPulse(const NoteEvent& note, const ArrangedBar& bar, std::int64_t division)
{
    // The position may be slightly negative for a note that leads into its bar, hence the absolute
    // values. With pulses of 480 ticks, a note 1010 ticks into a four-pulse bar is at about 2.1
    // and stays, while one at 1440 is at 3 and goes.
    const double pulse =
        static_cast<double>(note.tick - bar.start) / static_cast<double>(bar.meter.ticksPerPulse(division));
    return std::fabs(pulse) < 0.2 || (bar.meter.pulses == 4 && std::fabs(pulse - 2) < 0.2);
}

// Follows the bar's energy alone, without looking at instrument parts. The first pass drops weak
// notes and scales the rest; the second lengthens what is left in soft bars.
void shapeBass(std::vector<NoteEvent>& bass, const Context& context)
{
    const std::int64_t lookAhead = context.division / 16;
    const bool written = !context.steadyGroove && !context.generatedBass;
    std::vector<NoteEvent> shaped;
    shaped.reserve(bass.size());
    // Runs parallel to shaped, so each push to one needs a push to the other.
    std::vector<bool> soft;
    for (NoteEvent note : bass) {
        const auto bar = barOf(note.tick, lookAhead, context.bars, context.played);
        const Level level = bar ? levelOf(context.played[*bar].energy) : Level::unchanged;
        if (level == Level::soft && written && !onStrongPulse(note, context.bars[*bar], context.division)) {
            continue;
        }
        note.velocity = scaled(note.velocity, level, bassFactors);
        shaped.push_back(note);
        soft.push_back(level == Level::soft);
    }
    if (written) {
        // Needs the finished list, as the next note is known only once weak ones are gone. With
        // notes at 0, 480 and 960 and the middle one dropped, the first lasts until 960. The next
        // note may lie in a later bar, and the last one is held to the end tick.
        for (std::size_t i = 0; i < shaped.size(); ++i) {
            if (!soft[i]) {
                continue;
            }
            const std::int64_t next = i + 1 < shaped.size() ? shaped[i + 1].tick : context.endTick;
            shaped[i].duration = std::max(shaped[i].duration, next - shaped[i].tick);
        }
    }
    bass = std::move(shaped);
}

} // namespace

void applyToAccompaniment(const Accompaniment& parts, const Context& context)
{
    // Tacet parts are removed before the early return because shapesAnything does not count them;
    // a song whose only marking is tacet would otherwise keep those notes.
    removeSilent(parts.keys, SectionInstrument::keys, context);
    removeSilent(parts.guitar, SectionInstrument::guitar, context);
    if (context.played.empty() || !shapesAnything(context.played)) {
        return;
    }
    shapeKeys(parts.keys, context);
    // Guitar strums change in velocity only; none is dropped or held longer.
    for (GuitarStrum& strum : parts.guitar) {
        const auto bar = barOf(strum.tick, context.division / 16, context.bars, context.played);
        if (bar) {
            strum.velocity =
                scaled(strum.velocity, instrumentLevel(context.played[*bar], SectionInstrument::guitar),
                       guitarFactors);
        }
    }
    shapeBass(parts.bass, context);
}

std::vector<DrumHit> applyToDrums(std::vector<DrumHit> hits, std::span<const ArrangedBar> bars,
                                  std::span<const PlayedBar> played)
{
    if (played.empty() || !shapesDrums(played)) {
        return hits;
    }
    for (DrumHit& hit : hits) {
        // Drums get no look-ahead, so a hit one tick before a bar line still takes the level of
        // the bar it sounds in.
        const auto bar = barOf(hit.tick, 0, bars, played);
        const Level level = bar ? instrumentLevel(played[*bar], SectionInstrument::drums) : Level::unchanged;
        if (level != Level::unchanged) {
            hit = DrumHit::struck(hit.tick, hit.note, hit.voice, scaled(hit.velocity, level, drumFactors));
        }
    }
    // Crashes are added after the scaling loop, so their velocity of 100 is not raised by the full
    // factor.
    for (std::size_t i = 0; i < bars.size() && i < played.size(); ++i) {
        const PlayedBar& bar = played[i];
        const auto part = bar.drums.part(SectionInstrument::drums);
        const bool entersOnBeat = bar.entersSection && bar.hit != BarHit::stop;
        bool crash = false;
        // A full drum part crashes on entry whatever the energy or feel, and a soft one does not.
        // Any other part needs full energy and a feel that is not off.
        if (part == SectionPart::full) {
            crash = entersOnBeat;
        } else if (part != SectionPart::soft) {
            crash = bar.drums.feel != DrumFeel::off && bar.energy == SectionEnergy::full && entersOnBeat;
        }
        const std::int64_t start = bars[i].start;
        // Looks to both sides of the bar line: a crash 20 ticks early prevents a second one, while
        // one 30 ticks away does not.
        const bool alreadyCrashed = std::any_of(hits.begin(), hits.end(), [&](const DrumHit& hit) {
            return hit.voice == DrumVoice::crash && std::llabs(hit.tick - start) < crashNearTicks;
        });
        if (crash && !alreadyCrashed) {
            // Appended at the end, so the returned hits need not be in tick order.
            hits.push_back(DrumHit::struck(start, 49, DrumVoice::crash, 100));
        }
    }
    return hits;
}

} // namespace qv::SectionDynamics
