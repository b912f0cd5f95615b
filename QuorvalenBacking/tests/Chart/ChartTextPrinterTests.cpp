/*
 * Checks that chartText writes a chart in one canonical form and that the parser turns that form
 * back into an equal chart. Tables of hand-written charts fix the exact spelling of bar lines,
 * marks, endings and section headers, and two further tests cover section options and awkward
 * labels. A seeded ChartGenerator then builds random charts confined to what the text can express,
 * and the last test prints, parses and compares them. The generator works in stages, because
 * chords need the bar meters and endings need the repeat marks that the earlier stages have set.
 */
#include "BarDescription.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Chart/SectionOptionsText.h"

#include <gtest/gtest.h>

#include <random>

namespace qv {
namespace {

using test::chartOf;
using test::parsedChart;

TEST(ChartTextPrinterTest, PrintsCanonicalText)
{
    struct PrintCase {
        const char* text;
        Meter meter;
        const char* printed;
    };
    // Chords spread evenly need no dots, so "C . F ." prints as "C F", with F on beat 2. "C F . ."
    // keeps its dots because F sits on beat 1. Bars without chords print as "%", and a "%" beside
    // a chord is dropped. A repeat count of 2 is left out, which leaves ":||" before the next bar,
    // while a count of 4 gives ":|4|".
    const PrintCase cases[] = {
        {"C", Meter::fourFour, "| C |"},
        {"|: C :|", Meter::fourFour, "|: C :|"},
        {"| A :|4 B", Meter::fourFour, "| A :|4| B |"},
        {"C . G", Meter::threeFour, "| C . G |"},
        {"C D E F", Meter::fourFour, "| C D E F |"},
        {"C D E", Meter::fourFour, "| C D E |"},
        {"C F . .", Meter::fourFour, "| C F . . |"},
        {". C", Meter::fourFour, "| . C . . |"},
        {"% ToCoda Stop Coda", Meter::fourFour, "| Coda % ToCoda Stop |"},
        {"|: A |1. B | C :| 2. D |", Meter::fourFour, "|: A | 1. B | C :|| 2. D |"},
        {"|2. D |2. E |", Meter::fourFour, "| 2. D | 2. E |"},
        {"|: [A] Segno C . F . | G7 :|3 [B:half,crash] Am % Fine | D.S.al.Fine", Meter::fourFour,
         "|: [A] Segno C F | G7 :|3| [B:half,crash] Am Fine | % D.S.al.Fine |"},
        {"[:double] C | D | [:double] E", Meter::fourFour, "| [:double] C | D | E |"},
        {"[A:mid,keys.vol=0.25] C", Meter::fourFour, "| [A:mid,keys.vol=0.25] C |"},
        {"| 3/4 C Crash | 4. D |", Meter::fourFour, "| 3/4 C Crash | 4. D |"},
    };
    for (const auto& [text, meter, printed] : cases) {
        EXPECT_EQ(chartText(parsedChart(text, meter)), printed) << text;
    }
    // A chart without bars still prints a single bar line, although validation would refuse such a
    // chart.
    EXPECT_EQ(chartText(ChordChart{}), "|");
}

TEST(ChartTextPrinterTest, ARepeatStartInsideAnEndingKeepsTheEndingNumber)
{
    // A repeat start cancels the ending inherited from earlier bars, so a bar that has both must
    // print its number again. In "| 2. A |: 2. B | C :|" the second "2." is needed, while C
    // inherits the number up to the repeat end and prints none.
    struct RepeatCase {
        const char* text;
        const char* printed;
    };
    const RepeatCase cases[] = {
        {"| 2. A |: 2. B | C :|", "| 2. A |: 2. B | C :|"},
        {"|: 1. A | B :|2| 2. C |: 2. D :|", "|: 1. A | B :|| 2. C |: 2. D :|"},
        {"| 3. A |: 3. B |: 3. C |", "| 3. A |: 3. B |: 3. C |"},
    };
    for (const auto& [text, printed] : cases) {
        const ChordChart chart = parsedChart(text, Meter::fourFour);
        EXPECT_EQ(chartText(chart), printed) << text;
        // Matching text alone could hide a lost ending, so the printed chart is parsed again and
        // its bars are compared with the first parse.
        EXPECT_EQ(test::describe(parsedChart(chartText(chart), Meter::fourFour).bars),
                  test::describe(chart.bars))
            << text;
    }
}

TEST(ChartTextPrinterTest, WritesSectionOptionsInAFixedOrder)
{
    // The setters run in a mixed order on purpose: the output is grouped by instrument, not by
    // order of assignment. Silent drums become a bare "off", drive false becomes "guitar=clean",
    // and the two percussion styles are joined with "+".
    SectionDrums settings;
    settings.setPart(SectionPart::tacet, SectionInstrument::drums);
    settings.setPart(SectionPart::soft, SectionInstrument::keys);
    settings.setPlay("palmMute", SectionInstrument::guitar);
    settings.drive = false;
    settings.setLevel(-3.5, SectionInstrument::guitar);
    settings.setSchool("gospel", SectionInstrument::keys);
    settings.percussion = std::vector<std::string>{"funk", "samba"};
    settings.percussionDensity = "rich";
    settings.formation = "trio";
    settings.setPlay("popBallad", SectionInstrument::percussion);
    EXPECT_EQ(
        sectionOptionsText(settings),
        "off,keys=soft,keys.school=gospel,guitar=muted,guitar=clean,guitar.vol=-3.5,brass.formation=trio,"
        "percussion=popballad,percussion.play=funk+samba,percussion.density=rich");
    EXPECT_EQ(parseSectionOptions(sectionOptionsText(settings)), settings);
    // Default settings give an empty string, a fact the generator below has to allow for.
    EXPECT_EQ(sectionOptionsText(SectionDrums{}), "");
}

TEST(ChartTextPrinterTest, EveryLabelReadsBack)
{
    // These labels contain characters that the chart syntax itself uses, as well as a line break
    // and a no-break space. "100%25" already looks percent-encoded, so it must come back as it is
    // and not as "100%". The empty label must stay distinct from having no label.
    for (const std::string label :
         {"Verse 2", "", "%", "A:B", "x|y", "Pont\u00A0final", "Coda\n", "100%25", "[A]"}) {
        ChartBar bar;
        bar.section = label;
        bar.chords = {{0, "C"}};
        const ChordChart chart = chartOf({bar});
        EXPECT_EQ(parsedChart(chartText(chart)).bars, chart.bars) << chartText(chart);
    }
}

// Charts within the limits of the text form: symbols that read as symbols, meters as
// parsed, settings only where a header carries them, crash marks only true, and endings
// laid out so that their runs read back.
class ChartGenerator {
public:
    // A fixed seed repeats the same charts on each run with one standard library. The results of
    // uniform_int_distribution are implementation-defined, so another library may produce
    // different charts from the same seed.
    explicit ChartGenerator(unsigned seed) : random_(seed) {}

