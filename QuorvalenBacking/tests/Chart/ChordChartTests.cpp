/*
 * Checks the chart data model: meters carried from bar to bar, validation, creation, equality and
 * the JSON form. Validation returns the first broken rule with its position, or nothing for a
 * valid chart, and creation and JSON reading pass that error on in place of a chart. JSON of the
 * wrong shape throws JsonReadError instead. Text fields compare equal when they differ just in how
 * accents are encoded.
 */
#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartJson.h"
#include "QuorvalenBacking/Chart/ChordChart.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::chartOf;
using Kind = ChartValidationError::Kind;

ChartBar barWith(std::vector<ChartChord> chords)
{
    ChartBar bar;
    bar.chords = std::move(chords);
    return bar;
}

TEST(ChordChartTest, BarMetersFollowMeterChanges)
{
    EXPECT_TRUE(ChordChart{}.barMeters().empty());
    // A meter change stays in force until the next one, so setting it on bar 2 also changes bars 3
    // and 4.
    std::vector<ChartBar> bars(5);
    bars[2].meter = Meter::threeFour;
    const auto meters = chartOf(bars).barMeters();
    EXPECT_EQ(meters, (std::vector<Meter>{Meter::fourFour, Meter::fourFour, Meter::threeFour,
                                          Meter::threeFour, Meter::threeFour}));
}

TEST(ChordChartTest, ValidationReportsTheFirstBrokenRule)
{
    // An empty error means that the chart must be accepted. The error values give the kind, the
    // bar index from 0 and, where it applies, the beat or the form name.
    struct ValidationCase {
        const char* name;
        ChordChart chart;
        std::optional<ChartValidationError> error;
    };
    // Starts from eight empty 4/4 bars, which are valid on their own, so the error comes from the
    // edit alone. The parameter is generic because each lambda passed in has its own type.
    const auto with = [](auto edit) {
        std::vector<ChartBar> bars(8);
        edit(bars);
        return chartOf(bars);
    };
    // This chart breaks two rules, as it has no bars and names a missing section; the missing bars
    // must be reported.
    ChordChart emptyWithForm;
    emptyWithForm.form = std::vector<std::string>{"X"};
    // Beat 7 lies outside a 4/4 bar and "X" names no section. Expecting the form error shows that
    // names are checked before the bars are walked.
    ChordChart formBeforeBars = chartOf({barWith({{7, "C"}})});
    formBeforeBars.form = std::vector<std::string>{"X"};
    // Beats must lie from 0 up to, but not including, the pulse count, and must strictly ascend.
    // In 6/8 there are two pulses, so beat 2 is already outside, and two chords on beat 1 are
    // refused just like beats out of order.
    const ValidationCase cases[] = {
        {"no bars, missing form name", emptyWithForm, ChartValidationError{Kind::empty}},
        {"form before bars", formBeforeBars, ChartValidationError{Kind::formSection, 0, 0, "X"}},
        {"beat beyond 6/8", chartOf({barWith({{2, "C"}})}, Meter::sixEight),
         ChartValidationError{Kind::chordBeyondBar, 0, 2}},
        {"negative beat", chartOf({barWith({{-1, "C"}})}), ChartValidationError{Kind::chordBeyondBar, 0, -1}},
        {"beats 0 to 3 in 4/4", chartOf({barWith({{0, "C"}, {1, "D"}, {2, "E"}, {3, "F"}})}), std::nullopt},
        {"zero-pulse meter", with([](auto& bars) {
             // With zero pulses the chord on beat 0 would be out of range too, so this row also
             // proves that the meter is checked before the chords.
             bars[3].meter = Meter{4, 4, 0, 1};
             bars[3].chords = {{0, "C"}};
         }),
         ChartValidationError{Kind::meter, 3}},
        {"beats out of order", chartOf({barWith({{2, "C"}, {0, "D"}})}),
         ChartValidationError{Kind::chordsNotOrdered, 0}},
        {"beats equal", chartOf({barWith({{1, "C"}, {1, "D"}})}),
         ChartValidationError{Kind::chordsNotOrdered, 0}},
        {"repeat once", with([](auto& bars) { bars[1].repeatEnd = 1; }),
         ChartValidationError{Kind::repeatCount, 1}},
        {"repeat twice", with([](auto& bars) { bars[1].repeatEnd = 2; }), std::nullopt},
        {"ending 0", with([](auto& bars) { bars[0].ending = 0; }),
         ChartValidationError{Kind::endingNumber, 0}},
        {"D.S. al Fine without fine", with([](auto& bars) {
             // The segno is present, so the missing Fine is what makes the jump invalid: both the
             // place to return to and the place to stop are required.
             bars[2].segno = true;
             bars[7].jump = ChartJump::dalSegnoAlFine;
         }),
         ChartValidationError{Kind::jumpWithoutTarget, 7}},
        {"D.C. anywhere", with([](auto& bars) { bars[0].jump = ChartJump::daCapo; }), std::nullopt},
        {"D.C. al Coda without to-coda", with([](auto& bars) {
             // A coda alone is not enough, since playing also needs the mark that says where to
             // leave for it.
             bars[5].coda = true;
             bars[4].jump = ChartJump::daCapoAlCoda;
         }),
         ChartValidationError{Kind::jumpWithoutTarget, 4}},
        {"marks after the jump", with([](auto& bars) {
             // Target marks are looked up in the whole chart, so they may come after the jump or
             // sit on the same bar.
             bars[1].jump = ChartJump::dalSegnoAlCoda;
             bars[3].segno = true;
             bars[5].coda = true;
             bars[1].toCoda = true;
         }),
         std::nullopt},
        {"a bar meter past the beats a bar may count", with([](auto& bars) {
             // A pulse count this large still fits in 64 bits, but the meter is refused before its
             // pulses could be used to place chords.
             bars[2].meter = Meter{std::int64_t{1} << 62, 4, std::int64_t{1} << 62, 1};
         }),
         ChartValidationError{Kind::meter, 2}},
        {"a chart meter past the beats a bar may count", chartOf({barWith({{0, "C"}})}, Meter{99, 1, 99, 1}),
         ChartValidationError{Kind::meter, 0}},
        {"as many bars as the arranger plays", chartOf(std::vector<ChartBar>(ChordChart::maximumBars)),
         std::nullopt},
        {"one bar more", chartOf(std::vector<ChartBar>(ChordChart::maximumBars + 1)),
         ChartValidationError{Kind::tooManyBars, static_cast<std::int64_t>(ChordChart::maximumBars)}},
        {"earlier bar first", with([](auto& bars) {
             // Bars are checked one after another with all their rules, so the ending on bar 1 is
             // reported before the meter on bar 4. If each rule ran over the whole chart in turn,
             // the result could be the other way round.
             bars[1].ending = 0;
             bars[4].meter = Meter{0, 4, 1, 1};
         }),
         ChartValidationError{Kind::endingNumber, 1}},
    };
    for (const auto& [name, chart, error] : cases) {
        EXPECT_EQ(chart.validate(), error) << name;
    }
}

