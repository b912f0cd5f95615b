/*
 * Pins down the calculations behind the backing screen with tables of inputs and expected results,
 * without building a widget. Scale rules turn a chord and a key into a scale, which the neck
 * content then spreads over strings and frets with labels and roles. Charts made by a small helper
 * feed the transposition, the grid layout and the timeline, where a bar's index in the chart and
 * its index in the play order are kept apart. The rest is arithmetic for beat dots, volume knobs
 * and the transport row.
 */
#include "Backing/BackingScaleRule.h"
#include "BackingScreen/BackingNeckModel.h"
#include "BackingScreen/BackingTransportRow.h"
#include "BackingScreen/ChartGridLayout.h"
#include "BackingScreen/FretboardChordBlock.h"
#include "BackingScreen/FretboardNow.h"
#include "BackingScreen/TimelineSegments.h"
#include "BackingScreen/VolumeKnobScale.h"
#include "QuorvalenBacking/Editing/ChartTransposition.h"

#include "QuorvalenBacking/Session/BackingRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using Kind = BackingScaleRule::Kind;

// Builds a chart in which the chords of a bar share four beats evenly by whole-number division:
// two chords fall on beats 0 and 2, three on 0, 1 and 2. More than four would all land on beat 0.
// An empty bar skips the loop, so nothing is divided by zero.
ChordChart chartOf(std::vector<std::vector<std::string>> bars,
                   std::vector<std::optional<std::string>> sections = {})
{
    ChordChart chart;
    chart.title = "Test";
    for (std::size_t index = 0; index < bars.size(); ++index) {
        ChartBar bar;
        std::int64_t beat = 0;
        for (const auto& symbol : bars[index]) {
            bar.chords.push_back({beat, symbol});
            beat += 4 / static_cast<std::int64_t>(bars[index].size());
        }
        // The section list may be shorter than the bars; those past its end keep no section.
        if (index < sections.size())
            bar.section = sections[index];
        chart.bars.push_back(bar);
    }
    return chart;
}

// Flattens the chart in playing order within its bars, so an expected list needs no bar structure.
std::vector<std::string> symbols(const ChordChart& chart)
{
    std::vector<std::string> result;
    for (const auto& bar : chart.bars)
        for (const auto& chord : bar.chords)
            result.push_back(chord.symbol);
    return result;
}

