#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <bit>
#include <cstdint>
#include <sstream>
#include <string>

namespace qv::test {

/// A 64-bit FNV-1a hash of every field of every bar, event and range of an arrangement.
class ArrangementHash {
public:
    explicit ArrangementHash(const BackingArrangement& a)
    {
        add(a.division);
        add(a.songStart);
        add(a.endTick);
        add(a.guitarDrive);
        for (const ArrangedBar& bar : a.bars) {
            add(bar.start);
            add(bar.meter.numerator);
            add(bar.meter.pulses);
            add(bar.source);
            add(bar.drumBar);
            add(bar.section.value_or("-"));
            for (const ChartChord& chord : bar.chords) {
                add(chord.beat);
                add(chord.symbol);
            }
        }
        addHits(a.drums);
        if (a.referenceDrums) {
            addHits(*a.referenceDrums);
        }
        for (const ChordEvent& event : a.comping) {
            add(event.tick);
            add(event.duration);
            add(event.velocity);
            add(event.symbol);
            addAll(event.midi);
            addAll(event.offsets);
            addAll(event.velocities);
        }
        for (const GuitarStrum& strum : a.guitar) {
            add(strum.tick);
            add(strum.duration);
            add(strum.velocity);
            add(static_cast<int>(strum.direction));
            add(static_cast<int>(strum.kind));
            add(strum.symbol);
            add(strum.dry);
            add(std::bit_cast<std::uint64_t>(strum.chop.value_or(-1.0)));
            add(std::bit_cast<std::uint64_t>(strum.spread));
            add(static_cast<std::int64_t>(strum.notes.size()));
            for (const GuitarNote& note : strum.notes) {
                add(note.string);
                add(note.fret);
            }
            for (const double finger : strum.fingers.value_or(std::vector<double>{})) {
                add(std::bit_cast<std::uint64_t>(finger));
            }
        }
        for (const NoteEvent& note : a.bass) {
            addNote(note);
        }
        for (const NoteEvent& note : a.countInNotes) {
            addNote(note);
        }
        for (const PercussionNote& note : a.percussion) {
            add(note.tick);
            add(static_cast<int>(note.instrument));
            add(note.stroke);
            add(note.velocity);
            add(std::bit_cast<std::uint64_t>(note.level));
        }
        for (const BrassNote& note : a.brass) {
            addBrass(note);
        }
        for (const StringNote& note : a.strings) {
            add(note.tick);
            add(note.duration);
            add(note.midi);
            add(note.velocity);
            add(static_cast<int>(note.section));
            add(note.pizzicato);
        }
        for (const auto& level : a.sectionLevels) {
            add(level.start);
            add(level.end);
            add(static_cast<int>(level.group));
            add(std::bit_cast<std::uint64_t>(level.db));
        }
        for (const auto& ranges : {a.driveSwitches, a.fastLeslie}) {
            add(static_cast<std::int64_t>(ranges.size()));
            for (const auto& [from, to] : ranges) {
                add(from);
                add(to);
            }
        }
        for (const std::string& symbol : a.unreadSymbols) {
            add(symbol);
        }
    }

    std::uint64_t value() const { return h_; }

    /// "name, hash, bars, drum hits, keys chords, bass notes, percussion notes, guitar strums,
    /// brass notes, string notes".
    static std::string line(const std::string& name, const BackingArrangement& a)
    {
        std::ostringstream text;
        text << name << '\t' << std::hex << ArrangementHash(a).value() << std::dec << '\t' << a.bars.size()
             << '\t' << a.drums.size() << '\t' << a.comping.size() << '\t' << a.bass.size() << '\t'
             << a.percussion.size() << '\t' << a.guitar.size() << '\t' << a.brass.size() << '\t'
             << a.strings.size();
        return text.str();
    }

private:
    template <typename Number> void add(Number value)
    {
        const auto bits = static_cast<std::uint64_t>(value);
        for (int b = 0; b < 8; ++b) {
            h_ = (h_ ^ ((bits >> (8 * b)) & 0xFF)) * 1099511628211ULL;
        }
    }
    void add(const std::string& text)
    {
        add(static_cast<std::int64_t>(text.size()));
        for (const char c : text) {
            h_ = (h_ ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
        }
    }
    template <typename List> void addAll(const List& values)
    {
        add(static_cast<std::int64_t>(values.size()));
        for (const auto value : values) {
            add(value);
        }
    }
    void addHits(const std::vector<DrumHit>& hits)
    {
        add(static_cast<std::int64_t>(hits.size()));
        for (const DrumHit& hit : hits) {
            add(hit.tick);
            add(hit.note);
            add(static_cast<int>(hit.voice));
            add(hit.velocity);
            add(hit.chokeTick.value_or(-1));
            add(std::bit_cast<std::uint64_t>(hit.chokeFade));
        }
    }
    void addOptional(const std::optional<double>& value)
    {
        add(value ? std::bit_cast<std::uint64_t>(*value) : 0xFFFFULL);
    }
    void addBrass(const BrassNote& note)
    {
        add(note.tick);
        add(note.duration);
        add(note.midi);
        add(note.velocity);
        add(static_cast<int>(note.instrument));
        for (const bool flag : {note.sustained, note.swell, note.shake, note.rip, note.vibrato, note.fp, note.lead}) {
            add(flag);
        }
        addOptional(note.fall);
        addOptional(note.scoop);
        addOptional(note.doit);
        add(note.mute ? static_cast<int>(*note.mute) : -1);
        add(note.tubaBelow.value_or(-1));
    }
    void addNote(const NoteEvent& note)
    {
        add(note.tick);
        add(note.duration);
        add(note.midi);
        add(note.velocity);
    }

    std::uint64_t h_ = 14695981039346656037ULL;
};

} // namespace qv::test
