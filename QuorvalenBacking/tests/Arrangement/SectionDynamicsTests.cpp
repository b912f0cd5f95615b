/*
 * Checks how a section's energy and its keys and drums settings reshape parts that are already
 * written: velocities scale, silent keys vanish, soft parts thin out and sustain, and a full
 * section may open on a crash. SectionedSong lays out bars and their played state side by side,
 * and its context hands both to the accompaniment step. That step edits the given keys, guitar and
 * bass vectors in place, whereas the drum step returns a new list, so tests that need the earlier
 * accompaniment copy it first.
 */
#include "QuorvalenBacking/Arrangement/SectionDynamics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace qv {
namespace {

// At 480 ticks per quarter a 4/4 bar lasts 1920 ticks and a 3/4 bar 1440; the limits tested below,
// 60 and 30 ticks, are an eighth and a sixteenth of this.
constexpr std::int64_t dynamicsDivision = 480;

/// One bar's section state.
struct SectionedBar {
    // The defaults describe a plain bar inside a section, so each test names just the settings it
    // is about.
    SectionEnergy energy = SectionEnergy::normal;
    std::optional<SectionPart> keys{};
    std::optional<SectionPart> drums{};
    bool enters = false;
    bool stop = false;
    Meter meter = Meter::fourFour;
};

/// Bars laid end to end with their played state, and the tick after the last.
struct SectionedSong {
    std::vector<ArrangedBar> bars;
    std::vector<PlayedBar> played;
    std::int64_t endTick = 0;

    // Both vectors grow by one entry per setting, so index i means the same bar in each. The
    // running endTick is the start of the bar being added and, after the loop, the end of the
    // song.
    explicit SectionedSong(const std::vector<SectionedBar>& settings)
    {
        for (const SectionedBar& setting : settings) {
            bars.push_back({endTick, setting.meter, {}, 0});
            PlayedBar bar;
            bar.meter = setting.meter;
            bar.energy = setting.energy;
            bar.entersSection = setting.enters;
            if (setting.stop) {
                bar.hit = BarHit::stop;
            }
            // The settings of both instruments are stored through the bar's drums member, told
            // apart by the instrument argument.
            bar.drums.setPart(setting.keys, SectionInstrument::keys);
            bar.drums.setPart(setting.drums, SectionInstrument::drums);
            played.push_back(bar);
            endTick += setting.meter.pulses * setting.meter.ticksPerPulse(dynamicsDivision);
        }
    }

