/*
 * Pins down how a string part is made from a chart, from the choice of bars down to single notes.
 * Most tests build a small chart, set the played bars' energy or string instructions, run compose
 * and compare the notes with exact ticks, velocities and pitches. The last three call voiceStrings
 * and pickStringNote directly, which shows whether a wrong pitch comes from the voicing or from
 * the composing around it. Ticks are written out as numbers for 480 per beat, so a 4/4 bar is 1920
 * long and an eighth is 240.
 */
#include "QuorvalenBacking/Strings/StringsSection.h"

#include "Strings/StringsChart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv {
namespace {

using Section = StringNote::Section;
using test::BackingChart;

// A symbol that cannot be read marks the test as failed but still returns default tones, so the
// caller runs on without reading an empty optional.
ChordTones chordOf(const char* symbol)
{
    const std::optional<ChordTones> chord = ChordTones::make(symbol);
    EXPECT_TRUE(chord.has_value()) << symbol;
    return chord.value_or(ChordTones{});
}

BackingChart oneChordPerBar(const std::vector<std::string>& chords)
{
    BackingChart chart;
    for (const std::string& chord : chords) {
        chart.addBar({{0, chord}});
    }
    return chart;
}

std::vector<StringNote> compose(const BackingChart& chart, bool on, StringPlay play = StringPlay::pads)
{
    return composeStringsPart(chart.bars, chart.segments, BackingChart::division, chart.endTick, chart.played,
                              on, play);
}

// Selects by onset in a half-open span: a note held over from an earlier bar is not counted, and
// one starting exactly at `to` belongs to the next bar.
std::vector<StringNote> notesFrom(const std::vector<StringNote>& notes, std::int64_t from, std::int64_t to)
{
    std::vector<StringNote> within;
    std::ranges::copy_if(notes, std::back_inserter(within),
                         [&](const StringNote& note) { return note.tick >= from && note.tick < to; });
    return within;
}

TEST(StringsSectionTest, WhichBarsPlay)
{
    BackingStyle soul;
    soul.kind = StyleKind::soul;
    EXPECT_TRUE(hasStrings(soul));
    soul.kind = StyleKind::funk;
    EXPECT_FALSE(hasStrings(soul));

    // Bar 0 carries no instruction, bars 1 to 3 are tacet, soft and pizzicato, and bar 4 has no
    // played entry. Bars 0 and 4 therefore follow the `on` flag, while the other three keep their
    // own instruction whichever way it is set.
    BackingChart chart = oneChordPerBar({"C", "F", "G", "C", "F"});
    chart.played[1].drums.setPart(SectionPart::tacet, SectionInstrument::strings);
    chart.played[2].drums.setPart(SectionPart::soft, SectionInstrument::strings);
    chart.played[3].drums.setPlay("pizzicato", SectionInstrument::strings);
    chart.played.pop_back(); // the last bar lies past the played bars

    struct Case {
        bool on;
        std::vector<bool> bars;
    };
    for (const Case& c :
         {Case{true, {true, false, true, true, true}}, Case{false, {false, false, true, true, false}}}) {
        const std::vector<StringNote> notes = compose(chart, c.on);
        for (std::size_t bar = 0; bar < c.bars.size(); ++bar) {
            const auto start = static_cast<std::int64_t>(bar) * 1920;
            EXPECT_EQ(!notesFrom(notes, start, start + 1920).empty(), c.bars[bar])
                << "on " << c.on << " bar " << bar;
        }
    }
    const std::vector<StringNote> off = compose(chart, false);
    // Ticks 3840 to 5760 are bar 2, the soft one; the plucked bar 3 follows up to 7680.
    const std::vector<StringNote> soft = notesFrom(off, 3840, 5760);
    ASSERT_EQ(soft.size(), 3U);
    EXPECT_TRUE(
        std::ranges::all_of(soft, [](const StringNote& n) { return n.velocity == 58 && !n.pizzicato; }));
    const std::vector<StringNote> plucked = notesFrom(off, 5760, 7680);
    EXPECT_TRUE(std::ranges::all_of(plucked, [](const StringNote& n) { return n.pizzicato; }));
}

TEST(StringsSectionTest, ShortSegmentsAreSkippedAndHeldChordsAttackedAgain)
{
    BackingChart chart;
    chart.addBar({{0, "C"}});
    chart.addBar({{0, "F"}});
    // A chord of a sixteenth less one tick before the next.
    chart.segments[0].end = 1920 - 119;
    chart.segments.insert(chart.segments.begin() + 1, ChordSegment{1920 - 119, 1920, chordOf("G7")});
    // The F is held over both bars.
    chart.segments.back() = ChordSegment{1920, 3840 + 1920, chordOf("F")};
    chart.addBar({{0, ""}});
    // addBar also appended a segment for the empty symbol. Removing it leaves the F as the only
    // chord over ticks 1920 to 5760, so the attack expected at 3840 can only come from the bar
    // line.
    chart.segments.pop_back();
    const std::vector<StringNote> notes = compose(chart, true);
    std::set<std::int64_t> ticks;
    for (const StringNote& note : notes) {
        ticks.insert(note.tick);
    }
    // No attack at 1801 shows that the 119-tick G7 was dropped, since a sixteenth is 120 ticks.
    EXPECT_EQ(ticks, (std::set<std::int64_t>{0, 1920, 3840}));
}

TEST(StringsSectionTest, FullPizzicatoFallsOnEighths)
{
    BackingChart chart = oneChordPerBar({"C"});
    chart.played[0].energy = SectionEnergy::full;
    const std::vector<StringNote> notes = compose(chart, true, StringPlay::pizzicato);
    ASSERT_EQ(notes.size(), 8U);
    const std::array<Section, 4> cycle{Section::celli, Section::violas, Section::violins, Section::violins};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].tick, static_cast<std::int64_t>(i) * 240);
        EXPECT_EQ(notes[i].section, cycle[i % 4]);
        // Only the bar's first note is accented: note 4 starts the section cycle again at tick 960
        // but stays at 74.
        EXPECT_EQ(notes[i].velocity, i == 0 ? 86 : 74);
        // 216 is nine tenths of the 240-tick eighth, which leaves a gap before the next pluck.
        EXPECT_EQ(notes[i].duration, 216);
        EXPECT_TRUE(notes[i].pizzicato);
    }
}