TEST(BackingScaleRuleTest, StoredTextsReadBackOrFallToChord)
{
    // Stored texts must match exactly: a capital letter, a trailing space, an empty catalog name
    // or an unknown one all fall back to the plain chord rule.
    const struct {
        std::string text;
        BackingScaleRule rule;
    } cases[] = {
        {"chord.pentatonic.minor7", {Kind::chordPentatonicMinorOn7, {}}},
        {"key.blues", {Kind::keyBlues, {}}},
        {"Chord", {Kind::chord, {}}},
        {"", {Kind::chord, {}}},
        {"chord.scale:", {Kind::chord, {}}},
        {"chord.blues ", {Kind::chord, {}}},
        {"chord.scale:dorian", {Kind::chordCatalog, "dorian"}},
        {"chord.scale:nothing", {Kind::chord, {}}},
        {"key.scale:dorian", {Kind::keyCatalog, "dorian"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackingScaleRule::fromStorage(c.text), c.rule) << c.text;
        // Several broken texts read as the chord rule, so that rule cannot give back the text it
        // came from. The others must store to the very text they were read from.
        if (c.rule.kind != Kind::chord) {
            EXPECT_EQ(c.rule.storageString(), c.text);
        }
    }
    EXPECT_EQ((BackingScaleRule{Kind::keyCatalog, "bluesMinor"}.storageString()), "key.scale:bluesMinor");
    // The same catalog scale under a key rule and a chord rule are different rules.
    EXPECT_NE((BackingScaleRule{Kind::keyCatalog, "dorian"}),
              (BackingScaleRule{Kind::chordCatalog, "dorian"}));
}

TEST(BackingScaleRuleTest, ResolvesChordsAndKeysToLibraryScales)
{
    const KeySignature cMajor(0, false);
    // Tonics are pitch classes counted from C. No accidentals gives 0 in major and 9 in minor; one
    // flat in minor gives 2. The key rules ignore the chord, so "nonsense" does no harm there,
    // while a chord rule without a readable chord gives no scale. For C/E the tonic is the root 0,
    // not the bass note.
    const struct {
        Kind kind;
        std::optional<std::string> chord;
        KeySignature key;
        std::optional<ScaleChoice> scale;
        bool onlyChordTones;
    } cases[] = {
        {Kind::key, std::nullopt, cMajor, ScaleChoice{"major", 0}, false},
        {Kind::key, std::nullopt, KeySignature(0, true), ScaleChoice{"minorNatural", 9}, false},
        {Kind::keyBlues, "nonsense", KeySignature(-1, true), ScaleChoice{"bluesMinor", 2}, false},
        {Kind::chordPentatonic, "G7", cMajor, ScaleChoice{"pentatonicDominant", 7}, false},
        {Kind::chordPentatonicMinorOn7, "G7", cMajor, ScaleChoice{"pentatonicMinor", 7}, false},
        {Kind::chordPentatonic, "Cmaj7", cMajor, ScaleChoice{"pentatonicMajor", 0}, false},
        {Kind::chordPentatonicMinorOn7, "Am7", cMajor, ScaleChoice{"pentatonicMinor", 9}, false},
        {Kind::chordBebop, "Bm7b5", cMajor, ScaleChoice{"bebopHalfDiminished", 11}, false},
        {Kind::chordBebop, "Bdim", cMajor, ScaleChoice{"diminishedWH", 11}, false},
        {Kind::chordBlues, "D7sus4", cMajor, ScaleChoice{"bluesMinor", 2}, false},
        {Kind::chordBebop, "D7sus4", cMajor, ScaleChoice{"bebopDominant", 2}, false},
        {Kind::chord, "C7", cMajor, ScaleChoice{"mixolydian", 0}, false},
        {Kind::chord, "C/E", cMajor, ScaleChoice{"major", 0}, false},
        {Kind::chordArpeggio, "Am7", cMajor, ScaleChoice{"dorian", 9}, true},
        {Kind::chordCatalog, "D7", cMajor, ScaleChoice{"dorian", 2}, false},
        {Kind::chord, std::nullopt, cMajor, std::nullopt, false},
        {Kind::chordCatalog, "H7", cMajor, std::nullopt, false},
        {Kind::chordArpeggio, "xyz", cMajor, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The catalog rule is the one kind here that reads the scale name; the others get an empty
        // one.
        const BackingScaleRule rule{c.kind, c.kind == Kind::chordCatalog ? "dorian" : ""};
        const auto resolution = rule.resolve(c.chord, c.key);
        EXPECT_EQ(resolution.scale, c.scale) << rule.storageString() << " " << c.chord.value_or("-");
        // An arpeggio still resolves to a full scale, dorian on 9 for Am7, and sets this flag to
        // narrow it. With no scale found the flag stays off.
        EXPECT_EQ(resolution.onlyChordTones, c.onlyChordTones) << rule.storageString();
        EXPECT_EQ(resolution.scaleName.has_value(), c.scale.has_value()) << rule.storageString();
    }
}

TEST(BackingScaleRuleTest, CompatibleScaleTakesTheSecondModeOrTheSuggestedOne)
{
    const KeySignature key(0, false);
    const auto compatible = BackingScaleRule{Kind::chordCompatible, {}}.resolve("Dm7", key).scale;
    ASSERT_TRUE(compatible);
    // The compatible scale must differ from what a default rule gives for the same chord, yet keep
    // D, pitch class 2, as its tonic.
    EXPECT_NE(compatible->scaleID, BackingScaleRule{}.resolve("Dm7", key).scale->scaleID);
    EXPECT_EQ(compatible->tonic, 2);
    const auto arpeggio = BackingScaleRule{Kind::chordArpeggio, {}}.resolve("Bb7/D", key);
    ASSERT_TRUE(arpeggio.scaleName);
    EXPECT_NE(arpeggio.scaleName->find("B♭7/D"), std::string::npos)
        << "the chord is named with the music signs";
}

TEST(BackingNeckModelTest, GeometryFollowsTheWidthAndStringCount)
{
    // The fret width is held between 34 and 70, and the neck is 20 frets plus 100 points: 20 * 45
    // + 100 = 1000. The height is 42 points plus 32 for each string, so five strings give 202.
    // Zero and NaN both end at the narrowest neck.
    const struct {
        double available;
        int strings;
        double fretWidth;
        double width;
        double height;
    } cases[] = {
        {0, 4, 34, 780, 170},     {780, 4, 34, 780, 170},  {std::nan(""), 4, 34, 780, 170},
        {1000, 5, 45, 1000, 202}, {1500, 1, 70, 1500, 74}, {4000, 6, 70, 1500, 234},
    };
    for (const auto& c : cases) {
        const auto neck = BackingNeckGeometry::make(c.strings, false, c.available);
        EXPECT_DOUBLE_EQ(neck.fretWidth, c.fretWidth) << c.available;
        EXPECT_DOUBLE_EQ(neck.width(), c.width) << c.available;
        EXPECT_DOUBLE_EQ(neck.height(), c.height) << c.strings;
    }
    const auto left = BackingNeckGeometry::make(4, true, 0);
    // With the flag set, the note at fret 0 lies 48 points from the right edge of the 780 point
    // neck.
    EXPECT_DOUBLE_EQ(left.x(left.noteX(0)), 780 - 48);
    EXPECT_DOUBLE_EQ(left.stringY(0), 30 + 3 * 32);
    EXPECT_DOUBLE_EQ(neckStringThickness(4), 3.4);
    // Thickness stops growing at index 4.
    EXPECT_DOUBLE_EQ(neckStringThickness(5), 3.4);
}

TEST(BackingNeckModelTest, SizingScalesTheNeckIntoItsRoom)
{
    // Between 780 and 1500 points the neck takes the room at scale 1. Outside that it keeps the
    // nearer limit and is scaled, with the scale held between 0.6 and 1.15: 400 / 780 is about
    // 0.51 and becomes 0.6, 2000 / 1500 is about 1.33 and becomes 1.15. A room of 0 gives scale 1
    // and no header width.
    const struct {
        double room;
        double scale;
        double availableWidth;
        std::optional<double> header;
        double tab;
    } cases[] = {
        {0, 1, 0, std::nullopt, 680},
        {1000, 1, 1000, 955, 900},
        {600, 600.0 / 780, 780, (780 - 45) * 600.0 / 780, 680 * 600.0 / 780},
        {400, 0.6, 780, (780 - 45) * 0.6, 680 * 0.6},
        {1600, 1600.0 / 1500, 1500, (1500 - 45) * 1600.0 / 1500, 1400 * 1600.0 / 1500},
        {2000, 1.15, 1500, (1500 - 45) * 1.15, 1400 * 1.15},
    };
    for (const auto& c : cases) {
        const auto sizing = NeckSizing::make(c.room);
        // The tab spans the 20 frets at the resulting scale, so a room of 1000 gives 20 * 45 =
        // 900.
        EXPECT_DOUBLE_EQ(sizing.scale, c.scale) << c.room;
        EXPECT_DOUBLE_EQ(sizing.availableWidth, c.availableWidth) << c.room;
        EXPECT_DOUBLE_EQ(sizing.tabWidth(), c.tab) << c.room;
        EXPECT_DOUBLE_EQ(sizing.tabLeading(), 50 * c.scale) << c.room;
        EXPECT_EQ(sizing.headerWidth(c.room).has_value(), c.header.has_value()) << c.room;
        if (c.header) {
            EXPECT_DOUBLE_EQ(*sizing.headerWidth(c.room), *c.header) << c.room;
        }
    }
}

TEST(BackingNeckModelTest, SpotsLabelsAndRoles)
{
    BackingNeckContent neck;
    EXPECT_TRUE(neck.spots().empty());
    neck.scale = ScaleChoice{"major", 0};
    // A spot is string, fret and pitch class. Open string 0 sounds 7, which is G; string 3 is
    // tuned to 4, so its fret 20 gives 24, which is 0 again.
    EXPECT_EQ(neck.spots().front(), (NeckSpot{0, 0, 7}));
    EXPECT_EQ(neck.spots().back(), (NeckSpot{3, 20, 0}));

    neck.chord = Chord::parse("Dm7");
    // From here a spot must be in the scale and in the chord. Dm7 is 2, 5, 9 and 0, all of them in
    // C major.
    neck.onlyChordTones = true;
    for (const auto& spot : neck.spots())
        EXPECT_TRUE(spot.pitchClass == 2 || spot.pitchClass == 5 || spot.pitchClass == 9
                    || spot.pitchClass == 0);
    // F# major is 6, 10 and 1, none of which is in C major, so no spot is left.
    neck.chord = Chord::parse("F#");
    EXPECT_TRUE(neck.spots().empty());

    // Pitch classes are absolute, not counted from the tonic: 6 in D major is its third, spelled
    // with a sharp, and 3 in B flat major is spelled with a flat. Degree labels carry the quality
    // of the chord on that step; the five-note scale gets the plain interval instead.
    const struct {
        DisplayMode labels;
        ScaleChoice scale;
        int pitchClass;
        std::string label;
    } labels[] = {
        {DisplayMode::notes, {"major", 2}, 6, "F♯"},
        {DisplayMode::notes, {"major", 10}, 3, "E♭"},
        {DisplayMode::intervals, {"major", 0}, 7, "5"},
        {DisplayMode::diatonicDegrees, {"major", 0}, 2, "ii"},
        {DisplayMode::diatonicDegrees, {"major", 0}, 11, "vii°"},
        {DisplayMode::diatonicDegrees, {"minorHarmonic", 0}, 3, "♭III+"},
        {DisplayMode::diatonicDegrees, {"pentatonicMajor", 0}, 4, "3"},
    };
    for (const auto& c : labels) {
        BackingNeckContent content;
        content.scale = c.scale;
        content.display.labels = c.labels;
        EXPECT_EQ(content.label(c.pitchClass), c.label) << c.scale.scaleID << " " << c.pitchClass;
    }

    // The role comes from the chord, not from the pitch alone: 9 is an added sixth in C6 and
    // counts as a scale tone, but it is the seventh of Cdim7. The third of Cm keeps its role
    // although C major does not contain it.
    const struct {
        std::string chord;
        int pitchClass;
        HarmonicImportance role;
    } roles[] = {
        {"C6", 9, HarmonicImportance::scaleTone},   {"Cdim7", 9, HarmonicImportance::seventh},
        {"Cmaj7", 11, HarmonicImportance::seventh}, {"Cm", 3, HarmonicImportance::third},
        {"C", 2, HarmonicImportance::scaleTone},
    };
    for (const auto& c : roles) {
        BackingNeckContent content;
        content.scale = ScaleChoice{"major", 0};
        content.chord = Chord::parse(c.chord);
        EXPECT_EQ(content.role(c.pitchClass), c.role) << c.chord;
    }
    BackingNeckContent plain;
    plain.scale = ScaleChoice{"major", 0};
    plain.chord = Chord::parse("Cmaj7");
    // The display switches change the shown role: without sevenths the 11 of Cmaj7 drops to a
    // scale tone, and without colours the third does too, while the root stays marked.
    plain.display.sevenths = false;
    EXPECT_EQ(plain.shownRole(11), HarmonicImportance::scaleTone);
    plain.display.colors = false;
    EXPECT_EQ(plain.shownRole(0), HarmonicImportance::root);
    EXPECT_EQ(plain.shownRole(4), HarmonicImportance::scaleTone);
}

TEST(ChartTranspositionTest, SpellsEachPassageByItsAccidentals)
{
    // Segments are half-open bar ranges. Without sections they are four bars long and the last
    // takes what is left, 8 to 10 here. With sections each label opens a new one, and the bars
    // before the first label form their own.
    EXPECT_EQ(ChartTransposition::spellingSegments(chartOf(std::vector<std::vector<std::string>>(10, {"C"}))),
              (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 4}, {4, 8}, {8, 10}}));
    EXPECT_EQ(
        ChartTransposition::spellingSegments(chartOf(std::vector<std::vector<std::string>>(6, {"C"}),
                                                     {std::nullopt, std::nullopt, "A", std::nullopt, "B"})),
        (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 2}, {2, 4}, {4, 6}}));

    // A passage that already has flats or sharps keeps to that side; one without any follows the
    // key, so C up a semitone is Db with five flats and C# with two sharps. Text after a slash
    // moves when it is a plain note, as in C/E, but the 9 of C6/9 and the Bb7 of Cmaj7/Bb7 stay.
    // Twelve semitones leave the spelling alone.
    const struct {
        std::vector<std::string> chords;
        int semitones;
        std::int64_t fifths;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Bb", "Eb7"}, 2, 0, {"C", "F7"}},
        {{"F#m", "B7"}, -1, 0, {"Fm", "A#7"}},
        {{"C", "G"}, 1, -5, {"Db", "Ab"}},
        {{"C", "G"}, 1, 2, {"C#", "G#"}},
        {{"C/E", "Bb"}, 1, 0, {"Db/F", "B"}},
        {{"N.C.", "C6/9", "Cmaj7/Bb7"}, 2, 0, {"N.C.", "D6/9", "Dmaj7/Bb7"}},
        {{"Bb", "F#"}, 12, 0, {"Bb", "F#"}},
    };
    for (const auto& c : cases) {
        const ChordChart chart = chartOf({c.chords});
        EXPECT_EQ(symbols(ChartTransposition::transposed(chart, c.semitones, KeySignature(c.fifths))),
                  c.expected)
            << c.chords.front() << " by " << c.semitones;
    }
    ChordChart keyed = chartOf({{"Am"}});
    // The chart's own key name moves with the chords and is spelled by the key passed in.
    keyed.key = "Am";
    EXPECT_EQ(ChartTransposition::transposed(keyed, 1, KeySignature(-5)).key, "Bbm");
    EXPECT_EQ(ChartTransposition::transposed(keyed, 1, KeySignature(2)).key, "A#m");
    // Steps count modulo the octave, so one down equals eleven up.
    EXPECT_EQ(ChartTransposition::transposed(keyed, -1, KeySignature(0)),
              ChartTransposition::transposed(keyed, 11, KeySignature(0)));
}

