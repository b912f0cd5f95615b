/*
 * Checks the passes that fit keys, guitar and brass to one another, using hand-built bars, chords
 * and strums at a division of 480. Some passes move or cut events in time around bar lines, others
 * change or drop pitches that rub against another part. Inputs are small enough to work out by
 * hand, and cases that must leave the music unchanged stand beside those that alter it. The last
 * test instead sends a composed guitar part through two of the timing passes in a row.
 */
#include "QuorvalenBacking/Arrangement/Interplay.h"
#include "QuorvalenBacking/Guitar/GuitarPartComposer.h"
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using Interplay::BrassSound;

/// 4/4 bars of 1920 ticks (division 480), one chord each.
std::vector<ArrangedBar> interplayBars(const std::vector<std::string>& chords)
{
    std::vector<ArrangedBar> bars;
    for (std::size_t i = 0; i < chords.size(); ++i) {
        ArrangedBar bar;
        bar.start = static_cast<std::int64_t>(i) * 1920;
        bar.meter = Meter::fourFour;
        // An empty string leaves the bar without a chord of its own.
        if (!chords[i].empty()) {
            bar.chords = {{0, chords[i]}};
        }
        bars.push_back(bar);
    }
    return bars;
}

ChordEvent keysChord(std::int64_t tick, std::int64_t duration, const std::string& symbol,
                     std::vector<int> midi = {60})
{
    ChordEvent event;
    event.tick = tick;
    event.duration = duration;
    event.symbol = symbol;
    event.velocity = 80;
    // Offsets and velocities run parallel to the notes, one entry per note. They are sized before
    // midi is moved from, since its size cannot be relied on afterwards.
    event.offsets.assign(midi.size(), 0);
    event.velocities.assign(midi.size(), 80);
    event.midi = std::move(midi);
    return event;
}

/// The notes, ascending, each on the next string up that reaches it.
GuitarStrum strumOf(std::int64_t tick, std::int64_t duration, const std::string& symbol,
                    const std::vector<int>& midi, std::uint8_t velocity = 100)
{
    GuitarStrum strum;
    strum.tick = tick;
    strum.duration = duration;
    strum.symbol = symbol;
    strum.velocity = velocity;
    // Starts one past the lowest string because the loop steps before it tests. That step also
    // puts each note on a new string, so a strum can hold at most six notes.
    int string = 7;
    for (const int note : midi) {
        do {
            // Moves on while the note would lie above fret 7. In standard tuning 48, 52 and 55
            // land on string 5 fret 3, string 4 fret 2 and string 3 open. String 1 takes whatever
            // is left, so 72 is played there on fret 8.
            --string;
        } while (string > 1 && note - GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)] > 7);
        strum.notes.push_back(
            {string, note - GuitarVoicer::openStrings[static_cast<std::size_t>(string - 1)]});
    }
    return strum;
}

// Turns strings and frets back into pitches, so expectations need not depend on the fingering
// strumOf chose.
std::vector<int> strumMidi(const GuitarStrum& strum)
{
    std::vector<int> midi;
    for (const GuitarNote& note : strum.notes) {
        midi.push_back(GuitarVoicer::midiOf(note));
    }
    return midi;
}

TEST(InterplayTest, KeysPushesLandWithTheBrass)
{
    const auto bars = interplayBars({"C", "F"});
    // The F comes 240 ticks ahead of the bar line at 1920, while the brass enters at 1930, near
    // enough to count as the downbeat.
    const std::vector<ChordEvent> push{keysChord(0, 1680, "C"), keysChord(1680, 600, "F")};
    auto landed = Interplay::keysOnBrassDownbeats(push, std::vector<BrassSound>{{1930, 400, 65}}, bars, 480);
    ASSERT_EQ(landed.size(), 2U);
    EXPECT_EQ(landed[1].tick, 1920);
    // The chord keeps its end and loses its early part: 1680 + 600 is 2280, which leaves 360 ticks
    // from 1920.
    EXPECT_EQ(landed[1].duration, 360);
    EXPECT_EQ(landed[1].midi, push[1].midi);
    // The brass pushes as well: everyone anticipates.
    EXPECT_EQ(Interplay::keysOnBrassDownbeats(push, std::vector<BrassSound>{{1700, 200, 65}, {1930, 400, 65}},
                                              bars, 480),
              push);
    EXPECT_EQ(Interplay::keysOnBrassDownbeats(push, std::vector<BrassSound>{}, bars, 480), push);
    // Two chords on the downbeat after landing: the longer stays.
    const std::vector<ChordEvent> doubled{keysChord(1680, 600, "F"), keysChord(1920, 480, "F", {65, 69})};
    landed = Interplay::keysOnBrassDownbeats(doubled, std::vector<BrassSound>{{1930, 400, 65}}, bars, 480);
    ASSERT_EQ(landed.size(), 1U);
    EXPECT_EQ(landed[0].midi, (std::vector<int>{65, 69}));
    // No chord change: the keys still land.
    landed =
        Interplay::keysOnBrassDownbeats({keysChord(1680, 600, "C")}, std::vector<BrassSound>{{1920, 100, 60}},
                                        interplayBars({"C", "C"}), 480);
    EXPECT_EQ(landed[0].tick, 1920);
}

