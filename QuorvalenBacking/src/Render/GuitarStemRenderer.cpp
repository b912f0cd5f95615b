/*
 * Renders the arranged guitar strums to a stereo stem. Each strum's notes are placed on one of
 * three mono buses, by whether it is chopped, dry or ringing; wah and tone then run per bus, and
 * the bus mix adds the stereo effects, drive and room. Recording counters and strum jitter are
 * running state, so strums that precede the rendered part must be passed first and in order. Where
 * the drive switches on and off within the song, the whole part is rendered twice and crossfaded.
 */
#include "QuorvalenBacking/Render/GuitarStemRenderer.h"

#include "QuorvalenBacking/Arrangement/ArrangedParts.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Guitar/GuitarWah.h"
#include "QuorvalenBacking/Render/MixOperations.h"
#include "QuorvalenBacking/Samples/LoadedGuitar.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include "Render/GuitarBusMix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace qv::BackingRenderer {

namespace {

using Kind = GuitarInstrument::Kind;

// The strum jitter: a 32-bit linear congruential state read as a signed fraction.
struct StrumJitter {
    // A fixed seed: the same strums get the same jitter in every render.
    std::uint32_t state = 1509;

    double next()
    {
        state = state * 1664525u + 1013904223u;
        // The clamp catches the lowest 32-bit value, which divided by 2147483647 falls just below
        // -1.
        return std::clamp(static_cast<double>(static_cast<std::int32_t>(state)) / 2147483647.0, -1.0, 1.0);
    }
};

// Buses no note reached stay empty, silent through every effect, which is not run on them.
// The notes are mono, so a bus holds one channel while its notes are placed: a song's length
// of guitar costs half as much then, while the other groups finish beside it.
struct GuitarBuses {
    std::int64_t frames = 0;
    std::vector<float> ringing;
    std::vector<float> dry;
    std::vector<float> chopped;