TEST(ChartTranspositionTest, EditsKeepTheWrittenSpellingOfWhatTheyDidNotTouch)
{
    std::vector<std::vector<std::string>> bars(16, {"Db", "Gb7"});
    const ChordChart written = chartOf(bars);
    // Db and Gb7 moved up three semitones read E and A7. The way back could spell them C# and F#7,
    // so it has to look up the written chart.
    const ChordChart shown = ChartTransposition::transposed(written, 3, KeySignature(-2));
    EXPECT_EQ(symbols(shown)[0], "E");
    ChordChart edited = shown;
    edited.bars[5].chords[0].symbol = "F";
    // The edited chart is compared with the shown one. Just the changed chord is transposed back,
    // F down three to D, while the rest is taken from the written chart.
    const ChordChart back = ChartTransposition::writtenFromTransposedEdit(edited, shown, written, 3, -5);
    for (std::size_t bar = 0; bar < 16; ++bar) {
        EXPECT_EQ(back.bars[bar].chords[0].symbol, bar == 5 ? "D" : "Db") << bar;
        EXPECT_EQ(back.bars[bar].chords[1].symbol, "Gb7") << bar;
    }

    ChordChart inserted = shown;
    // An inserted bar shifts those after it, so bars must be matched by content: shown bar 8 is
    // now at 9 and must find written bar 8. The new D goes down three to B.
    inserted.bars.insert(inserted.bars.begin() + 8, chartOf({{"D"}}).bars.front());
    const ChordChart grown = ChartTransposition::writtenFromTransposedEdit(inserted, shown, written, 3, -5);
    ASSERT_EQ(grown.bars.size(), 17u);
    EXPECT_EQ(grown.bars[7].chords, written.bars[7].chords);
    EXPECT_EQ(grown.bars[8].chords.front().symbol, "B");
    EXPECT_EQ(grown.bars[9].chords, written.bars[8].chords);
    // With no transposition the edit is already the written chart and comes back as it is.
    EXPECT_EQ(ChartTransposition::writtenFromTransposedEdit(edited, shown, written, 0, -5), edited);
}