TEST(StringsSectionTest, FullPadsDoubleTheTopUnlessTooHigh)
{
    for (const auto& [chord, doubled] : {std::pair{"A#", true}, std::pair{"C", false}}) {
        BackingChart chart = oneChordPerBar({chord});
        chart.played[0].energy = SectionEnergy::full;
        const std::vector<StringNote> notes = compose(chart, true);
        ASSERT_GE(notes.size(), 4U);
        // Relies on the four voices coming first, lowest to highest, with the doubling after them
        // as a fifth note.
        const int top = notes[3].midi;
        EXPECT_EQ(notes.size() == 5, doubled) << chord << " top " << top;
        // The octave above the top voice may reach 86 at most. With the tops listed in the
        // Voicings test, 70 for A# gives 82 and is doubled, while 76 for C gives 88 and is not.
        EXPECT_EQ(top + 12 <= 86, doubled) << chord;
        EXPECT_TRUE(std::ranges::all_of(notes, [](const StringNote& n) { return n.velocity == 88; }));
    }
}

TEST(StringsSectionTest, Voicings)
{
    // The voicing to move on from. The results depend on it, because the voices are chosen near
    // these notes; changing it means working out the table again.
    const std::vector<int> start{52, 60, 67, 72};
    struct Case {
        const char* chord;
        std::vector<int> voicing;
    };
    // In Cmaj7 the seventh, 59, takes the place of the doubled root 60 in C. G/B puts the slash
    // note at the bottom, with 59 as its B.
    for (const Case& c : {
             Case{"C", {48, 60, 67, 76}},
             Case{"Cmaj7", {48, 59, 67, 76}},
             // Power chord: fifth, root and the fifth again; no third.
             Case{"C5", {48, 60, 67, 79}},
             Case{"A#", {58, 62, 65, 70}},
             Case{"G/B", {59, 62, 67, 71}},
         }) {
        EXPECT_EQ(voiceStrings(chordOf(c.chord), start), c.voicing) << c.chord;
    }
}

TEST(StringsSectionTest, DoubledPitchClassesStillGiveFourVoices)
{
    // Chords that leave one pitch class to be voiced twice or three times over.
    for (const char* symbol : {"C5", "Csus4", "Cmaj7", "Cadd9", "C7sus4"}) {
        ChordTones chord = chordOf(symbol);
        chord.third.reset();
        chord.seventh.reset();
        chord.fifth = 0;
        const std::vector<int> voicing = voiceStrings(chord, std::vector<int>{52, 60, 67, 72});
        ASSERT_EQ(voicing.size(), 4U) << symbol;
        EXPECT_TRUE(std::ranges::is_sorted(voicing)) << symbol;
        // adjacent_find sees only neighbours, so it proves the four notes distinct only together
        // with the sorted check before it.
        EXPECT_TRUE(std::ranges::adjacent_find(voicing) == voicing.end()) << symbol;
    }
}

TEST(StringsSectionTest, PickStringNote)
{
    struct Case {
        int pitchClass, low, high, target, floor, expected;
    };
    // The floor itself is excluded: with target and floor both 60, C goes to 72, past the window's
    // top of 67. Pitch class 10 has no note in 48 to 57 and takes 58, the next one up. A floor of
    // 90 far above the window gives 91, just over the floor, although 91 is not of pitch class 1;
    // rising voices come before the pitch class there.
    for (const Case& c :
         {Case{4, 48, 57, 52, 47, 52}, Case{10, 48, 57, 52, 47, 58}, Case{0, 55, 67, 62, 47, 60},
          Case{7, 60, 72, 66, 47, 67}, Case{0, 55, 67, 60, 60, 72}, Case{1, 60, 72, 60, 90, 91},
          Case{6, 55, 67, 60, 47, 54 + 12}}) {
        EXPECT_EQ(pickStringNote(c.pitchClass, c.low, c.high, c.target, c.floor), c.expected)
            << c.pitchClass << " " << c.low << "…" << c.high << " near " << c.target << " above " << c.floor;
    }
}

} // namespace
} // namespace qv
