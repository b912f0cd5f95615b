/*
 * Checks how brass notes move away from pitches a semitone or a minor ninth off in the keys,
 * guitar or bass. The helpers build notes, one keys chord and a chord lookup, and
 * resolveBrassClashes returns the notes with new pitches, which are compared in order. The last
 * test covers nextStartsByVoice, which finds when each voice plays again.
 */
#include "QuorvalenBacking/Brass/BrassClashes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = BrassNote::Instrument;

BrassNote brass(int midi, I instrument = I::trumpet, std::int64_t tick = 0, std::int64_t duration = 240)
{
    BrassNote note;
    note.tick = tick;
    note.duration = duration;
    note.midi = midi;
    note.instrument = instrument;
    return note;
}

// Lasts from tick 0 to 960, so it sounds under brass notes starting at 0 as well as at 480.
ChordEvent keysOn(std::vector<int> midi)
{
    ChordEvent event;
    event.tick = 0;
    event.duration = 960;
    event.midi = std::move(midi);
    return event;
}

BrassChordLookup always(const char* symbol)
{
    // The symbol is parsed once and the result captured, so the lookup gives the same chord at
    // every tick.
    return [chord = ChordTones::make(symbol)](std::int64_t) { return chord; };
}

std::vector<int> pitches(const std::vector<BrassNote>& notes)
{
    std::vector<int> midi;
    for (const BrassNote& note : notes) {
        midi.push_back(note.midi);
    }
    return midi;
}

TEST(BrassClashesTest, ClashingNotesMove)
{
    // One set of brass notes against one keys chord, with the pitches expected afterwards in the
    // same order.
    struct Case {
        const char* name;
        std::vector<BrassNote> notes;
        std::vector<int> keys;
        const char* chord;
        std::vector<int> expected;
    };
    for (const Case& c : {
             // 65 goes to the chord tone 64 whether the keys hold 64 or 52, thirteen semitones
             // below. A tuba stays put, and so do notes that belong to the chord, such as the F of
             // Bdim7. An octave double moves along, 53 to 52. When 62 and 66 are equally near to
             // 64, the upper one is taken. In the boxed-in cases a note of 240 ticks keeps its
             // clash, while one of 960 may go as far as 72.
             Case{"semitone", {brass(65)}, {64}, "C", {64}},
             Case{"minor ninth", {brass(65)}, {52}, "C", {64}},
             Case{"no clash", {brass(67)}, {64}, "C", {67}},
             Case{"tuba", {brass(41, I::tuba)}, {40}, "C", {41}},
             Case{"diminished",
                  {brass(65), brass(62), brass(59, I::trombone), brass(56, I::trombone)},
                  {64},
                  "Bdim7",
                  {65, 62, 59, 56}},
             Case{"doubling", {brass(65), brass(53, I::trombone)}, {64}, "C", {64, 52}},
             Case{"short and boxed in", {brass(65)}, {61, 63, 64, 68}, "C", {65}},
             Case{"long and boxed in", {brass(65, I::trumpet, 0, 960)}, {61, 63, 64, 68}, "C", {72}},
             Case{"tie goes up", {brass(64)}, {77}, "D", {66}},
             Case{"between voices", {brass(67), brass(64), brass(60)}, {65}, "C", {67, 65, 60}},
             Case{"up when free", {brass(65, I::trumpet, 480)}, {63, 64}, "C", {67}},
             // 67 would leave the trumpet before it more than an octave behind.
             Case{"keeps the leap to the chord before",
                  {brass(54, I::trumpet, 0), brass(65, I::trumpet, 480)},
                  {63, 64},
                  "C",
                  {54, 65}},
         }) {
        const std::vector<ChordEvent> keys{keysOn(c.keys)};
        EXPECT_EQ(pitches(resolveBrassClashes(c.notes, keys, {}, {}, 480, always(c.chord))), c.expected)
            << c.name;
    }
    const std::vector<BrassNote> alone{brass(65)};
    // With no other part playing, the notes come back unchanged.
    EXPECT_EQ(resolveBrassClashes(alone, {}, {}, {}, 480, always("C")), alone);
}

TEST(BrassClashesTest, LaterChordsGiveWayWhenNothingFitsThemAll)
{
    // A long trumpet 65 rubs the keys' 64; a chord the keys play later in the note closes every
    // chord tone within reach, so the move is chosen against what sounds at its start alone.
    ChordEvent later = keysOn({61, 63, 66, 70, 73});
    // Starts inside the trumpet's 960 ticks. Its 61, 63, 66 and 73 each lie a semitone from a tone
    // of C: 60, 64, 67 and 72.
    later.tick = 200;
    later.duration = 400;
    const std::vector<ChordEvent> keys{keysOn({64}), later};
    EXPECT_EQ(pitches(resolveBrassClashes({brass(65, I::trumpet, 0, 960)}, keys, {}, {}, 480, always("C"))),
              std::vector<int>{64});
}

TEST(BrassClashesTest, BassAndGuitarCountToo)
{
    NoteEvent low;
    low.duration = 960;
    // Thirteen semitones below the trumpet's 65, so the bass triggers the minor ninth rule.
    low.midi = 52;
    EXPECT_EQ(
        pitches(resolveBrassClashes({brass(65)}, {}, {}, std::vector<NoteEvent>{low}, 480, always("C"))),
        std::vector<int>{64});
    GuitarStrum strum;
    strum.duration = 960;
    strum.notes = {{2, 5}}; // B string, fifth fret: 64
    EXPECT_EQ(
        pitches(resolveBrassClashes({brass(65)}, {}, std::vector<GuitarStrum>{strum}, {}, 480, always("C"))),
        std::vector<int>{64});
}

TEST(BrassClashesTest, VoiceContinuation)
{
    // Starts of one instrument within the tolerance form a chord, and its notes are ranked from
    // the top. Trombones at 0, 5 and 10 are one chord of three voices.
    const std::vector<BrassNote> notes{
        brass(72, I::trumpet, 0),     brass(67, I::trumpet, 0),     brass(74, I::trumpet, 480),
        brass(69, I::trumpet, 490),   brass(48, I::trombone, 0),    brass(43, I::trombone, 5),
        brass(40, I::trombone, 10),   brass(50, I::trombone, 960),  brass(45, I::trombone, 960),
        brass(52, I::trombone, 1920), brass(47, I::trombone, 1920), brass(41, I::trombone, 1925)};
    // The chord at 960 has only two trombones, so the third voice (index 6) skips it and continues
    // at 1925. Notes 2, 3, 9, 10 and 11 have no successor and get no entry, so callers must expect
    // missing keys.
    const std::map<std::size_t, std::int64_t> expected{{0, 480},  {1, 490},  {4, 960}, {5, 960},
                                                       {6, 1925}, {7, 1920}, {8, 1920}};
    EXPECT_EQ(nextStartsByVoice(notes, 15), expected);
}

} // namespace
} // namespace qv