TEST(ChartTranspositionTest, TwelveKeysPreferTheFewestAccidentals)
{
    // Signatures for tonics rising by semitones, with flats negative. At index 6 six flats and six
    // sharps tie, and the flats win. The minor list has the same signatures at the same places, so
    // it starts at A minor.
    const std::int64_t fifths[] = {0, -5, 2, -3, 4, -1, -6, 1, -4, 3, -2, 5};
    for (const bool minor : {false, true}) {
        const auto keys = ChartTransposition::twelveKeys(minor);
        ASSERT_EQ(keys.size(), 12u);
        for (std::size_t index = 0; index < 12; ++index) {
            EXPECT_EQ(keys[index].fifths(), fifths[index]) << index;
            EXPECT_EQ(keys[index].isMinor(), minor);
        }
    }
}

TEST(ChartGridLayoutTest, FormPassagesRepeatTheirBarsAndSeekToTheirOwnOccurrence)
{
    ChordChart chart = chartOf({{"C"}, {"F"}, {"G"}, {"C"}}, {"A", std::nullopt, "B"});
    chart.form = std::vector<std::string>{"A", "B", "A", "Coda"};
    const std::vector<std::int64_t> order{0, 1, 2, 3, 0, 1};
    // The play position is bar 1 at played index 5. Bar 1 occurs in both A passages, so the index
    // has to decide: it selects the third passage, not the first.
    const auto layout = ChartGridLayout::make(chart, order, 1, 5);
    ASSERT_EQ(layout.passages.size(), 4u);
    // Three passages of two bars each; "Coda" adds none.
    ASSERT_EQ(layout.items.size(), 6u);
    EXPECT_EQ(layout.items[4].bar, 0);
    EXPECT_EQ(layout.items[4].played, 4);
    EXPECT_EQ(layout.items[4].opens, "A");
    EXPECT_FALSE(layout.items[5].opens);
    EXPECT_EQ(layout.items[5].played, 5);
    EXPECT_EQ(layout.playingPassage, layout.passages[2].id);
    EXPECT_FALSE(layout.passages[3].block) << "a form entry naming no section has a chip and no cells";

    const auto stopped = ChartGridLayout::make(chart, order, std::nullopt, std::nullopt);
    EXPECT_FALSE(stopped.playingPassage);

    // The column count changes exactly at 760 and 1600 points, and a width of 0 gets the smallest
    // count.
    for (const auto& [width, columns] :
         {std::pair{759.0, 4}, {760.0, 8}, {1599.0, 8}, {1600.0, 16}, {0.0, 4}})
        EXPECT_EQ(ChartGridLayout::columns(width), columns) << width;
}

