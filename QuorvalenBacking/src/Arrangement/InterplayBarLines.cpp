/*
 * Adjusts keys and guitar around each bar line so that they agree with the brass and with early
 * chord changes. `BarLine` takes the downbeat, the beat unit and the chord symbols from two
 * neighbouring bars, and its tick windows decide which events a pass touches. The two brass passes
 * take their list by value and return it, moving pushed chords onto downbeats where the brass
 * lands without a push. `cutAtAnticipations` edits both lists in place, ending old chords where
 * the next one enters early. The loops stop one bar short because the last bar has no bar after
 * it.
 */
#include "QuorvalenBacking/Arrangement/Interplay.h"

#include "QuorvalenBacking/Core/EventOrder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::Interplay {

namespace {

/// The bar line between bar i and bar i + 1, and the windows around it.
struct BarLine {
    /// The downbeat.
    std::int64_t e = 0;
    /// The beat unit of the bar before it.
    std::int64_t f = 1;
    // Stays empty when the next bar has no chords; `isNext` and `changesChord` are then false for
    // this line.
    std::optional<std::string> nextSymbol{};
    std::optional<std::string> lastSymbol{};

    // Needs i + 1 < bars.size(). The divisor is held to at least 1 against division by zero; a
    // division of 480 with a pulse divisor of 2 gives a beat unit of 240.
    BarLine(const std::vector<ArrangedBar>& bars, std::size_t i, std::int64_t division)
        : e(bars[i + 1].start), f(division / std::max<std::int64_t>(1, bars[i].meter.pulseDivisor))
    {
        if (!bars[i + 1].chords.empty()) {
            nextSymbol = bars[i + 1].chords.front().symbol;
        }
        if (!bars[i].chords.empty()) {
            lastSymbol = bars[i].chords.back().symbol;
        }
    }

    // Both ends count: with f = 480, from e − 60 to e + 60.
    bool onDownbeat(std::int64_t t) const { return std::abs(t - e) <= f / 8; }
    // With f = 480, from e − 360 up to but not including e − 60, where the downbeat window begins,
    // so no tick is in both.
    bool inPushWindow(std::int64_t t) const { return e - f + f / 4 <= t && t < e - f / 8; }
    // Opens before the push window and closes nearer the downbeat: with f = 480, from e − 540 up
    // to but not including e − 30.
    bool inLateWindow(std::int64_t t) const { return e - f - f / 8 <= t && t < e - f / 16; }
    /// The next bar has chords and the chord changes at this bar line.
    bool changesChord() const { return nextSymbol && (!lastSymbol || *lastSymbol != *nextSymbol); }
    bool isNext(const std::string& symbol) const { return nextSymbol && symbol == *nextSymbol; }
};

/// The brass lands on the downbeat without a push of its own.
bool brassLandsAlone(const BarLine& line, const std::vector<BrassSound>& brass)
{
    const bool lands =
        std::any_of(brass.begin(), brass.end(), [&](const BrassSound& n) { return line.onDownbeat(n.tick); });
    const bool pushes = std::any_of(brass.begin(), brass.end(),
                                    [&](const BrassSound& n) { return line.inPushWindow(n.tick); });
    return lands && !pushes;
}

/// The event sounds across tick `a`.
template <typename Event> bool spans(const Event& event, std::int64_t a)
{
    // Strict at both ends: an event that starts or stops exactly at `a` does not span it and is
    // never shortened.
    return event.tick < a && a < event.tick + event.duration;
}

// Ends a spanning event at `a` and tells whether it did; the start tick stays.
template <typename Event> bool cutAcross(Event& event, std::int64_t a)
{
    if (spans(event, a)) {
        event.duration = std::max<std::int64_t>(1, a - event.tick);
        return true;
    }
    return false;
}

} // namespace

std::vector<ChordEvent> keysOnBrassDownbeats(std::vector<ChordEvent> keys,
                                             const std::vector<BrassSound>& brass,
                                             const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    if (brass.empty()) {
        return keys;
    }
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        const BarLine line(bars, i, division);
        if (!brassLandsAlone(line, brass) || !line.nextSymbol) {
            continue;
        }
        for (ChordEvent& event : keys) {
            if (line.inPushWindow(event.tick) && line.isNext(event.symbol)) {
                // The chord keeps its end while its start moves, so the duration must be worked
                // out before the tick changes: a push at e − 240 lasting 720 becomes 480 at e. One
                // that ended before the downbeat is left with a single tick.
                event.duration = std::max<std::int64_t>(1, event.duration - (line.e - event.tick));
                event.tick = line.e;
            }
        }
        // A moved push can meet the same chord already on the downbeat. Only the longest is kept,
        // the first in the list on a tie.
        std::optional<std::size_t> longest;
        std::vector<std::size_t> doubles;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (line.onDownbeat(keys[k].tick) && line.isNext(keys[k].symbol)) {
                doubles.push_back(k);
                if (!longest || keys[k].duration > keys[*longest].duration) {
                    longest = k;
                }
            }
        }
        if (doubles.size() >= 2) {
            std::vector<ChordEvent> kept;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (k == *longest || std::find(doubles.begin(), doubles.end(), k) == doubles.end()) {
                    kept.push_back(std::move(keys[k]));
                }
            }
            keys = std::move(kept);
        }
    }
    sortByTick(keys);
    return keys;
}