    // The order of the steps matters. Bar meters must be set before placeChords asks how many
    // pulses each bar has, and repeat marks must be set before addEndings decides how far an
    // ending number reaches.
    ChordChart chart()
    {
        ChordChart chart;
        chart.meter = pick(meters());
        const int count = uniform(1, 12);
        for (int index = 0; index < count; ++index) {
            chart.bars.push_back(bar(index == 0));
        }
        placeChords(chart);
        addEndings(chart);
        return chart;
    }

private:
    // The meters come from the named constants or from Meter::parse because the text carries just
    // the signature, and the pulses are worked out again on reading. A hand-made meter with other
    // pulses for the same signature would not survive the round trip. Both parsed signatures are
    // valid, so dereferencing the results is allowed.
    static std::vector<Meter> meters()
    {
        return {Meter::fourFour,   Meter::threeFour,     Meter::sixEight,      Meter::fiveFour,
                Meter::sevenEight, *Meter::parse("2/2"), *Meter::parse("7/16")};
    }

    // Both bounds are included, and low must not exceed high. All draws share random_, so adding
    // or moving one changes the charts that follow.
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }
    // The list must not be empty: a size of 0 would ask uniform for a number between 0 and -1.
    template <typename T> T pick(const std::vector<T>& values)
    {
        return values[static_cast<std::size_t>(uniform(0, static_cast<int>(values.size()) - 1))];
    }