TEST(ChartGridLayoutTest, ASectionNeverPlayedCannotSeek)
{
    const ChordChart chart = chartOf({{"C"}, {"F"}, {"G"}}, {"A", "B", "C"});
    // Without a form every bar is laid out once, played or not. The played value is an index into
    // the order, so bar 2 gets 1, and bar 1, which the order leaves out, gets none. Index 0 is a
    // real value here, distinct from none.
    const auto layout = ChartGridLayout::make(chart, {0, 2}, std::nullopt, std::nullopt);
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[0].played, 0);
    EXPECT_FALSE(layout.items[1].played);
    EXPECT_EQ(layout.items[2].played, 1);
}

TEST(TimelineLayoutTest, SegmentsAndThePlayheadFollowOnlyARenderThatTimesTheChart)
{
    ChordChart chart = chartOf({{"C"}, {"F"}, {"G"}}, {"Verse", std::nullopt, std::nullopt});
    chart.bars[1].meter = Meter::parse("6/4");
    const auto weighted = TimelineLayout::segments(chart, nullptr);
    ASSERT_EQ(weighted.size(), 3u);
    // With no render, widths follow the meters: 6 beats against 4 make the middle bar half as wide
    // again.
    EXPECT_DOUBLE_EQ(weighted[1].width, 1.5 * weighted[0].width);
    EXPECT_TRUE(weighted[0].opens);
    // The label carries on to later bars of the section, but just its first bar opens it.
    EXPECT_EQ(weighted[2].label, "Verse");
    EXPECT_FALSE(weighted[2].opens);

    BackingRender render;
    render.request.chart = chart;
    // Starts are seconds in a loop of 4: bar 1 starts at 1 / 4, and the last bar runs from 3 to
    // the end of the loop, 1 / 4 of the strip.
    render.barStarts = {0, 1, 3};
    render.loopSeconds = 4;
    const auto timed = TimelineLayout::segments(chart, &render);
    EXPECT_DOUBLE_EQ(timed[1].start, 0.25);
    EXPECT_DOUBLE_EQ(timed[2].width, 0.25);
    // One second of four over 200 points is 50, and the playhead's left edge is 1 point before
    // that.
    EXPECT_EQ(TimelineLayout::playheadX(&render, chart, 3, 1.0, 200), 49);
    EXPECT_FALSE(TimelineLayout::playheadX(&render, chart, 3, std::nullopt, 200));
    EXPECT_FALSE(TimelineLayout::playheadX(&render, ChordChart{}, 3, 1.0, 200));
    EXPECT_FALSE(TimelineLayout::playheadX(nullptr, chart, 3, 1.0, 200));
    // A render that times other bars than the chart's plays on a strip it does not time.
    render.barStarts = {0, 2};
    EXPECT_EQ(TimelineLayout::segments(chart, &render), weighted);
    EXPECT_FALSE(TimelineLayout::playheadX(&render, chart, 3, 1.0, 200));
    // The starts are put back so that the loop length is the one thing wrong. A length of 0 cannot
    // be divided by, so the strip falls back to the meters.
    render.barStarts = {0, 1, 3};
    render.loopSeconds = 0;
    EXPECT_EQ(TimelineLayout::segments(chart, &render), weighted);
    EXPECT_FALSE(TimelineLayout::playheadX(&render, chart, 3, 1.0, 200));
    EXPECT_TRUE(TimelineLayout::segments(ChordChart{}, nullptr).empty());

    // Each bar takes half the strip, so a width of 44 gives bars of 22 points. A label stands on
    // every bar from 22 points, every second from 11, every fourth from 5, and every eighth below
    // that.
    const std::vector<TimelineSegment> bars{{0, 0, 0.5, {}, false}, {1, 0.5, 0.5, {}, false}};
    for (const auto& [width, step] :
         {std::pair{44.0, 1}, {43.8, 2}, {22.0, 2}, {21.8, 4}, {10.0, 4}, {9.8, 8}})
        EXPECT_EQ(TimelineLayout::labelStep(bars, width), step) << width;
    // Positions past either end give the nearest bar.
    EXPECT_EQ(TimelineLayout::barAt(bars, 500, 100), 1);
    EXPECT_EQ(TimelineLayout::barAt(bars, -5, 100), 0);
}