TEST(InterplayTest, GuitarPushesLandOrGo)
{
    const std::vector<BrassSound> brass{{1930, 400, 65}};
    const std::vector<GuitarStrum> push{strumOf(960, 720, "C", {48, 52, 55}),
                                        strumOf(1680, 240, "F", {53, 57, 60})};
    auto moved = Interplay::guitarOnBrassDownbeats(push, brass, interplayBars({"C", "F"}), 480);
    ASSERT_EQ(moved.size(), 2U);
    EXPECT_EQ(moved[1].tick, 1920);
    // This push ends exactly on the bar line, so keeping its end, as the keys do, would leave
    // nothing. It moves with its full length instead.
    EXPECT_EQ(moved[1].duration, 240);
    auto withDownbeat = push;
    // The guitar already strikes five ticks after the bar line, so the push is dropped rather than
    // landed next to that stroke.
    withDownbeat.push_back(strumOf(1925, 480, "F", {53, 57, 60}));
    moved = Interplay::guitarOnBrassDownbeats(withDownbeat, brass, interplayBars({"C", "F"}), 480);
    ASSERT_EQ(moved.size(), 2U);
    EXPECT_EQ(moved[1].tick, 1925);
    // No chord change at the bar line: the guitar keeps its push.
    const std::vector<GuitarStrum> same{strumOf(1680, 240, "C", {48, 52, 55})};
    EXPECT_EQ(Interplay::guitarOnBrassDownbeats(same, brass, interplayBars({"C", "C"}), 480), same);
}

TEST(InterplayTest, AnticipationsCutTheChordLeftBehindAndComeOutSorted)
{
    // The keys reach the F at 1440, a beat before its bar. The C they leave still rings until
    // 1900, and the guitar's C until 1920, so both overlap the new chord.
    std::vector<ChordEvent> keys{keysChord(0, 1900, "C"), keysChord(1440, 480, "F")};
    std::vector<GuitarStrum> guitar{strumOf(960, 960, "C", {48, 52, 55}),
                                    strumOf(1920, 480, "F", {53, 57, 60}),
                                    strumOf(2400, 480, "F", {53, 57, 60})};
    // Keys and guitar are changed in place; the checks below read the same two vectors.
    Interplay::cutAtAnticipations(keys, guitar, interplayBars({"C", "F", "F"}), 480);
    EXPECT_EQ(keys[0].duration, 1440);
    // Three strums went in, and the fourth is a copy of the F placed at the keys' entry. It fills
    // the 480 ticks up to the bar line and is softer, 90 against 100.
    ASSERT_EQ(guitar.size(), 4U);
    EXPECT_EQ(guitar[0].duration, 480);
    EXPECT_EQ(guitar[1].tick, 1440) << "the copy is in tick order, not at the end";
    EXPECT_EQ(guitar[1].duration, 480);
    EXPECT_EQ(guitar[1].velocity, 90);
    EXPECT_EQ(guitar[1].symbol, "F");
    EXPECT_TRUE(std::is_sorted(guitar.begin(), guitar.end(),
                               [](const GuitarStrum& a, const GuitarStrum& b) { return a.tick < b.tick; }));
    // A guitar that anticipates itself gets no copy; a cut never leaves less than a tick.
    keys = {keysChord(1439, 10, "C"), keysChord(1440, 480, "F")};
    guitar = {strumOf(960, 960, "C", {48}), strumOf(1500, 300, "F", {53}), strumOf(1920, 480, "F", {53})};
    Interplay::cutAtAnticipations(keys, guitar, interplayBars({"C", "F"}), 480);
    EXPECT_EQ(keys[0].duration, 1);
    EXPECT_EQ(guitar.size(), 3U);
}