TEST(ChordChartTest, MakeValidatesAndBoundsTheTempo)
{
    // An out-of-range tempo is no error: it is pulled into the range 40 to 300, so 900 becomes 300
    // and 12 becomes 40. A missing tempo is accepted, while a missing bar makes creation return a
    // validation error.
    const auto made = ChordChart::make("", std::nullopt, std::nullopt, std::nullopt, 900.0, Meter::fourFour,
                                       {ChartBar{}}, std::nullopt);
    EXPECT_EQ(std::get<ChordChart>(made).tempo, 300.0);
    EXPECT_EQ(ChordChart::clampedTempo(12), 40.0);
    EXPECT_EQ(ChordChart::clampedTempo(96), 96.0);
    const auto refused = ChordChart::make("", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                          Meter::fourFour, {}, std::nullopt);
    EXPECT_EQ(std::get<ChartValidationError>(refused), ChartValidationError{Kind::empty});
}

TEST(ChordChartTest, EqualityComparesEveryField)
{
    ChordChart chart = chartOf({ChartBar{}});
    ChordChart other = chart;
    // A form with no entries is still a form and must not equal an absent one.
    other.form = std::vector<std::string>{};
    EXPECT_NE(chart, other);
    ChartBar crashFalse;
    // The crash mark has three states: absent, false and true. setCrash(false) goes back to
    // absent, which is why the cleared bar below equals a new one while this bar does not.
    crashFalse.crashMark = false;
    EXPECT_NE(crashFalse, ChartBar{});
    ChartBar crash;
    crash.setCrash(true);
    EXPECT_TRUE(crash.crash());
    crash.setCrash(false);
    EXPECT_EQ(crash, ChartBar{});
    EXPECT_TRUE((ChartChord{0, "N.C."}).isNoChord());
    // The no-chord symbol is matched exactly, including capitals and dots.
    EXPECT_FALSE((ChartChord{0, "n.c."}).isNoChord());
    EXPECT_FALSE((ChartChord{0, "NC"}).isNoChord());
}

TEST(ChordChartTest, EqualTextsAreTheSameOnceComposed)
{
    // Both strings show the same word, but one has a single accented character and the other an
    // "e" followed by a combining accent, so their bytes differ.
    const std::string composed = "Caf\u00E9";
    const std::string decomposed = "Cafe\u0301";
    // Puts the same text into the title, key, form, label, symbol and drum settings, including a
    // map key. A field compared byte by byte would make the two charts differ.
    const auto chartWith = [](const std::string& text) {
        ChartBar bar = barWith({{0, text + "7"}});
        bar.section = text;
        SectionDrums drums;
        drums.plays = std::map<std::string, std::string>{{text, text}};
        drums.formation = text;
        bar.drums = drums;
        ChordChart chart = chartOf({bar});
        chart.title = text;
        chart.key = text;
        chart.form = std::vector<std::string>{text};
        return chart;
    };
    EXPECT_EQ(chartWith(composed), chartWith(decomposed));
    EXPECT_NE(chartWith(composed), chartWith("cafe"));
    ChordChart symbol = chartWith(composed);
    // Changing one field at a time shows that the tolerant comparison still looks at its content,
    // first in a chord symbol and then in a map key.
    symbol.bars[0].chords[0].symbol = "C7";
    EXPECT_NE(symbol, chartWith(composed));
    ChordChart key = chartWith(composed);
    key.bars[0].drums->plays = std::map<std::string, std::string>{{"Cafe", composed}};
    EXPECT_NE(key, chartWith(composed));
}