// The dots fit their 130 points; the count-in caption stands 6 points clear under them.
TEST(FretboardNowTest, BeatDotsFitTheirRowWithTheCountInUnderThem)
{
    // No pulse still shows one dot. Seven dots at 6 apart take 7 * 12 + 6 * 6 = 120 points, but
    // eight would take 138, so the gap drops to 4 and they take 124. Twelve have eleven gaps, 44
    // points, and the dots shrink to share the other 86.
    const struct {
        std::int64_t pulses;
        int count;
        double spacing;
        double diameter;
    } cases[] = {{0, 1, 6, 12}, {1, 1, 6, 12}, {7, 7, 6, 12}, {8, 8, 4, 12}, {12, 12, 4, (130.0 - 44) / 12}};
    for (const auto& c : cases) {
        const auto dots = BeatDots::make(c.pulses);
        EXPECT_EQ(dots.count, c.count) << c.pulses;
        EXPECT_DOUBLE_EQ(dots.spacing, c.spacing) << c.pulses;
        EXPECT_DOUBLE_EQ(dots.diameter, c.diameter) << c.pulses;
        const QRectF last = FretboardChordBlock::dotRect(dots, dots.count - 1);
        // The small allowance absorbs rounding, as twelve dots fill the row exactly with a
        // fractional diameter.
        EXPECT_LE(last.right(), FretboardChordBlock::dotsX + 130 + 1e-9) << c.pulses;
        EXPECT_DOUBLE_EQ(FretboardChordBlock::countInRect(dots).top(),
                         FretboardChordBlock::dotRect(dots, 0).bottom() + 6)
            << c.pulses;
    }
}

