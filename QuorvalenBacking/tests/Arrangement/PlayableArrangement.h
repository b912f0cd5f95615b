#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <tuple>
#include <vector>

namespace qv::test {

// The checks every arrangement must pass, whatever the chart and style, shared by the fixture
// charts and the corpus songs.

inline bool sortedByTick(const auto& events)
{
    return std::is_sorted(events.begin(), events.end(),
                          [](const auto& a, const auto& b) { return a.tick < b.tick; });
}

inline bool isChordTone(const ChordTones& tones, int midi)
{
    const int pc = ((midi % 12) + 12) % 12;
    if (pc == tones.root || pc == tones.bass) {
        return true;
    }
    for (const auto interval : {tones.third, tones.fifth, tones.seventh, tones.soundingFifth()}) {
        if (interval && tones.pitchClass(*interval) == pc) {
            return true;
        }
    }
    return std::any_of(tones.tensions.begin(), tones.tensions.end(),
                       [&](int tension) { return tones.pitchClass(tension) == pc; });
}

/// The strum pushes the next bar's first chord within a pulse before its bar line.
inline bool anticipates(const BackingArrangement& a, const GuitarStrum& strum)
{
    for (const ArrangedBar& bar : a.bars) {
        if (bar.start > strum.tick) {
            return bar.start - strum.tick <= a.division && !bar.chords.empty()
                   && bar.chords.front().symbol == strum.symbol;
        }
    }
    return false;
}

/// The guitar part: sorted, on the neck, audible; chords voiced from their own tones; where a
/// section names a school, nothing rubs a semitone or a minor ninth above a bass note struck
/// with it.
inline void expectPlayableGuitar(const BackingArrangement& a, bool guardsBass)
{
    EXPECT_TRUE(sortedByTick(a.guitar));
    for (const GuitarStrum& strum : a.guitar) {
        EXPECT_GE(strum.tick, a.songStart);
        EXPECT_GT(strum.duration, 0);
        EXPECT_GE(strum.velocity, 1);
        EXPECT_LE(strum.velocity, 127);
        ASSERT_FALSE(strum.notes.empty()) << strum.tick;
        std::vector<int> strings;
        for (const GuitarNote& note : strum.notes) {
            EXPECT_GE(note.string, 1);
            EXPECT_LE(note.string, 6);
            EXPECT_GE(note.fret, 0);
            EXPECT_LE(note.fret, 17);
            strings.push_back(note.string);
        }
        std::sort(strings.begin(), strings.end());
        EXPECT_EQ(std::adjacent_find(strings.begin(), strings.end()), strings.end()) << "one note per string";
        const auto tones = ChordTones::make(strum.symbol);
        ASSERT_TRUE(tones) << strum.symbol;
        if (guardsBass) {
            // The guard runs before keys and guitar are fitted together; the pushes that fitting
            // adds into the next bar's chord come after it.
            std::size_t rubbing = 0;
            for (const GuitarNote& note : strum.notes) {
                rubbing += std::any_of(a.bass.begin(), a.bass.end(),
                                       [&](const NoteEvent& bass) {
                                           const auto above = GuitarVoicer::midiOf(note) - bass.midi;
                                           return std::abs(bass.tick - strum.tick) < a.division / 8
                                                  && (above == 1 || above == 13);
                                       })
                               ? 1
                               : 0;
            }
            EXPECT_TRUE(rubbing == 0 || rubbing == strum.notes.size() || anticipates(a, strum))
                << "strum at " << strum.tick;
        }
        if (strum.notes.size() < 3) {
            continue;
        }
        for (const GuitarNote& note : strum.notes) {
            const int midi = GuitarVoicer::midiOf(note);
            const bool suspended = tones->pitchClass(5) == midi % 12;
            EXPECT_TRUE(isChordTone(*tones, midi) || suspended) << strum.symbol << " strummed with " << midi;
        }
    }
}

/// No two notes of one player group start together on one pitch.
template <typename Note, typename Group>
inline void expectNoUnisonStarts(const std::vector<Note>& notes, Group group, const char* part)
{
    std::set<std::tuple<std::int64_t, int, int>> starts;
    for (const Note& note : notes) {
        const auto key = std::tuple(note.tick, static_cast<int>(group(note)), static_cast<int>(note.midi));
        EXPECT_TRUE(starts.insert(key).second) << part << " doubles " << note.midi << " at " << note.tick;
    }
}

/// Brass and strings stay in their players' ranges, sorted, inside the song.
inline void expectPlayableBrassAndStrings(const BackingArrangement& a)
{
    EXPECT_TRUE(sortedByTick(a.brass));
    EXPECT_TRUE(sortedByTick(a.strings));
    for (const BrassNote& note : a.brass) {
        const BrassRange range = brassPlayableRange(note.instrument);
        EXPECT_GE(note.midi, range.low) << note.tick;
        EXPECT_LE(note.midi, range.high) << note.tick;
        EXPECT_GE(note.tick, 0);
        EXPECT_LT(note.tick, a.endTick);
        EXPECT_GE(note.duration, 1);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
    expectNoUnisonStarts(
        a.brass, [](const BrassNote& note) { return note.instrument; }, "brass");
    for (const StringNote& note : a.strings) {
        EXPECT_GE(note.midi, 36) << note.tick;
        EXPECT_LE(note.midi, 91) << note.tick;
        EXPECT_GE(note.tick, a.songStart);
        EXPECT_LT(note.tick, a.endTick);
        EXPECT_GE(note.duration, 1);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
    expectNoUnisonStarts(
        a.strings, [](const StringNote& note) { return note.section; }, "strings");
}

/// What every arrangement holds to, whatever the chart and style.
inline void expectPlayable(const BackingArrangement& a, bool ending, bool guitarSchools = false)
{
    ASSERT_FALSE(a.bars.empty());
    EXPECT_EQ(a.bars.front().start, a.songStart);
    for (std::size_t i = 0; i < a.bars.size(); ++i) {
        const ArrangedBar& bar = a.bars[i];
        const std::int64_t end = i + 1 < a.bars.size() ? a.bars[i + 1].start : a.endTick;
        EXPECT_EQ(end - bar.start, bar.meter.pulses * bar.meter.ticksPerPulse(a.division)) << "bar " << i;
    }
    EXPECT_TRUE(sortedByTick(a.drums));
    EXPECT_TRUE(sortedByTick(a.comping));
    EXPECT_TRUE(sortedByTick(a.bass));
    EXPECT_TRUE(sortedByTick(a.percussion));
    const std::int64_t tail = ending ? 4 * a.division : 0;
    for (const DrumHit& hit : a.drums) {
        EXPECT_GE(hit.tick, 0);
        EXPECT_LT(hit.tick, a.endTick + std::max<std::int64_t>(tail, 1));
        EXPECT_GE(hit.velocity, 1);
        EXPECT_LE(hit.velocity, 127);
    }
    for (const ChordEvent& event : a.comping) {
        EXPECT_GE(event.tick, a.songStart);
        EXPECT_GT(event.duration, 0);
        EXPECT_EQ(event.offsets.size(), event.midi.size());
        EXPECT_EQ(event.velocities.size(), event.midi.size());
        const auto tones = ChordTones::make(event.symbol);
        ASSERT_TRUE(tones) << event.symbol;
        // A chord tone, or the fourth of a chord held suspended before it resolves; inside the
        // keys register, a top note doubled up to 86 at most, give or take the three semitones
        // a voice may move to stay clear of the guitar and bass.
        for (const int note : event.midi) {
            const bool suspended = tones->fifth == 7 && tones->pitchClass(5) == ((note % 12) + 12) % 12;
            EXPECT_TRUE(isChordTone(*tones, note) || suspended) << event.symbol << " voiced with " << note;
            EXPECT_GE(note, 50 - 3);
            EXPECT_LE(note, 86 + 3 + a.style.keysOctave);
        }
        for (const std::uint8_t velocity : event.velocities) {
            EXPECT_GE(velocity, 1);
            EXPECT_LE(velocity, 127);
        }
    }
    expectPlayableGuitar(a, guitarSchools);
    expectPlayableBrassAndStrings(a);
    for (const NoteEvent& note : a.bass) {
        EXPECT_GE(note.tick, a.songStart);
        EXPECT_GT(note.duration, 0);
        // The closing note of an ending may come a touch late from the bassist's hands.
        EXPECT_LE(note.tick, a.endTick + a.division / 16);
        EXPECT_GE(note.velocity, 1);
        EXPECT_LE(note.velocity, 127);
    }
}

} // namespace qv::test