std::vector<GuitarStrum> guitarOnBrassDownbeats(std::vector<GuitarStrum> strums,
                                                const std::vector<BrassSound>& brass,
                                                const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    if (brass.empty()) {
        return strums;
    }
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        const BarLine line(bars, i, division);
        // Stricter than for the keys: where the chord stays the same over the bar line, the strums
        // are left alone.
        if (!brassLandsAlone(line, brass) || !line.changesChord()) {
            continue;
        }
        const auto isPush = [&](const GuitarStrum& s) {
            return line.inPushWindow(s.tick) && line.isNext(s.symbol);
        };
        if (std::none_of(strums.begin(), strums.end(), isPush)) {
            continue;
        }
        // Any strum on the downbeat, whatever its chord, makes the pushes superfluous and they are
        // dropped. Otherwise they move there with their duration unchanged.
        if (std::any_of(strums.begin(), strums.end(),
                        [&](const GuitarStrum& s) { return line.onDownbeat(s.tick); })) {
            strums.erase(std::remove_if(strums.begin(), strums.end(), isPush), strums.end());
        } else {
            for (GuitarStrum& strum : strums) {
                if (isPush(strum)) {
                    strum.tick = line.e;
                }
            }
        }
    }
    sortByTick(strums);
    return strums;
}

void cutAtAnticipations(std::vector<ChordEvent>& keys, std::vector<GuitarStrum>& strums,
                        const std::vector<ArrangedBar>& bars, std::int64_t division)
{
    for (std::size_t i = 0; i + 1 < bars.size(); ++i) {
        const BarLine line(bars, i, division);
        if (!line.changesChord()) {
            continue;
        }
        // The earliest entry of the next chord in the late window, from keys or guitar; both parts
        // are cut at this one tick.
        std::optional<std::int64_t> a;
        const auto anticipates = [&](std::int64_t tick, const std::string& symbol) {
            if (line.inLateWindow(tick) && line.isNext(symbol) && (!a || tick < *a)) {
                a = tick;
            }
        };
        for (const ChordEvent& event : keys) {
            anticipates(event.tick, event.symbol);
        }
        for (const GuitarStrum& strum : strums) {
            anticipates(strum.tick, strum.symbol);
        }
        if (!a) {
            continue;
        }
        // Every bar line meets every event: the ticks are weighed before the symbols.
        for (ChordEvent& event : keys) {
            // Events already playing the next chord ring on; only other chords are cut.
            if (spans(event, *a) && !line.isNext(event.symbol)) {
                cutAcross(event, *a);
            }
        }
        bool guitarCut = false;
        for (GuitarStrum& strum : strums) {
            if (spans(strum, *a) && !line.isNext(strum.symbol) && cutAcross(strum, *a)) {
                strum.velocity = std::clamp<std::uint8_t>(strum.velocity, 1, 127);
                guitarCut = true;
            }
        }
        // With f = 480 this is e − 30, the end of the late window. A strum of the next chord from
        // `a` up to here means the guitar anticipates by itself.
        const std::int64_t late = line.e - line.f / 16;
        const bool anticipatesAlready = std::any_of(strums.begin(), strums.end(), [&](const GuitarStrum& s) {
            return s.tick >= *a && s.tick < late && line.isNext(s.symbol);
        });
        // A copy is made only to fill the gap that a cut left in the guitar.
        if (!guitarCut || anticipatesAlready) {
            continue;
        }
        // The first strum of the next chord from `late` onward; the list may be out of order here,
        // so ticks are compared.
        std::optional<std::size_t> landing;
        for (std::size_t k = 0; k < strums.size(); ++k) {
            if (strums[k].tick >= late && (!landing || strums[k].tick < strums[*landing].tick)
                && line.isNext(strums[k].symbol)) {
                landing = k;
            }
        }
        if (landing) {
            GuitarStrum copy = strums[*landing];
            // The copy lasts until the strum it was taken from, so the duration is read before the
            // tick is overwritten: from a = e − 240 to a landing at e it is 240.
            copy.duration = std::max<std::int64_t>(1, copy.tick - *a);
            copy.tick = *a;
            // Slightly softer than the landing strum: 100 becomes 90, and the result never falls
            // below 1.
            copy.velocity = static_cast<std::uint8_t>(
                std::clamp<std::int64_t>(static_cast<std::int64_t>(std::round(0.9 * copy.velocity)), 1, 127));
            strums.push_back(std::move(copy));
        }
    }
    // Copies made for the anticipations were appended; every event list leaves the pass in
    // tick order.
    sortByTick(keys);
    sortByTick(strums);
}

} // namespace qv::Interplay
