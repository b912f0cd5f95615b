/*
 * Reduces an arrangement to one hash for the whole and one for each bar. A single traversal hands
 * over each piece as a callback with its tick; the hash class runs that callback on the whole hash
 * and, when there is a tick, again on the hash of the bar it falls in. Both therefore see the same
 * fields in the same order. That order is part of the result: moving a field, adding one or
 * visiting the lists differently changes the values even when the music is the same.
 */
#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

/// A 64-bit FNV-1a hash of the fields it is fed.
class Fnv {
public:
    std::uint64_t value() const { return h_; }

    // Each number is widened to 64 bits and fed as eight bytes, lowest first, whatever its type or
    // the byte order of the machine: 258 feeds 2, 1 and six zeros. Negative values keep their sign
    // when widened, so -1 gives the same hash as int or as std::int64_t. The cast would cut the
    // fraction off a double, which has to go through addDouble.
    template <typename Number> void add(Number value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        for (int b = 0; b < 8; ++b) {
            h_ = (h_ ^ ((bits >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    }
    void add(const std::string& text)
    {
        // The length goes in first, so that "ab" followed by "c" differs from "a" followed by
        // "bc", whose characters run together alike.
        add(static_cast<std::int64_t>(text.size()));
        for (const char c : text) {
            h_ = (h_ ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
        }
    }
    template <typename List> void addAll(const List& values)
    {
        // The count marks where the list ends, so a value moved from one list to the next changes
        // the hash.
        add(static_cast<std::int64_t>(values.size()));
        for (const auto value : values) {
            add(value);
        }
    }
    // The exact bits are hashed, with no tolerance: the smallest rounding difference shows, and
    // 0.0 and -0.0 differ.
    void addDouble(double value) { add(std::bit_cast<std::uint64_t>(value)); }
    void addOptional(const std::optional<double>& value)
    {
        // The pattern for an absent value differs from that of 0.0, whose bits are all zero, so
        // "none" and "zero" stay apart.
        add(value ? std::bit_cast<std::uint64_t>(*value) : 0xFFFFULL);
    }

private:
    std::uint64_t h_ = 14695981039346656037ULL;
};

/// Hands every piece of an arrangement, in one fixed order, to `sink(tick, feed)`: `feed(Fnv&)`
/// adds the piece's fields, `tick` is where it sounds (none for what belongs to no bar: the
/// arrangement's own values, list sizes, unread symbols).
template <typename Sink> void eachArrangementPiece(const BackingArrangement& a, Sink&& sink)
{
    using Tick = std::optional<std::int64_t>;
    // The callbacks hold references to the piece at hand, so a sink must run them before it
    // returns and not store them. They only read the arrangement, so a sink may run one several
    // times.
    sink(Tick{}, [&](Fnv& h) {
        h.add(a.division);
        h.add(a.songStart);
        h.add(a.endTick);
        h.add(a.guitarDrive);
    });
    for (const ArrangedBar& bar : a.bars) {
        sink(bar.start, [&](Fnv& h) {
            h.add(bar.start);
            h.add(bar.meter.numerator);
            h.add(bar.meter.pulses);
            h.add(bar.source);
            h.add(bar.drumBar);
            h.add(bar.section.value_or("-"));
            for (const ChartChord& chord : bar.chords) {
                h.add(chord.beat);
                h.add(chord.symbol);
            }
        });
    }
    const auto hits = [&](const std::vector<DrumHit>& list) {
        // The count has no tick and reaches only the whole hash. A hit that is removed thus
        // changes the whole and its own bar, and leaves the other bars' hashes alone.
        sink(Tick{}, [&](Fnv& h) { h.add(static_cast<std::int64_t>(list.size())); });
        for (const DrumHit& hit : list) {
            sink(hit.tick, [&](Fnv& h) {
                h.add(hit.tick);
                h.add(hit.note);
                h.add(static_cast<int>(hit.voice));
                h.add(hit.velocity);
                h.add(hit.chokeTick.value_or(-1));
                h.addDouble(hit.chokeFade);
            });
        }
    };
    hits(a.drums);
    // An absent list feeds nothing, while an empty one still feeds its count of zero, so the two
    // can be told apart.
    if (a.referenceDrums) {
        hits(*a.referenceDrums);
    }
    for (const ChordEvent& event : a.comping) {
        sink(event.tick, [&](Fnv& h) {
            h.add(event.tick);
            h.add(event.duration);
            h.add(event.velocity);
            h.add(event.symbol);
            h.addAll(event.midi);
            h.addAll(event.offsets);
            h.addAll(event.velocities);
        });
    }
    for (const GuitarStrum& strum : a.guitar) {
        sink(strum.tick, [&](Fnv& h) {
            h.add(strum.tick);
            h.add(strum.duration);
            h.add(strum.velocity);
            h.add(static_cast<int>(strum.direction));
            h.add(static_cast<int>(strum.kind));
            h.add(strum.symbol);
            h.add(strum.dry);
            h.addDouble(strum.chop.value_or(-1.0));
            h.addDouble(strum.spread);
            // The count separates the string and fret pairs from the finger values that follow
            // them.
            h.add(static_cast<std::int64_t>(strum.notes.size()));
            for (const GuitarNote& note : strum.notes) {
                h.add(note.string);
                h.add(note.fret);
            }
            for (const double finger : strum.fingers.value_or(std::vector<double>{})) {
                h.addDouble(finger);
            }
        });
    }
    const auto note = [&](const NoteEvent& each) {
        sink(each.tick, [&](Fnv& h) {
            h.add(each.tick);
            h.add(each.duration);
            h.add(each.midi);
            h.add(each.velocity);
        });
    };
    std::for_each(a.bass.begin(), a.bass.end(), note);
    std::for_each(a.countInNotes.begin(), a.countInNotes.end(), note);
    for (const PercussionNote& each : a.percussion) {
        sink(each.tick, [&](Fnv& h) {
            h.add(each.tick);
            h.add(static_cast<int>(each.instrument));
            h.add(each.stroke);
            h.add(each.velocity);
            h.addDouble(each.level);
        });
    }
    for (const BrassNote& each : a.brass) {
        sink(each.tick, [&](Fnv& h) {
            h.add(each.tick);
            h.add(each.duration);
            h.add(each.midi);
            h.add(each.velocity);
            h.add(static_cast<int>(each.instrument));
            // The flags go in as separate numbers, 0 or 1, so their order in this list matters as
            // much as that of the fields.
            for (const bool flag :
                 {each.sustained, each.swell, each.shake, each.rip, each.vibrato, each.fp, each.lead}) {
                h.add(flag);
            }
            h.addOptional(each.fall);
            h.addOptional(each.scoop);
            h.addOptional(each.doit);
            // An enumerator may have the value 0, so a missing mute is fed as -1.
            h.add(each.mute ? static_cast<int>(*each.mute) : -1);
            h.add(each.tubaBelow.value_or(-1));
        });
    }
    for (const StringNote& each : a.strings) {
        sink(each.tick, [&](Fnv& h) {
            h.add(each.tick);
            h.add(each.duration);
            h.add(each.midi);
            h.add(each.velocity);
            h.add(static_cast<int>(each.section));
            h.add(each.pizzicato);
        });
    }
    for (const auto& level : a.sectionLevels) {
        sink(level.start, [&](Fnv& h) {
            h.add(level.start);
            h.add(level.end);
            h.add(static_cast<int>(level.group));
            h.addDouble(level.db);
        });
    }
    for (const auto& ranges : {a.driveSwitches, a.fastLeslie}) {
        // Nothing names the list being fed, so the counts tell the two apart: one range in the
        // first list feeds 1, the range, 0, and the same range in the second feeds 0, 1, the
        // range.
        sink(Tick{}, [&](Fnv& h) { h.add(static_cast<std::int64_t>(ranges.size())); });
        for (const auto& [from, to] : ranges) {
            // A range counts for the bar it starts in, even when it reaches over later ones; a
            // changed end shows up in that first bar.
            sink(from, [&](Fnv& h) {
                h.add(from);
                h.add(to);
            });
        }
    }
    for (const std::string& symbol : a.unreadSymbols) {
        sink(Tick{}, [&](Fnv& h) { h.add(symbol); });
    }
}

/// The bar a tick falls in: before the first bar, the first; after the last, the last.
inline std::size_t barAt(const BackingArrangement& a, std::int64_t tick)
{
    // The binary search needs bars in ascending order of start. With starts at 0, 100 and 200,
    // tick 100 finds the bar at 200 as the first one after it and gives index 1, so a tick on a
    // bar line belongs to the bar that begins there.
    const auto after = std::upper_bound(a.bars.begin(), a.bars.end(), tick,
                                        [](std::int64_t t, const ArrangedBar& bar) { return t < bar.start; });
    return after == a.bars.begin() ? 0 : static_cast<std::size_t>(after - a.bars.begin() - 1);
}

/// A hash of every field of every bar, event and range of an arrangement, and one of each bar's
/// own bar fields, events and ranges, so that a change can be found bar by bar.
class ArrangementHash {
public:
    // There is one hash for each bar before the traversal starts, so an index from barAt fits
    // `bars_`.
    explicit ArrangementHash(const BackingArrangement& a) : bars_(a.bars.size())
    {
        eachArrangementPiece(a, [&](std::optional<std::int64_t> tick, const auto& feed) {
            feed(whole_);
            // barAt gives 0 for an arrangement without bars too, where there is no element to
            // feed, hence the check.
            if (tick && !bars_.empty()) {
                feed(bars_[barAt(a, *tick)]);
            }
        });
    }

    std::uint64_t value() const { return whole_.value(); }

    /// Each bar's hash folded to 32 bits, in hexadecimal, separated by spaces.
    std::string barsText() const
    {
        std::ostringstream text;
        text << std::hex;
        for (std::size_t i = 0; i < bars_.size(); ++i) {
            const std::uint64_t v = bars_[i].value();
            // Folding combines the upper half with the lower by exclusive or, so both still count:
            // 0x0000000100000003 gives 1 ^ 3 and prints "2". Leading zeros are not written, so the
            // entries vary in width.
            text << (i == 0 ? "" : " ") << ((v ^ (v >> 32)) & 0xFFFFFFFFULL);
        }
        return text.str();
    }

    /// "name, hash, bars, drum hits, keys chords, bass notes, percussion notes, guitar strums,
    /// brass notes, string notes".
    static std::string line(const std::string& name, const BackingArrangement& a)
    {
        std::ostringstream text;
        // The fields are separated by tabs. Only the hash is hexadecimal; without the switch back
        // to std::dec, 16 bars would print as "10".
        text << name << '\t' << std::hex << ArrangementHash(a).value() << std::dec << '\t' << a.bars.size()
             << '\t' << a.drums.size() << '\t' << a.comping.size() << '\t' << a.bass.size() << '\t'
             << a.percussion.size() << '\t' << a.guitar.size() << '\t' << a.brass.size() << '\t'
             << a.strings.size();
        return text.str();
    }

private:
    Fnv whole_;
    std::vector<Fnv> bars_;
};

} // namespace qv::test