    ChartBar bar(bool first)
    {
        ChartBar bar;
        if (chance(30)) {
            bar.section =
                pick<std::string>({"A", "Verse 2", "", "Intro:", "B|C", "100%", "Pont\u2003final", "Chorus"});
        }
        // Settings are printed inside a section header. A later bar without a label has no header
        // of its own to carry them, but the first bar may have one without a label, such as
        // "[:double]".
        if ((bar.section || first) && chance(50)) {
            bar.drums = settings();
        }
        if (chance(15)) {
            bar.meter = pick(meters());
        }
        // This is a provisional number on a single bar; addEndings later extends it over the
        // following bars or leaves it alone.
        if (chance(20)) {
            bar.ending = uniform(1, 3);
        }
        // A repeat start drops the ending that later bars inherit: keep it off ending bars,
        // whose run it would cut.
        bar.repeatStart = !bar.ending && chance(15);
        // The count starts at 2 because validation refuses a repeat that is played once.
        if (chance(15)) {
            bar.repeatEnd = uniform(2, 4);
        }
        bar.segno = chance(10);
        bar.coda = chance(10);
        bar.toCoda = chance(10);
        bar.fine = chance(10);
        // A plain da capo needs no target mark, so it is valid on any bar. The "al Fine" and "al
        // Coda" jumps would need matching marks elsewhere in the chart.
        if (chance(10)) {
            bar.jump = ChartJump::daCapo;
        }
        if (chance(15)) {
            bar.hit = pick<BarHit>({BarHit::fill, BarHit::stop});
        }
        // Passing false clears the mark instead of storing false. A stored false differs from an
        // absent mark, and the text could not show that difference.
        bar.setCrash(chance(15));
        return bar;
    }

    SectionDrums settings()
    {
        SectionDrums settings;
        settings.feel = pick(std::vector<DrumFeel>(allDrumFeels.begin(), allDrumFeels.end()));
        settings.crash = chance(50);
        if (chance(50)) {
            settings.energy =
                pick(std::vector<SectionEnergy>(allSectionEnergies.begin(), allSectionEnergies.end()));
        }
        // One instrument is drawn for the whole header, so its part, play, level and school can
        // all meet on the same instrument.
        const auto instrument =
            pick(std::vector<SectionInstrument>(allSectionInstruments.begin(), allSectionInstruments.end()));
        if (chance(50)) {
            settings.setPart(pick<SectionPart>({SectionPart::soft, SectionPart::full, SectionPart::tacet}),
                             instrument);
        }
        if (chance(50)) {
            settings.setPlay(pick(playChoices(instrument)), instrument);
        }
        if (chance(40)) {
            // These levels are exact in binary, so comparing them with == after printing and
            // parsing is sound.
            settings.setLevel(pick<double>({-6, 2.5, 0.125, -11.75}), instrument);
        }
        if (chance(30)) {
            settings.setSchool("gospel", instrument);
        }
        if (chance(30)) {
            // An empty list is a value of its own, distinct from percussion left unset, and the
            // text has to keep the two apart.
            settings.percussion = pick<std::vector<std::string>>({{}, {"funk"}, {"bossa", "samba"}});
        }
        if (chance(20)) {
            settings.formation = "section";
        }
        if (chance(20)) {
            settings.drive = chance(50);
        }
        // Default settings print as nothing, so the reader could not tell that the bar had any. A
        // half-time feel takes their place to keep the header visible.
        return settings.isDefault() ? SectionDrums{DrumFeel::half} : settings;
    }