// A brass note with a field the pass does not need. liftBrassRoots is called with this type and
// with BrassSound, so it has to work on both and hand extra fields such as voice back untouched.
struct TrumpetNote {
    std::int64_t tick = 0;
    std::int64_t duration = 0;
    int midi = 0;
    std::string voice;
};

TEST(InterplayTest, BrassRootsOverMajorSevenths)
{
    const std::vector<ChordSegment> timeline{{0, 1920, ChordTones::make("Cmaj7")}};
    // The B at 59 is the major seventh that a brass C rubs against, and it sounds until 960.
    const std::vector<ChordEvent> keys{keysChord(0, 960, "Cmaj7", {59, 64, 67})};
    struct Case {
        std::vector<TrumpetNote> brass;
        std::vector<int> lifted;
    };
    // A root one (60) or thirteen (72) semitones above the B is lifted a whole tone to the ninth.
    // 84 is 25 above and 48 lies below it, so both stay, as does the note at 1000, after the keys
    // have ended.
    const std::vector<Case> cases{
        {{{0, 480, 72, "trumpet"}}, {74}},
        {{{0, 480, 72, "trumpet"}, {10, 480, 48, "trombone"}}, {72, 48}}, // a low unison hit
        {{{0, 480, 60, "trumpet"}}, {62}},
        {{{0, 480, 84, "trumpet"}}, {84}},
        {{{0, 480, 48, "trumpet"}}, {48}},
        {{{1000, 480, 72, "trumpet"}}, {72}}, // the keys have stopped
    };
    for (const Case& c : cases) {
        const auto lifted = Interplay::liftBrassRoots(c.brass, keys, {}, timeline);
        // The loop below indexes three lists together, so it must not run unless a note came out
        // for each one expected.
        ASSERT_EQ(lifted.size(), c.lifted.size());
        for (std::size_t i = 0; i < lifted.size(); ++i) {
            EXPECT_EQ(lifted[i].midi, c.lifted[i]) << c.brass[0].midi;
            EXPECT_EQ(lifted[i].voice, c.brass[i].voice);
        }
    }
    // The keys' B two octaves down, or a unison, is no clash; neither is a C over a dominant chord.
    EXPECT_EQ(Interplay::liftBrassRoots(std::vector<BrassSound>{{0, 480, 72}},
                                        {keysChord(0, 960, "Cmaj7", {47, 72})}, {}, timeline)[0]
                  .midi,
              72);
    const std::vector<ChordSegment> dominant{{0, 1920, ChordTones::make("C7")}};
    // The keys still hold their B here; it is the chord in the timeline that decides, and C7 has
    // no major seventh.
    EXPECT_EQ(Interplay::liftBrassRoots(std::vector<BrassSound>{{0, 480, 72}}, keys, {}, dominant)[0].midi,
              72);
    // The guitar's B rubs too.
    EXPECT_EQ(Interplay::liftBrassRoots(std::vector<BrassSound>{{0, 480, 72}}, {},
                                        {strumOf(0, 480, "Cmaj7", {59})}, timeline)[0]
                  .midi,
              74);
}