TEST(ChordChartJsonTest, WritesTheWorkedExample)
{
    ChartBar bar = barWith({{0, "C7"}, {2, "F7"}});
    bar.section = "A";
    ChordChart chart = chartOf({bar});
    chart.tempo = 96;
    // Optional values that are not set have no entry at all, while the five flags are written even
    // when false. The reader demands those flags, so leaving them out would make the written chart
    // unreadable.
    const auto expected = nlohmann::json::parse(R"({
        "title": "", "tempo": 96,
        "meter": {"numerator": 4, "denominator": 4, "pulses": 4, "pulseDivisor": 1},
        "bars": [{"chords": [{"beat": 0, "symbol": "C7"}, {"beat": 2, "symbol": "F7"}], "section": "A",
                  "repeatStart": false, "segno": false, "coda": false, "toCoda": false, "fine": false}]})");
    EXPECT_EQ(toJson(chart), expected);
    EXPECT_EQ(std::get<ChordChart>(chordChartFromJson(expected)), chart);
}

TEST(ChordChartJsonTest, ReadsBackEveryField)
{
    // All optional bar fields are filled, and the plain second bar shows that unset ones survive
    // as well. The bar must still be valid: the jump needs its three marks, and the form must
    // repeat the label. The false crash mark is deliberate, as JSON keeps it apart from an absent
    // one.
    ChartBar full = barWith({{1, "Bb7"}});
    full.section = "Verse 1";
    full.meter = Meter::sevenEight;
    full.repeatStart = true;
    full.repeatEnd = 3;
    full.ending = 1;
    full.segno = full.coda = full.toCoda = full.fine = true;
    full.jump = ChartJump::dalSegnoAlCoda;
    full.drums = SectionDrums{DrumFeel::half, true};
    full.hit = BarHit::stop;
    full.crashMark = false;
    ChordChart chart = chartOf({full, ChartBar{}});
    chart.title = "Tune";
    chart.composer = "Someone";
    chart.style = "jazz";
    chart.key = "Eb";
    chart.tempo = 132.5;
    chart.form = std::vector<std::string>{"Verse 1", "Verse 1"};
    EXPECT_EQ(std::get<ChordChart>(chordChartFromJson(toJson(chart))), chart);
}

TEST(ChordChartJsonTest, RefusesIncompleteCharts)
{
    // Builds a one-bar chart in which extra is pasted inside the bar object, so it has to start
    // with a comma or be empty. The meter leaves out its divisor, which the reader accepts.
    const auto barJson = [](const char* extra) {
        return nlohmann::json::parse(
            std::string(R"({"title":"","meter":{"numerator":4,"denominator":4,"pulses":4},)")
            + R"("bars":[{"chords":[],"repeatStart":false,"segno":false,"coda":false,)"
            + R"("toCoda":false,"fine":false)" + extra + "}]}");
    };
    // A null jump reads as no jump, but an unknown name, as below, is refused instead of ignored.
    EXPECT_FALSE(std::get<ChordChart>(chordChartFromJson(barJson(R"(,"jump":null)"))).bars[0].jump);
    EXPECT_EQ(std::get<ChordChart>(chordChartFromJson(barJson(R"(,"crashMark":false)"))).bars[0].crashMark,
              false);
    EXPECT_THROW(chordChartFromJson(barJson(R"(,"jump":"toCoda")")), JsonReadError);
    EXPECT_THROW(chordChartFromJson(barJson(R"(,"hit":"crash")")), JsonReadError);
    // Each of these keys is required; a missing flag is not taken as false.
    for (const char* key : {"chords", "repeatStart", "segno", "coda", "toCoda", "fine"}) {
        nlohmann::json missing = barJson("");
        missing["bars"][0].erase(key);
        EXPECT_THROW(chordChartFromJson(missing), JsonReadError) << key;
    }
    nlohmann::json empty = barJson("");
    empty["bars"] = nlohmann::json::array();
    // The shape is correct here and the content is not, so the result is a validation error
    // instead of an exception.
    EXPECT_EQ(std::get<ChartValidationError>(chordChartFromJson(empty)), ChartValidationError{Kind::empty});
    nlohmann::json noTitle = barJson("");
    noTitle.erase("title");
    EXPECT_THROW(chordChartFromJson(noTitle), JsonReadError);
}

} // namespace
} // namespace qv