    // Makes the bus on first use, so a bus that no strum chose costs no memory and is skipped by
    // every later step.
    std::vector<float>& opened(std::vector<float>& bus) const
    {
        if (bus.empty())
            bus = Stem::silentChannel(frames);
        return bus;
    }
};

// The name a bus's peaks are kept under.
std::string_view busName(const GuitarBuses& buses, const std::vector<float>* bus)
{
    // Compares addresses, so `bus` must be a member of this very `buses`. The names match those
    // given to the sends, which keeps a bus's tone and drive peaks under one name.
    return bus == &buses.ringing ? "ringing" : bus == &buses.dry ? "dry" : "chopped";
}

// Scales the strum's velocity by the finger that plays the note: velocity 100 with fingers 1.0 and
// 0.8 gives the second note 80. The note is looked up in the strum's own order, so the result is
// the same when an up-strum plays it reversed. Notes beyond the last finger reuse that finger's
// factor, and a strum without fingers keeps its velocity.
std::uint8_t noteVelocity(const GuitarStrum& strum, const GuitarNote& note)
{
    if (!strum.fingers || strum.fingers->empty())
        return strum.velocity;
    const auto found = std::find(strum.notes.begin(), strum.notes.end(), note);
    if (found == strum.notes.end())
        return strum.velocity;
    const auto position =
        std::min(static_cast<std::size_t>(found - strum.notes.begin()), strum.fingers->size() - 1);
    const double velocity = std::round((*strum.fingers)[position] * strum.velocity);
    // Stays within 1 to 127, so a small factor cannot bring a note down to zero.
    return static_cast<std::uint8_t>(std::clamp(velocity, 1.0, 127.0));
}

// The ticks of every strum that plays each string, ascending.
std::map<int, std::vector<std::int64_t>> stringSchedule(const std::vector<GuitarStrum>& strums)
{
    // A tick may appear twice where one strum has two notes on a string; the search in `playStrum`
    // steps over equal ticks.
    std::map<int, std::vector<std::int64_t>> schedule;
    for (const GuitarStrum& strum : strums)
        for (const GuitarNote& note : strum.notes)
            schedule[note.string].push_back(strum.tick);
    for (auto& [string, ticks] : schedule)
        std::sort(ticks.begin(), ticks.end());
    return schedule;
}

// Places one strum's notes one after another, each cut where its string is played next. `schedule`
// must be built from strums that include this one, because `at` throws for an unknown string.
void playStrum(GuitarBuses& buses, const GuitarStrum& strum, const ArrangedParts& parts,
               const std::map<int, std::vector<std::int64_t>>& schedule, const LoadedGuitar& guitar,
               LoadedGuitar::RoundRobin& counters, StrumJitter& jitter, double sampleRate)
{
    const double spt = parts.secondsPerTick();
    const std::int64_t endTick = strum.tick + strum.duration;
    const std::int64_t start = parts.frameOf(strum.tick, sampleRate);
    const double t0 = static_cast<double>(strum.tick) * spt;
    // A copy, as `strum.notes` has to keep its order for the finger lookup.
    std::vector<GuitarNote> order = strum.notes;
    if (strum.direction == GuitarHit::Direction::up)
        std::reverse(order.begin(), order.end());
    const bool muted = strum.kind != Kind::tenue;
    // Seconds between neighbouring strings: 4 ms when muted, otherwise 8 ms at velocity 0 down to
    // 5 ms at 127, so harder strums are quicker.
    const double gap = muted ? 0.004 : 0.008 - 0.003 * strum.velocity / 127.0;
    const double spread = strum.spread * parts.sound.guitarSpread;
    // The size is raised to 1 before subtracting, since an unsigned 0 - 1 would wrap.
    const auto count = static_cast<double>(std::max<std::size_t>(order.size(), 1) - 1);
    // Starts a third of the strum's width ahead of the tick, so the strum straddles the beat: six
    // notes 5 ms apart at spread 1 begin about 8.3 ms early.
    double offset = std::clamp(gap, 0.003, 0.008) * count * spread / -3.0;
    const double release = strum.chop ? 0.008 : strum.dry ? 0.005 : 0.04;
    // Chop wins over dry when a strum is both.
    std::vector<float>& bus = buses.opened(strum.chop  ? buses.chopped
                                           : strum.dry ? buses.dry
                                                       : buses.ringing);
    for (const GuitarNote& note : order) {
        const auto& ticks = schedule.at(note.string);
        // The first strum strictly after this one on the same string. With a strum at tick 0
        // lasting 960 and the string played again at 480, the note ends at 480.
        const auto next = std::upper_bound(ticks.begin(), ticks.end(), strum.tick);
        const std::int64_t until = next == ticks.end() ? endTick : std::min(*next, endTick);
        double seconds = static_cast<double>(until) * spt - t0;
        // Dry notes last 50 ms at most, or 20 ms for the `morte` kind; a chop then shortens any
        // kind further.
        if (strum.dry)
            seconds = std::min(seconds, strum.kind == Kind::morte ? 0.02 : 0.05);
        if (strum.chop)
            seconds = std::min(seconds, *strum.chop);
        // The early start can lie before frame 0 for a strum at the very beginning; it is held at
        // 0.
        const std::int64_t at =
            std::max<std::int64_t>(start + static_cast<std::int64_t>(sampleRate * offset), 0);
        // However close the next strum is, 15 ms are asked for.
        const auto sample = guitar.render(note.string, note.fret, strum.kind, noteVelocity(strum, note),
                                          std::max(seconds, 0.015), sampleRate, release, counters);
        if (sample)
            Stem::addChannelAt(bus, *sample, at, 0.45f);
        // A chopped muted note also gets a quieter sustained layer on the same frame, at the
        // strum's velocity rather than the finger's. It takes a recording of its own from the
        // counters, which `passStrum` repeats.
        if (strum.chop && strum.kind == Kind::etouffee) {
            const auto layer = guitar.render(note.string, note.fret, Kind::tenue, strum.velocity, *strum.chop,
                                             sampleRate, 0.02, counters);
            if (layer)
                Stem::addChannelAt(buses.opened(buses.chopped), *layer, at, 0.22f);
        }
        // Draws one jitter value per note even when no sample came back, so the sequence depends
        // on the notes alone.
        offset += strumStep(muted, strum.velocity, jitter.next()) * spread;
    }
}

// What `playStrum` counts of a strum, played or not: each note's recording, the layer of a
// chopped muted note, and a jitter step for each note.
void passStrum(const GuitarStrum& strum, const LoadedGuitar& guitar, LoadedGuitar::RoundRobin& counters,
               StrumJitter& jitter)
{
    for (const GuitarNote& note : strum.notes) {
        guitar.pass(note.string, note.fret, strum.kind, noteVelocity(strum, note), counters);
        // Must stay the same condition as the layer in `playStrum`, or the counters of a slice
        // would drift from the song's.
        if (strum.chop && strum.kind == Kind::etouffee)
            guitar.pass(note.string, note.fret, Kind::tenue, strum.velocity, counters);
        (void)jitter.next();
    }
}

// Used for both the render and its peak taker, so the two cannot end up with different tones.
GuitarTone chosenTone(const ArrangedParts& parts)
{
    return GuitarTone::forSong(parts.style.id, parts.sound.guitarTone);
}

// Declared ahead because `renderOnce` and `renderDriveSwitches` call each other.
Stem renderOnce(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                double sampleRate, float wet, const RoomSource* room, std::int64_t block,
                const PeakTaker& peaks);

// Renders the part once with the drive as set and once with it toggled, then blends the toggled
// stem in over each switch range.
Stem renderDriveSwitches(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                         double sampleRate, float wet, const RoomSource* room, std::int64_t block,
                         const PeakTaker& peaks)
{
    ArrangedParts same = parts;
    // Without switches, both calls of `renderOnce` take its plain path; otherwise the two would
    // call each other without end.
    same.driveSwitches.clear();
    ArrangedParts toggled = same;
    toggled.guitarDrive = !parts.guitarDrive;
    Stem main = renderOnce(same, guitar, frames, sampleRate, wet, room, block, peaks);
    // The toggled render keeps its peaks under a name of its own, apart from those of the main
    // render.
    const Stem other =
        renderOnce(toggled, guitar, frames, sampleRate, wet, room, block, peaks.within("toggled"));
    // Half a crossfade, 240 frames at 48000 Hz, and at least 1 because the fade divides by it.
    const auto w = static_cast<std::int64_t>(std::max(std::floor(0.005 * sampleRate), 1.0));
    constexpr auto open = std::numeric_limits<std::int64_t>::max();
    for (const auto& [lower, upper] : parts.driveSwitches) {
        // An open bound is moved to `frames + w`. As an upper bound this keeps the toggled stem at
        // full level to the last frame; as a lower bound the range starts past the end and changes
        // nothing.
        const std::int64_t s = lower == open ? frames + w : parts.frameOf(lower, sampleRate);
        const std::int64_t e = upper == open ? frames + w : parts.frameOf(upper, sampleRate);
        const std::int64_t last = std::min({main.frames(), frames, other.frames(), e + w});
        for (std::int64_t i = std::max<std::int64_t>(0, s - w); i < last; ++i) {
            // Ramps over 2w frames centred on each edge. With w = 240 and s = 1000 the blend is 0
            // at frame 760, a half at 1000 and full at 1240. A range shorter than 2w never reaches
            // the full blend: 240 frames peak at 0.75.
            const double f = std::clamp(static_cast<double>(std::min(i - (s - w), (e + w) - i))
                                            / (2.0 * static_cast<double>(w)),
                                        0.0, 1.0);
            const auto k = static_cast<std::size_t>(i);
            main.left[k] = static_cast<float>(main.left[k] + (other.left[k] - main.left[k]) * f);
            main.right[k] = static_cast<float>(main.right[k] + (other.right[k] - main.right[k]) * f);
        }
    }
    return main;
}

Stem renderOnce(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                double sampleRate, float wet, const RoomSource* room, std::int64_t block,
                const PeakTaker& peaks)
{
    if (!parts.driveSwitches.empty())
        return renderDriveSwitches(parts, guitar, frames, sampleRate, wet, room, block, peaks);
    LoadedGuitar::RoundRobin counters;
    StrumJitter jitter;
    GuitarBuses buses{frames, {}, {}, {}};
    // Comes before any strum is played, so counters and jitter stand where the earlier strums
    // would have left them.
    for (const GuitarStrum& strum : parts.guitarPassed)
        passStrum(strum, guitar, counters, jitter);
    const auto schedule = stringSchedule(parts.guitar);
    for (const GuitarStrum& strum : parts.guitar) {
        // A strum without notes would otherwise open a bus for nothing.
        if (!strum.notes.empty())
            playStrum(buses, strum, parts, schedule, guitar, counters, jitter, sampleRate);
    }
    // The wah comes before the tone and leaves the chopped bus out.
    if (const float wah = parts.style.guitarWah; wah > 0) {
        for (std::vector<float>* bus : {&buses.ringing, &buses.dry}) {
            if (!bus->empty())
                *bus = GuitarWah::process(std::move(*bus), sampleRate, wah);
        }
    }
    // The tone's pass over one channel serves both channels of a mono bus; the rest of the
    // effects make the buses stereo block by block.
    const GuitarTone tone = chosenTone(parts);
    if (!(tone == GuitarTone::neutral())) {
        for (std::vector<float>* bus : {&buses.ringing, &buses.dry, &buses.chopped}) {
            if (!bus->empty())
                *bus = tone.processChannel(std::move(*bus), sampleRate, peaks.within(busName(buses, bus)));
        }
    }
    // A room amount set by the tone replaces the caller's `wet`.
    const float wetA = tone.room.value_or(wet);
    const bool driven = parts.guitarDrive || tone.heavyDrive;
    const auto bright = static_cast<float>(parts.sound.guitarBright);
    const auto shelf = std::fabs(bright) > 1e-6f ? std::optional(bright) : std::nullopt;
    // Dry and chopped buses get little room: with `wetA` at 22 the three are sent 22, 3 and 2. The
    // chopped bus is not driven, and it always has a shelf, at 0.8 above the song's brightness.
    const std::array sends{
        GuitarSend{&buses.ringing, wetA, driven, shelf, peaks.within("ringing")},
        GuitarSend{&buses.dry, std::min(3.0f, wetA), driven, shelf, peaks.within("dry")},
        GuitarSend{&buses.chopped, std::min(2.0f, wetA), false, bright + 0.8f, peaks.within("chopped")}};
    // Has to be the last use of the buses, as the mix takes their storage for the stem.
    return mixGuitarSends(sends,
                          {&tone, tone.heavyDrive, parts.sound.room, sampleRate,
                           static_cast<std::size_t>(parts.sliceFrame(sampleRate))},
                          frames, room, block);
}

} // namespace

Stem renderGuitar(const ArrangedParts& parts, const LoadedGuitar& guitar, std::int64_t frames,
                  double sampleRate, float wet, const RoomSource* room, std::int64_t block,
                  const GuitarPeaks* song, GuitarPeaks* measured)
{
    // One taker serves the whole render; each bus and the toggled pass narrow it by name.
    return renderOnce(parts, guitar, frames, sampleRate, wet, room, block,
                      PeakTaker(song, measured, chosenTone(parts), parts.style.guitarWah));
}

} // namespace qv::BackingRenderer