TEST(InterplayTest, CoreTonesAndClashes)
{
    EXPECT_EQ(Interplay::corePitchClasses(*ChordTones::make("Cmaj7")), (std::set<int>{0, 4, 7, 11}));
    // The altered tone is in and the plain fifth is out: 8 is the flat thirteenth, and 7 is
    // missing although Cmaj7 above has it.
    EXPECT_EQ(Interplay::corePitchClasses(*ChordTones::make("C7b13")), (std::set<int>{0, 4, 8, 10}));
    EXPECT_EQ(Interplay::corePitchClasses(*ChordTones::make("Dm")), (std::set<int>{2, 5, 9}));
    const auto c7b9 = ChordTones::make("C7b9");
    // 61 over 60 is a semitone and rubs unless the flag allows a flat ninth over the root of the
    // given chord. The flag does not excuse other semitones, such as 59 under 60.
    EXPECT_TRUE(Interplay::clashes(61, {60}, false, c7b9));
    EXPECT_FALSE(Interplay::clashes(61, {60}, true, c7b9));
    EXPECT_FALSE(Interplay::clashes(61, {48}, true, c7b9)) << "a flat ninth an octave up";
    EXPECT_TRUE(Interplay::clashes(59, {60}, true, c7b9))
        << "only the flat ninth above the root is passed over";
    // A unison, a whole tone and a distance of 25 semitones are no clash; the last is a semitone
    // plus two octaves.
    EXPECT_FALSE(Interplay::clashes(60, {60, 62, 85}, false, std::nullopt));
    // Notes up to 15 ticks apart count as one hit and 16 is too far. The lower note must also be
    // deep enough, as 48 is and 60 is not, and of the same pitch class, which rules out 55.
    EXPECT_TRUE(Interplay::isLowUnisonHit(0, {{0, 10, 72}, {15, 10, 48}}));
    EXPECT_FALSE(Interplay::isLowUnisonHit(0, {{0, 10, 72}, {16, 10, 48}}));
    EXPECT_FALSE(Interplay::isLowUnisonHit(0, {{0, 10, 72}, {5, 10, 60}}));
    EXPECT_FALSE(Interplay::isLowUnisonHit(0, {{0, 10, 72}, {5, 10, 55}}));
}

TEST(InterplayTest, KeysVoicingsMoveOffTheOtherPartsChordTones)
{
    struct Case {
        const char* name;
        ChordEvent keys;
        std::vector<GuitarStrum> guitar;
        std::vector<BrassSound> brass;
        std::vector<int> expected;
    };
    // In each row the guitar or brass holds a note close to one in the keys. The brass 66 rubs
    // against the G at 67: with four notes the G goes, with three it is kept, so the voicing is
    // not thinned below three. In the last row the strum ends at 960, just as the keys begin, and
    // so no longer counts.
    const std::vector<Case> cases{
        {"the B under the guitar's C moves up to the C",
         keysChord(0, 960, "Cmaj7", {60, 64, 67, 71}),
         {strumOf(0, 960, "Cmaj7", {72})},
         {},
         {60, 64, 67, 72}},
        {"a four-note voicing drops the note that finds no place",
         keysChord(0, 960, "C", {60, 64, 67, 72}),
         {},
         {{0, 960, 66}},
         {60, 64, 72}},
        {"a three-note voicing keeps it",
         keysChord(0, 960, "C", {60, 64, 67}),
         {},
         {{0, 960, 66}},
         {60, 64, 67}},
        {"the flat nine over a guitar root is meant",
         keysChord(0, 960, "C7b9", {52, 58, 61, 64}),
         {strumOf(0, 960, "C7b9", {60})},
         {},
         {52, 58, 61, 64}},
        {"a suspended fourth stays",
         keysChord(0, 960, "C", {60, 65, 67}),
         {strumOf(0, 960, "C", {64})},
         {},
         {60, 65, 67}},
        {"parts that have stopped do not count",
         keysChord(960, 960, "Cmaj7", {60, 64, 67, 71}),
         {strumOf(0, 960, "Cmaj7", {72})},
         {},
         {60, 64, 67, 71}},
    };
    for (const Case& c : cases) {
        const auto repaired = Interplay::repairKeysVoicings({c.keys}, c.brass, c.guitar, {}, {});
        ASSERT_EQ(repaired.size(), 1U);
        EXPECT_EQ(repaired[0].midi, c.expected) << c.name;
        // Offsets and velocities are matched to the notes by index, so dropping a note has to drop
        // its entry from both lists as well.
        EXPECT_EQ(repaired[0].offsets.size(), c.expected.size()) << c.name;
        EXPECT_EQ(repaired[0].velocities.size(), c.expected.size()) << c.name;
    }
    // The semitones inside this cluster are left alone: the pass answers to the other parts, not
    // to the voicing's own intervals.
    const std::vector<ChordEvent> alone{keysChord(0, 960, "Cmaj7", {59, 60, 61})};
    EXPECT_EQ(Interplay::repairKeysVoicings(alone, std::vector<BrassSound>{}, {}, {}, {}), alone);
}