    void placeChords(ChordChart& chart)
    {
        const auto meters = chart.barMeters();
        for (std::size_t index = 0; index < chart.bars.size(); ++index) {
            // Going through the beats in ascending order, below the bar's pulse count, satisfies
            // the validation rules on chord order and range. barMeters carries a meter change
            // forward, so a bar after a change to 7/16 is offered beats 0 to 6.
            for (std::int64_t beat = 0; beat < meters[index].pulses; ++beat) {
                if (chance(40)) {
                    chart.bars[index].chords.push_back(
                        {beat, pick<std::string>(
                                   {"C", "Am7", "F#m7b5", "Bb/D", "N.C.", "G7(b9)", "E\u266D\u0394"})});
                }
            }
        }
    }

    // Bars after an ending number inherit it up to a repeat end; an ending no repeat end
    // closes keeps only its numbered bars.
    static void addEndings(ChordChart& chart)
    {
        // Remembers which bars were given a number themselves, because the loop below overwrites
        // the endings with inherited ones.
        std::vector<bool> numbered;
        std::optional<std::int64_t> pending;
        for (ChartBar& bar : chart.bars) {
            numbered.push_back(bar.ending.has_value());
            if (bar.repeatStart) {
                pending.reset();
            }
            if (bar.ending) {
                pending = bar.ending;
            }
            bar.ending = pending;
            // The reset comes after the assignment, so the bar that closes the repeat still
            // belongs to the ending. With 1 on the first of four bars and a repeat end on the
            // third, the endings become 1, 1, 1, none.
            if (bar.repeatEnd) {
                pending.reset();
            }
        }
        for (std::size_t first = 0; first < chart.bars.size(); ++first) {
            std::size_t end = first + 1;
            // Follows the run that a numbered bar opens: it stops at the next numbered bar, at a
            // different ending or after a repeat end. For a bar without its own number the run is
            // that bar alone, so nothing is cleared below.
            while (numbered[first] && end < chart.bars.size() && !numbered[end]
                   && chart.bars[end].ending == chart.bars[first].ending && !chart.bars[end - 1].repeatEnd) {
                ++end;
            }
            const bool closed = std::any_of(chart.bars.begin() + static_cast<std::ptrdiff_t>(first),
                                            chart.bars.begin() + static_cast<std::ptrdiff_t>(end),
                                            [](const ChartBar& bar) { return bar.repeatEnd.has_value(); });
            // Without a repeat end in the run, the inherited numbers are taken back. Three bars
            // numbered 2, none, none become 2, 2, 2 in the first loop and 2, none, none here.
            for (std::size_t later = first + 1; later < end && !closed; ++later) {
                chart.bars[later].ending.reset();
            }
        }
    }

    std::mt19937 random_;
};

TEST(ChartTextPrinterTest, GeneratedChartsReadBackUnchanged)
{
    ChartGenerator generator(20261216);
    for (int round = 0; round < 500; ++round) {
        const ChordChart chart = generator.chart();
        // An invalid chart would be a mistake of the generator and not of the printer, so the test
        // stops here.
        ASSERT_FALSE(chart.validate()) << round;
        const std::string text = chartText(chart);
        // Title and meter are handed over separately because the printed text does not contain
        // them.
        const ParsedChart parsed = parseChartText(text, chart.title, chart.meter);
        ASSERT_TRUE(std::holds_alternative<ChordChart>(parsed)) << text;
        // The description comes first because it makes a mismatch readable; the full comparison
        // after it also covers what the description leaves out.
        EXPECT_EQ(test::describe(std::get<ChordChart>(parsed).bars), test::describe(chart.bars)) << text;
        EXPECT_EQ(std::get<ChordChart>(parsed), chart) << text;
    }
}

} // namespace
} // namespace qv
