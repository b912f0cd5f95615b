/*
 * Arranges short text charts in several styles and checks when, how high, how loud and how long
 * the keys, bass and guitar play, then which keys school each bar resolves to. Most tests go
 * through the arranged fixture, so they see the finished parts after all arranging steps. The
 * stop, arpeggio and school checks also call the helpers directly, where exact ticks and notes can
 * be given. Bars are addressed by their index in the unfolded chart, counted from 0, and onset
 * checks on performed parts leave room for a few ticks of movement.
 */
#include "Arrangement/ArrangerContext.h"
#include "Arrangement/SchoolChoice.h"
#include "Arrangement/StopWindows.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Guitar/SambaPatterns.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {
namespace {

using test::arranged;
using test::chartOf;

BackingArrangement::Options playing(KeysPlay play)
{
    BackingArrangement::Options options;
    options.keysPlay = play;
    return options;
}

TEST(KeysPhaseTest, BrokenChordsAtAFastTempoPlayOneNotePerPulse)
{
    // Four bars of four pulses give the 16 events expected below. The style and the tempo of 160
    // are part of the case, since the test's claim is about broken chords at a fast tempo.
    const auto a = arranged(chartOf("| Cmaj7 | Am7 | Dm7 | G7 |"), "rock", playing(KeysPlay::arpeggio), 160);
    ASSERT_EQ(a.comping.size(), 16U);
    for (std::size_t i = 0; i < a.comping.size(); ++i) {
        EXPECT_EQ(a.comping[i].midi.size(), 1U);
        EXPECT_EQ(a.comping[i].tick, static_cast<std::int64_t>(i) * a.division) << i;
    }
    // The chord's first step plays its bass note, the lowest of the broken chord.
    EXPECT_EQ(a.comping[0].midi, (std::vector<int>{48}));
}

TEST(KeysPhaseTest, TheSequencedPatternWalksRootOctaveFifthAndSeventh)
{
    // One 4/4 bar split into sixteenths gives 16 events, so the eight-step pattern below is heard
    // exactly twice.
    const auto a = arranged(chartOf("| Am7 |"), "funk", playing(KeysPlay::sequence));
    ASSERT_EQ(a.comping.size(), 16U);
    const int root = 45;
    // With the root on A at 45 the steps are 45, 57, 52, 57, 45, 57, 55, 57: the upper octave
    // falls on each odd step, and the seventh (+10) takes the place the fifth (+7) had in the
    // first half.
    const std::vector<int> expected{root, root + 12, root + 7,  root + 12,
                                    root, root + 12, root + 10, root + 12};
    for (std::size_t k = 0; k < 16; ++k) {
        const ChordEvent& event = a.comping[k];
        EXPECT_EQ(event.tick, static_cast<std::int64_t>(k) * a.division / 4);
        EXPECT_EQ(event.midi, (std::vector<int>{expected[k % 8]})) << k;
        // The first sixteenth of each beat, k = 0, 4, 8 and 12, is accented at 104.
        EXPECT_EQ(event.velocity, k % 4 == 0 ? 104 : 86) << k;
        // Integer arithmetic runs from left to right: with a division of 480 this is 120 * 3 / 4 =
        // 90 ticks, so each note stops a quarter of its step before the next one.
        EXPECT_EQ(event.duration, a.division / 4 * 3 / 4);
    }
}

TEST(KeysPhaseTest, TheStylesKeysOctaveRaisesTheCompedChords)
{
    const ChordChart chart = chartOf("| C | F | G | C |");
    const auto reggae = arranged(chart, "reggae");
    ASSERT_FALSE(reggae.comping.empty());
    for (const ChordEvent& event : reggae.comping) {
        // Checking the lowest note covers the whole chord. 50 is the floor of the keys register,
        // and the style's octave lifts it to 62.
        EXPECT_GE(*std::min_element(event.midi.begin(), event.midi.end()), 50 + 12) << event.tick;
    }
}

TEST(KeysPhaseTest, SectionsLeavingTheKeysOutAreSilent)
{
    // Each section holds two bars, so B covers bars 2 and 3. The silent range runs from the start
    // of bar 2 up to, but not including, the start of bar 4.
    const auto a = arranged(chartOf("| [A] C | F | [B:keys=off] G | C | [C] F | G |"), "rock");
    const std::int64_t from = a.bars[2].start;
    const std::int64_t to = a.bars[4].start;
    EXPECT_TRUE(std::none_of(a.comping.begin(), a.comping.end(),
                             [&](const ChordEvent& e) { return e.tick >= from && e.tick < to; }));
    // Without this check an arrangement with no keys at all would pass; the keys must come back in
    // section C.
    EXPECT_TRUE(
        std::any_of(a.comping.begin(), a.comping.end(), [&](const ChordEvent& e) { return e.tick >= to; }));
}

TEST(KeysPhaseTest, StopsCutTheBandAndHitTheChord)
{
    const auto a = arranged(chartOf("| C | F | G Stop | C |"), "rock");
    const ArrangedBar& stop = a.bars[2];
    const std::int64_t pulse = a.division;
    for (const auto* events : {&a.comping}) {
        for (const ChordEvent& event : *events) {
            // The stop chord may sound in the first half pulse of its bar; after that no chord may
            // start until the next bar.
            EXPECT_FALSE(event.tick >= stop.start + pulse / 2 && event.tick < a.bars[3].start) << event.tick;
            // Chords begun before the stop must be over by its bar line, so nothing rings into the
            // cut.
            if (event.tick < stop.start) {
                EXPECT_LE(event.tick + event.duration, stop.start);
            }
        }
    }
    // The search opens an eighth of a pulse before the bar line because a performed note can land
    // slightly ahead of it.
    const auto onStop = std::find_if(a.bass.begin(), a.bass.end(), [&](const NoteEvent& n) {
        return n.tick >= stop.start - pulse / 8 && n.tick < stop.start + pulse / 2;
    });
    // This has to be an ASSERT: the lines below dereference the iterator, which must not be the
    // end.
    ASSERT_NE(onStop, a.bass.end());
    // Pitch class 7 is G, the root of the stop bar's chord, in whatever octave the bass chose.
    EXPECT_EQ(onStop->midi % 12, 7);
    EXPECT_LE(onStop->duration, 3 * pulse);
    EXPECT_TRUE(std::none_of(a.bass.begin(), a.bass.end(), [&](const NoteEvent& n) {
        return n.tick >= stop.start + pulse / 2 && n.tick < a.bars[3].start;
    }));
}

TEST(KeysPhaseTest, StopWindowsCutHeldNotesAtTheBarLine)
{
    // The window spans the bar from 1920 to 3840 with a pulse of 480. The results show two limits
    // inside it: notes starting from 2160, half a pulse in, are dropped, and notes that stay end
    // by 2280, three quarters of a pulse in.
    const std::vector<StopWindow> windows{{1, 1920, 3840, 480}};
    std::vector<NoteEvent> notes{{0, 4000, 40, 90},   {1920, 960, 40, 90}, {2100, 100, 40, 90},
                                 {2160, 100, 40, 90}, {3840, 100, 40, 90}, {1919, 1, 40, 90}};
    applyStops(notes, windows);
    // The note from 0 is cut from 4000 to 1920 ticks, ending on the bar line; the one at 1920
    // shrinks from 960 to 360; the one at 2100 ends at 2200 and keeps its length. The note at 3840
    // lies past the window, and the one at 1919 ends just as it opens. The survivors keep their
    // input order.
    EXPECT_EQ(notes, (std::vector<NoteEvent>{{0, 1920, 40, 90},
                                             {1920, 360, 40, 90},
                                             {2100, 100, 40, 90},
                                             {3840, 100, 40, 90},
                                             {1919, 1, 40, 90}}));
}

TEST(KeysPhaseTest, ArpeggioNotesStandOnTheBass)
{
    const struct {
        const char* symbol;
        std::vector<int> notes;
    } cases[] = {
        {"C/E", {48 + 7, 52, 60, 64, 67, 72}},
        {"G", {43, 50, 55, 59, 62, 67}},
        {"Cm7", {48, 55, 60, 63, 67, 70}},
    };
    for (const auto& c : cases) {
        auto expected = c.notes;
        // The C/E case lists its G, 48 + 7 = 55, ahead of the bass E at 52, so the expected notes
        // are sorted before the comparison.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(arpeggioNotes(*ChordTones::make(c.symbol)), expected) << c.symbol;
    }
}

// The onsets of a bar's events in beats from its start, to the sixteenth (the performer moves
// them by a few ticks).
template <typename Event>
std::set<double> onsetsIn(const std::vector<Event>& events, const BackingArrangement& a, std::size_t bar)
{
    const std::int64_t start = a.bars[bar].start;
    const std::int64_t end = bar + 1 < a.bars.size() ? a.bars[bar + 1].start : a.endTick;
    std::set<double> beats;
    for (const Event& event : events) {
        // The window is shifted an eighth of a beat early at both ends, so a note played just
        // ahead of a bar line counts for the bar it leads into. At a division of 480 an onset 10
        // ticks early gives -0.08 sixteenths, which rounds to beat 0. Events on the same sixteenth
        // merge in the set.
        if (event.tick >= start - a.division / 8 && event.tick < end - a.division / 8)
            beats.insert(std::round(4.0 * static_cast<double>(event.tick - start) / a.division) / 4);
    }
    return beats;
}

// A samba in 4/4 comps its own rhythms on the keys, a different one from bar to bar, and the
// guitar plays one half of a two-bar grid in every bar.
TEST(KeysPhaseTest, SambaBarsPlayTheSambaRhythmsAndGrids)
{
    const auto a =
        arranged(chartOf("| C | Am7 | Dm7 | G7 | Em7 | A7 | Dm7 | G7 |"), "samba", test::standardOptions());
    std::vector<std::set<double>> rhythms;
    for (const auto& rhythm : SambaPatterns::comping()) {
        std::set<double> beats;
        for (const CompHit& hit : rhythm)
            beats.insert(hit.beat);
        rhythms.push_back(beats);
    }
    std::vector<std::set<double>> halves;
    // Each grid numbers the sixteenths of two bars, so positions from 16 on belong to the second
    // bar. Position 18 becomes (18 % 16) * 0.25 = beat 0.5 of the second half.
    for (const auto& grid : SambaPatterns::guitarGrids()) {
        std::set<double> first;
        std::set<double> second;
        for (const int position : grid)
            (position < 16 ? first : second).insert((position % 16) * 0.25);
        halves.push_back(first);
        halves.push_back(second);
    }
    std::optional<std::set<double>> previous;
    int comped = 0;
    for (std::size_t bar = 0; bar < a.bars.size(); ++bar) {
        // Bars before the song's start are left out of the comparison.
        if (a.bars[bar].start < a.songStart)
            continue;
        const auto keys = onsetsIn(a.comping, a, bar);
        if (!keys.empty()) {
            EXPECT_NE(std::find(rhythms.begin(), rhythms.end(), keys), rhythms.end()) << "keys, bar " << bar;
            // An empty optional differs from any set, so the first bar, and a bar after one with
            // silent keys, passes here. Two comped bars in a row must differ.
            EXPECT_NE(previous, keys) << "bar " << bar;
            ++comped;
        }
        previous = keys.empty() ? std::nullopt : std::optional(keys);
        const auto guitar = onsetsIn(a.guitar, a, bar);
        EXPECT_NE(std::find(halves.begin(), halves.end(), guitar), halves.end()) << "guitar, bar " << bar;
    }
    // Bars without keys skip the rhythm checks, so at least six of the eight must have been comped
    // for the test to mean anything.
    EXPECT_GE(comped, 6);
}

TEST(SchoolChoiceTest, SectionsNameSchoolsAndAutoCancelsThem)
{
    // Taking the first school listed for soul keeps the test independent of any particular name;
    // the list must not be empty.
    const std::string id = *KeysSchools::ids(StyleKind::soul).begin();
    const auto chart =
        chartOf("| [A:keys.school=" + id + "] C | [B:keys.school=auto] F | [C:keys.school=nowhere] G |");
    const auto played = unfold(chart).bars;
    const auto soul = *BackingStyle::named("soul");
    EXPECT_EQ(schoolID(played, 0, SectionInstrument::keys, std::nullopt), id);
    // "auto" yields no school even though the song offers "other", while a bar index past the end,
    // 9 here, falls back to the song's choice.
    EXPECT_FALSE(schoolID(played, 1, SectionInstrument::keys, "other"));
    EXPECT_EQ(schoolID(played, 9, SectionInstrument::keys, "other"), "other");
    const std::optional<std::string> none;
    EXPECT_TRUE(keysSchool(played, 0, soul, KeysPlay::chords, none));
    // The same named school applies to chords but not to the sequenced pattern, and an unknown
    // name such as "nowhere" resolves to no school.
    EXPECT_FALSE(keysSchool(played, 0, soul, KeysPlay::sequence, none));
    EXPECT_FALSE(keysSchool(played, 2, soul, KeysPlay::chords, none));
    EXPECT_EQ(explicitKeysSchools(played, soul, KeysPlay::chords, none), (std::vector<std::string>{id}));
    EXPECT_TRUE(explicitKeysSchools(played, soul, KeysPlay::sequence, none).empty());
    const auto arpeggio = KeysSchools::school(id)->arpeggioVariant();
    // For broken chords the section gets the school's arpeggio variant, not the school as it plays
    // chords.
    EXPECT_EQ(keysSchool(played, 0, soul, KeysPlay::arpeggio, none), arpeggio);

    // The song's school plays wherever no section names one, "auto" still cancelling it; a
    // school that does not suit the style is never used.
    const auto plain = unfold(chartOf("| [A] C | [B:keys.school=auto] F | [C] G |")).bars;
    // Bars 0 and 2 both use the song's school, yet the list names it once.
    EXPECT_EQ(explicitKeysSchools(plain, soul, KeysPlay::chords, id), (std::vector<std::string>{id}));
    EXPECT_TRUE(keysSchool(plain, 0, soul, KeysPlay::chords, id));
    EXPECT_FALSE(keysSchool(plain, 1, soul, KeysPlay::chords, id));
    EXPECT_TRUE(keysSchool(plain, 2, soul, KeysPlay::chords, id));
    const auto metal = *BackingStyle::named("metal");
    EXPECT_TRUE(explicitKeysSchools(plain, metal, KeysPlay::chords, id).empty());
}

} // namespace
} // namespace qv