TEST(VolumeKnobScaleTest, KnobPositionsMapToDecibels)
{
    EXPECT_DOUBLE_EQ(VolumeKnobScale::backingPosition(0), 1);
    EXPECT_DOUBLE_EQ(VolumeKnobScale::backingPosition(-15), 0.5);
    EXPECT_DOUBLE_EQ(VolumeKnobScale::backingPosition(6), 1);
    // The backing knob's lowest position is silence, minus infinity, in both directions, and
    // levels above 0 dB stay at the top.
    EXPECT_DOUBLE_EQ(VolumeKnobScale::backingPosition(-std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(VolumeKnobScale::backingDB(0), -std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(VolumeKnobScale::backingDB(0.5), -15);
    // The bass knob is linear over 36 dB, -24 + 36 * 0.5 = -6, and its lowest position is a finite
    // level.
    EXPECT_DOUBLE_EQ(VolumeKnobScale::bassDB(0.5), -6);
    EXPECT_DOUBLE_EQ(VolumeKnobScale::bassDB(1), 12);
    EXPECT_DOUBLE_EQ(VolumeKnobScale::bassDB(0), -24);
    EXPECT_DOUBLE_EQ(VolumeKnobScale::bassPosition(-6), 0.5);
}

TEST(BackingTransportRowTest, TheLastChildKeepsToTheRightEdgeOnlyOnASingleLine)
{
    // Three children 100, 50 (twice as tall) and 80 wide, 10 apart: 250 on one line.
    const std::vector<QSizeF> sizes{{100, 20}, {50, 40}, {80, 20}};
    // At 400 the last child starts at 400 - 80 = 320. The line is 40 tall, so children of 20 are
    // centred at 10. At 249 the third child goes under it, at 40 + 5 = 45. At 60 each child has
    // its own line, at 0, 20 + 5 = 25 and 25 + 40 + 5 = 70, and the first two keep or exceed their
    // room without shrinking.
    const struct {
        double width;
        std::vector<QPointF> origins;
    } cases[] = {
        {400, {{0, 10}, {110, 0}, {320, 10}}},
        {250, {{0, 10}, {110, 0}, {170, 10}}},
        // One point short: the last child wraps and packs from the left like the rest.
        {249, {{0, 10}, {110, 0}, {0, 45}}},
        {60, {{0, 0}, {0, 25}, {0, 70}}},
    };
    for (const auto& c : cases) {
        const auto frames = BackingTransportRow::place(sizes, QRectF(0, 0, c.width, 500), 10, 5);
        ASSERT_EQ(frames.size(), sizes.size());
        for (std::size_t index = 0; index < sizes.size(); ++index) {
            EXPECT_EQ(frames[index].topLeft(), c.origins[index]) << c.width << " child " << index;
            EXPECT_EQ(frames[index].size(), sizes[index]) << "never shrunk";
        }
    }
    // A lone child is also the last one, so the rule for the right edge must leave it out.
    const auto alone = BackingTransportRow::place({{30, 10}}, QRectF(0, 0, 300, 50), 10, 5);
    EXPECT_EQ(alone.front().topLeft(), QPointF(0, 0)) << "a single child stays at the left";
}

} // namespace
} // namespace qv