    // The two flags select the branches under test: whether the keys play chords, and whether the
    // bass was generated or is a written line.
    SectionDynamics::Context context(bool keysPlayChords = true, bool generatedBass = true) const
    {
        return {bars, played, dynamicsDivision, endTick, false, keysPlayChords, generatedBass};
    }
};

GuitarStrum softStrum(std::uint8_t velocity)
{
    GuitarStrum played;
    played.velocity = velocity;
    return played;
}

// Each chord lasts one beat, and its per-note offsets and velocities stay empty unless a test
// fills them in.
ChordEvent sectionChord(std::int64_t tick, std::string symbol, std::vector<int> midi = {48, 52, 55},
                        std::uint8_t velocity = 100)
{
    return {tick, dynamicsDivision, std::move(midi), velocity, std::move(symbol), {}, {}};
}

TEST(SectionDynamicsTest, NormalSectionsOnlyLoseTheKeysOfSilentSectionsWithinAnEighthOfABeat)
{
    const SectionedSong song({{}, {.keys = SectionPart::tacet}});
    const std::int64_t second = song.bars[1].start;
    // With the silent bar starting at 1920, the chord at 1859 is 61 ticks early and still belongs
    // to the first bar. The one at 1890 is within the 60-tick lead and goes with the silent bar,
    // as does the one at 2400.
    std::vector<ChordEvent> keys{sectionChord(0, "C"), sectionChord(second - dynamicsDivision / 8 - 1, "C"),
                                 sectionChord(second - dynamicsDivision / 16, "C"),
                                 sectionChord(second + dynamicsDivision, "C")};
    std::vector<GuitarStrum> guitar{softStrum(90)};
    std::vector<NoteEvent> bass{{0, 480, 36, 100}, {second, 480, 36, 100}};
    const auto bassBefore = bass;
    SectionDynamics::applyToAccompaniment({keys, guitar, bass}, song.context());
    ASSERT_EQ(keys.size(), 2U);
    EXPECT_EQ(keys[1].tick, second - dynamicsDivision / 8 - 1);
    EXPECT_EQ(keys[0].velocity, 100);
    EXPECT_EQ(guitar.front().velocity, 90);
    // Silencing the keys leaves the bass of the same bar untouched, its second note included.
    EXPECT_EQ(bass, bassBefore);

    const std::vector<DrumHit> drums{DrumHit::struck(0, 36, DrumVoice::kick, 100)};
    EXPECT_EQ(SectionDynamics::applyToDrums(drums, song.bars, song.played), drums) << "no crash, no scaling";
}

TEST(SectionDynamicsTest, VelocitiesScaleByInstrumentAndStayInRange)
{
    struct Case {
        SectionEnergy energy;
        std::uint8_t velocity;
        // The velocities expected after scaling, one for each part.
        std::uint8_t keys, guitar, bass, drums;
    };
    // Soft turns 100 into 82 for keys and guitar, 85 for bass and 80 for drums; full adds a tenth.
    // At full, 120 would reach 132 and is held at 127. Starting from 61 the bass gives 51.85 and
    // the drums 48.8, expected as 52 and 49, so values are rounded, not cut off. A velocity of 1
    // stays at 1 and never falls to 0.
    for (const Case c :
         {Case{SectionEnergy::soft, 100, 82, 82, 85, 80}, Case{SectionEnergy::full, 100, 110, 110, 110, 110},
          Case{SectionEnergy::full, 120, 127, 127, 127, 127}, Case{SectionEnergy::soft, 1, 1, 1, 1, 1},
          Case{SectionEnergy::soft, 61, 50, 50, 52, 49}}) {
        SCOPED_TRACE(testing::Message() << "velocity " << int(c.velocity));
        const SectionedSong song({{.energy = c.energy}});
        std::vector<ChordEvent> keys{sectionChord(0, "C", {48, 52}, c.velocity)};
        // A chord carries a velocity for each note besides its overall one, and both must be
        // scaled alike.
        keys[0].velocities = {c.velocity, c.velocity};
        std::vector<GuitarStrum> guitar{softStrum(c.velocity)};
        std::vector<NoteEvent> bass{{0, 480, 36, c.velocity}};
        SectionDynamics::applyToAccompaniment({keys, guitar, bass}, song.context());
        EXPECT_EQ(keys[0].velocity, c.keys);
        EXPECT_EQ(keys[0].velocities, (std::vector<std::uint8_t>{c.keys, c.keys}));
        EXPECT_EQ(guitar[0].velocity, c.guitar);
        EXPECT_EQ(bass[0].velocity, c.bass);
        auto hit = DrumHit::struck(0, 38, DrumVoice::snare, c.velocity);
        // The choke set here must be gone from the returned hit, at soft and full energy alike.
        hit.chokeTick = 200;
        const auto drums = SectionDynamics::applyToDrums({hit}, song.bars, song.played);
        EXPECT_EQ(drums[0].velocity, c.drums);
        EXPECT_FALSE(drums[0].chokeTick);
    }
}

TEST(SectionDynamicsTest, SoftKeysThatDoNotPlayChordsHoldTheFirstOfARepeatedChord)
{
    const SectionedSong song({{.energy = SectionEnergy::soft}, {}});
    const std::int64_t bar = song.bars[1].start;
    // The soft bar holds C at 0, 480 and 960, a single C note at 490, and F at 1440. The repeats
    // at 480 and 960 fold into the first chord, which then lasts 1440 ticks. The lone note stays
    // an event of its own and does not break the hold, and F lasts the remaining 480 ticks to the
    // bar line.
    std::vector<ChordEvent> keys{sectionChord(0, "C"), sectionChord(dynamicsDivision, "C"),
                                 sectionChord(dynamicsDivision + 10, "C", {60}),
                                 sectionChord(2 * dynamicsDivision, "C"),
                                 sectionChord(3 * dynamicsDivision, "F")};
    std::vector<GuitarStrum> guitar;
    std::vector<NoteEvent> bass;
    SectionDynamics::applyToAccompaniment({keys, guitar, bass}, song.context(false));
    ASSERT_EQ(keys.size(), 3U);
    EXPECT_EQ(keys[0].duration, 3 * dynamicsDivision) << "held until the chord changes";
    EXPECT_EQ(keys[1].midi, (std::vector<int>{60}));
    EXPECT_EQ(keys[1].velocity, 82);
    EXPECT_EQ(keys[2].duration, bar - 3 * dynamicsDivision) << "held to the bar's end";

    // Playing chords, every event stays, only quieter.
    std::vector<ChordEvent> played{sectionChord(0, "C"), sectionChord(dynamicsDivision, "C")};
    SectionDynamics::applyToAccompaniment({played, guitar, bass}, song.context(true));
    ASSERT_EQ(played.size(), 2U);
    EXPECT_EQ(played[1].duration, dynamicsDivision);
    EXPECT_EQ(played[1].velocity, 82);
}

TEST(SectionDynamicsTest, AWrittenBassLineThinsToStrongBeatsAndSustainsInSoftBars)
{
    // Two soft bars of different meters show that the strong beats depend on the meter.
    const SectionedSong song(
        {{.energy = SectionEnergy::soft}, {.energy = SectionEnergy::soft, .meter = Meter::threeFour}});
    const std::int64_t waltz = song.bars[1].start;
    std::vector<NoteEvent> line;
    // Every beat gets a note half a beat long, so both the thinning and the lengthening can be
    // seen.
    for (int beat = 0; beat < 4; ++beat) {
        line.push_back({beat * dynamicsDivision, dynamicsDivision / 2, 36, 100});
    }
    for (int beat = 0; beat < 3; ++beat) {
        line.push_back({waltz + beat * dynamicsDivision, dynamicsDivision / 2, 38, 100});
    }
    std::vector<ChordEvent> keys;
    std::vector<GuitarStrum> guitar;

    std::vector<NoteEvent> written = line;
    SectionDynamics::applyToAccompaniment({keys, guitar, written}, song.context(true, false));
    ASSERT_EQ(written.size(), 3U);
    // The 4/4 bar keeps beats 1 and 3, the 3/4 bar its first beat alone. Each kept note reaches
    // the next kept one or the bar line: 0 to 960, 960 to 1920, 1920 to 3360.
    EXPECT_EQ(written[0], (NoteEvent{0, 2 * dynamicsDivision, 36, 85}));
    EXPECT_EQ(written[1], (NoteEvent{2 * dynamicsDivision, waltz - 2 * dynamicsDivision, 36, 85}));
    EXPECT_EQ(written[2], (NoteEvent{waltz, song.endTick - waltz, 38, 85}));

    std::vector<NoteEvent> generated = line;
    SectionDynamics::applyToAccompaniment({keys, guitar, generated}, song.context(true, true));
    // A generated bass keeps all seven notes and their lengths; soft energy just lowers them from
    // 100 to 85.
    ASSERT_EQ(generated.size(), line.size());
    EXPECT_TRUE(std::all_of(generated.begin(), generated.end(), [](const NoteEvent& note) {
        return note.velocity == 85 && note.duration == dynamicsDivision / 2;
    }));
}

TEST(SectionDynamicsTest, AFullSectionOpensOnACrashUnlessOneIsNearOrItStops)
{
    struct Case {
        const char* name;
        SectionedBar entry;
        // Ticks from the start of the second bar to a crash already in the part; empty when there
        // is none.
        std::optional<std::int64_t> crashAt;
        bool added;
    };
    // A crash counts as near when it falls less than 30 ticks, a sixteenth of a beat, after the
    // start, hence the pair at 29 and 30. The drums' own setting outranks the section's energy:
    // full drums bring the crash at normal energy, and soft drums prevent it at full energy.
    for (const Case& c :
         {Case{"full energy", {.energy = SectionEnergy::full, .enters = true}, std::nullopt, true},
          Case{"crash 29 ticks in", {.energy = SectionEnergy::full, .enters = true}, 29, false},
          Case{"crash 30 ticks in", {.energy = SectionEnergy::full, .enters = true}, 30, true},
          Case{
              "stop bar", {.energy = SectionEnergy::full, .enters = true, .stop = true}, std::nullopt, false},
          Case{"drums full", {.drums = SectionPart::full, .enters = true}, std::nullopt, true},
          Case{"drums soft",
               {.energy = SectionEnergy::full, .drums = SectionPart::soft, .enters = true},
               std::nullopt,
               false},
          Case{"inside a section", {.energy = SectionEnergy::full}, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        // A plain bar comes first so that the entry under test lies inside the song and not at
        // tick 0.
        const SectionedSong song({{}, c.entry});
        const std::int64_t start = song.bars[1].start;
        std::vector<DrumHit> hits{DrumHit::struck(0, 36, DrumVoice::kick, 100)};
        if (c.crashAt) {
            hits.push_back(DrumHit::struck(start + *c.crashAt, 49, DrumVoice::crash, 90));
        }
        const auto shaped = SectionDynamics::applyToDrums(hits, song.bars, song.played);
        // The filter asks for the exact bar start and a velocity of 100, so the crash the test
        // placed itself, later and at 90, is not mistaken for an added one.
        const auto added = std::count_if(shaped.begin(), shaped.end(), [&](const DrumHit& hit) {
            return hit.voice == DrumVoice::crash && hit.tick == start && hit.velocity == 100;
        });
        EXPECT_EQ(added, c.added ? 1 : 0);
    }
}

} // namespace
} // namespace qv