TEST(InterplayTest, SuspendedFourthsAgainstTheGuitarsThird)
{
    // The C at 60 stands where the G chord would have its third, the B at 59.
    const std::vector<ChordEvent> keys{keysChord(10, 960, "G", {55, 60, 62})};
    const GuitarStrum full = strumOf(0, 960, "G", {43, 47, 50, 55, 59, 67});
    // The guitar strikes six notes on the downbeat, two of them B, so the keys give way and their
    // C falls to 59. The strum itself is untouched.
    auto [guitar, resolved] = Interplay::resolveSuspensions({full}, keys, {0, 1920}, 480, {});
    EXPECT_EQ(resolved[0].midi, (std::vector<int>{55, 59, 62}));
    EXPECT_EQ(guitar[0], full);
    // Without a full downbeat chord the guitar's B under the keys' C goes.
    GuitarStrum grip = strumOf(240, 480, "G", {55, 59, 62, 67});
    // The B is the second note of the grip, and the finger value at that same index, 0.95, leaves
    // with it.
    grip.fingers = std::vector<double>{0.9, 0.95, 1.0};
    // Assigns the new pair to the names bound above, so from here on they hold this call's result.
    std::tie(guitar, resolved) = Interplay::resolveSuspensions({grip}, keys, {0, 1920}, 480, {});
    EXPECT_EQ(resolved, keys);
    EXPECT_EQ(strumMidi(guitar[0]), (std::vector<int>{55, 62, 67}));
    EXPECT_EQ(guitar[0].fingers, (std::vector<double>{0.9, 1.0}));
    // The four-note grip gave up its B and kept three notes. This strum has three to begin with
    // and keeps its B, even though it rubs against the keys.
    const GuitarStrum small = strumOf(240, 480, "G", {59, 62, 67});
    std::tie(guitar, resolved) = Interplay::resolveSuspensions({small}, keys, {0, 1920}, 480, {});
    EXPECT_EQ(guitar[0], small);
    // The keys' chord is the one the timeline read for its symbol: a G read as a power chord
    // has no third to resolve to.
    ChordTones power = *ChordTones::make("G");
    power.third.reset();
    std::tie(guitar, resolved) =
        Interplay::resolveSuspensions({full}, keys, {0, 1920}, 480, {{0, 1920, power}});
    EXPECT_EQ(resolved, keys);
}

TEST(InterplayTest, TheComposedGuitarLeavesThePassInStableTickOrder)
{
    // A school with thumb notes writes them after each bar's strokes, out of tick order.
    GuitarPartRequest request;
    request.school = *GuitarSchools::school(std::string("rio"));
    request.bars = interplayBars({"Am7", "Am7", "Am7"});
    // Played bars and phrase ends are lists with one entry per bar, so their lengths have to
    // follow the three bars above.
    request.playedBars.resize(3);
    request.phraseEnds.assign(3, false);
    request.endTick = 3 * 1920;
    request.chordAt = [](std::int64_t) { return ChordTones::make("Am7"); };
    const std::vector<GuitarStrum> composed = composeGuitarPart(request);
    // The part has to come out of order here; if it were already sorted, the final comparison
    // would not show that the passes do any sorting.
    ASSERT_FALSE(std::is_sorted(composed.begin(), composed.end(),
                                [](const GuitarStrum& a, const GuitarStrum& b) { return a.tick < b.tick; }));
    // With neither brass nor keys there is nothing to land on or to cut at, so the order of the
    // strums is the one thing that may change.
    std::vector<ChordEvent> keys;
    std::vector<GuitarStrum> guitar =
        Interplay::guitarOnBrassDownbeats(composed, std::vector<BrassSound>{}, request.bars, 480);
    Interplay::cutAtAnticipations(keys, guitar, request.bars, 480);
    std::vector<GuitarStrum> expected = composed;
    // The stable sort matters: strums on the same tick must keep the order they were composed in,
    // and a plain sort would be free to swap them.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const GuitarStrum& a, const GuitarStrum& b) { return a.tick < b.tick; });
    EXPECT_EQ(guitar, expected);
}

} // namespace
} // namespace qv
