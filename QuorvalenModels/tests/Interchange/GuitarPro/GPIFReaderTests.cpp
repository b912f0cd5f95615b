/*
 * Checks the GPIF reading functions one at a time, each on a scrap of XML just large enough for
 * the case. Small helpers wrap a fragment in its parent element, parse it and call the reader, so
 * the tables hold only the content that differs. Functions that follow references or read global
 * data get a whole document, while the others get a single element. Many rows give odd, missing or
 * overflowing values and state which fallback the reader has to choose.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

// A parse failure is recorded with the text that caused it, and the test then goes on with an
// empty tree instead of stopping.
XMLTree element(const std::string& text)
{
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    auto tree = XMLTree::parse(bytes);
    EXPECT_TRUE(tree) << text;
    return tree.value_or(XMLTree{});
}

// The body goes straight under the root, so a test supplies just the sections it needs and leaves
// out the rest.
GPIF document(const std::string& body)
{
    const std::string text = "<GPIF>" + body + "</GPIF>";
    return GPIF::init(std::vector<std::uint8_t>(text.begin(), text.end())).value();
}

// An empty bar leaves out the Bar element, which tests an automation that has no position.
std::string automation(const std::string& bar, const std::string& value)
{
    return "<Automation><Type>Tempo</Type>" + (bar.empty() ? "" : "<Bar>" + bar + "</Bar>") + "<Value>"
           + value + "</Value></Automation>";
}

std::string property(const std::string& name, const std::string& content)
{
    return "<Property name=\"" + name + "\">" + content + "</Property>";
}

TEST(GPIFReaderTest, TempoComesFromTheFirstAutomationOfBarZero)
{
    // The bar 0 entry wins even when it comes second; without one, the first tempo automation
    // counts, so bars 4 and 6 give 90. The second number in a value scales the first: 1 halves it
    // (60 gives 30), 3 makes it one and a half times (80 gives 120) and 5 triples it (100 gives
    // 300). A second number of 9 or 1e300 leaves the tempo as written. A tempo of 0 counts as
    // none, and an unreadable first word is passed over, so "x 120" gives 120.
    const struct {
        std::string automations;
        std::optional<double> tempo;
    } cases[] = {
        {automation("4", "90") + automation("0", "120"), 120},
        {automation("4", "90") + automation("6", "100"), 90},
        {automation("", "70"), 70},
        {automation("0", "60 1"), 30},
        {automation("0", "80 3"), 120},
        {automation("0", "100 9"), 100},
        {automation("0", "100 5"), 300},
        {automation("0", "100 1e300"), 100},
        {automation("0", "0 2"), std::nullopt},
        {automation("0", "x 120"), 120},
        {"<Automation><Type>Volume</Type><Value>120</Value></Automation>", std::nullopt},
    };
    for (const auto& c : cases) {
        const GPIF doc =
            document("<MasterTrack><Automations>" + c.automations + "</Automations></MasterTrack>");
        EXPECT_EQ(GPIF::tempo(doc), c.tempo) << c.automations;
    }
}

TEST(GPIFReaderTest, TrackTuningPrefersTheTrackThenItsStaves)
{
    // The staff's own 1 2 must lose to the track's tuning in the first check. In the second, an
    // empty Pitches list counts as no tuning, and the search passes over a staff without
    // properties to reach the next one.
    const std::string tuning = property("Tuning", "<Pitches>28 33 38 43</Pitches>");
    const std::string empty = property("Tuning", "<Pitches></Pitches>");
    EXPECT_EQ(GPIF::trackTuning(element(
                  "<Track><Properties>" + tuning + "</Properties><Staves><Staff><Properties>"
                  + property("Tuning", "<Pitches>1 2</Pitches>") + "</Properties></Staff></Staves></Track>")),
              (std::vector<std::int64_t>{28, 33, 38, 43}));
    EXPECT_EQ(GPIF::trackTuning(element("<Track><Properties>" + empty
                                        + "</Properties><Staves><Staff/><Staff><Properties>" + tuning
                                        + "</Properties></Staff></Staves></Track>")),
              (std::vector<std::int64_t>{28, 33, 38, 43}));
    EXPECT_TRUE(GPIF::trackTuning(element("<Track/>")).empty());
}

// Reads into measure 3 and looks up the same measure. A number above 0 is needed because marks for
// measure 0 are dropped, as the last check of the next test shows.
ScoreMarks::Mark marksOf(const std::string& masterBar, const GPIF::TextTransform& transform = {})
{
    ScoreMarks marks;
    GPIF::readMarks(element("<MasterBar>" + masterBar + "</MasterBar>"), 3, marks, transform);
    return marks.mark(3);
}

TEST(GPIFReaderTest, MasterBarMarks)
{
    // The repeat count is kept between 2 and 8: a missing count gives 2, 1 is raised to 2 and 12
    // is lowered to 8. A number too large to parse is treated as missing, so it gives 2 and not 8.
    // The start flag is compared with exact case, so "True" does not count.
    EXPECT_EQ(marksOf(R"(<Repeat start="true" end="true"/>)").repeatEnd, 2);
    EXPECT_TRUE(marksOf(R"(<Repeat start="true" end="false"/>)").repeatStart);
    EXPECT_FALSE(marksOf(R"(<Repeat start="True" end="false"/>)").repeatStart);
    EXPECT_EQ(marksOf(R"(<Repeat end="true" count="1"/>)").repeatEnd, 2);
    EXPECT_EQ(marksOf(R"(<Repeat end="true" count="12"/>)").repeatEnd, 8);
    EXPECT_EQ(marksOf(R"(<Repeat end="true" count="99999999999999999999"/>)").repeatEnd, 2);
    EXPECT_EQ(marksOf("<AlternateEndings>1 2</AlternateEndings>").ending, (std::vector<std::int64_t>{1, 2}));
    // Neither 0 nor 9 is accepted as an ending number, and with nothing left the ending is unset
    // rather than an empty list.
    EXPECT_EQ(marksOf("<AlternateEndings>0 9</AlternateEndings>").ending, std::nullopt);
    // Text is preferred to Letter whatever their order, but blank text falls back to the letter.
    // The transform is applied to the text that is kept.
    EXPECT_EQ(marksOf("<Section><Letter>A</Letter><Text>Intro</Text></Section>").rehearsal, "Intro");
    EXPECT_EQ(marksOf("<Section><Text> </Text><Letter>B</Letter></Section>").rehearsal, "B");
    EXPECT_EQ(marksOf("<Section><Text>Chorus</Text></Section>", [](const std::string& s) { return s + "!"; })
                  .rehearsal,
              "Chorus!");

    // Target names are trimmed before they are compared. DaCoda is written as a Jump but sets the
    // toCoda flag, so it leaves room for the real jump after it, and the unknown name that follows
    // does not overwrite that jump.
    const auto signs =
        marksOf("<Directions><Target>Segno</Target><Target> Coda </Target>"
                "<Jump>DaCoda</Jump><Jump>DaSegnoAlCoda</Jump><Jump>Unknown</Jump></Directions>");
    EXPECT_TRUE(signs.segno && signs.coda && signs.toCoda);
    EXPECT_FALSE(signs.fine);
    EXPECT_EQ(signs.jump, ScoreMarks::Jump::dalSegnoAlCoda);
    // The double segno and double coda forms have no jump values of their own here and fold into
    // the single forms.
    EXPECT_EQ(marksOf("<Directions><Jump>DaSegnoSegnoAlFine</Jump></Directions>").jump,
              ScoreMarks::Jump::dalSegnoAlFine);
    EXPECT_EQ(marksOf("<Directions><Jump>DaCapoAlDoubleCoda</Jump></Directions>").jump,
              ScoreMarks::Jump::daCapoAlCoda);

    ScoreMarks marks;
    GPIF::readMarks(element(R"(<MasterBar><Repeat start="true"/></MasterBar>)"), 0, marks);
    EXPECT_TRUE(marks.isEmpty()) << "measure 0 is dropped";
}

TEST(GPIFReaderTest, RhythmLengthsDotsAndTuplets)
{
    // The beat points at rhythm 4, so each case also goes through the lookup by id. The result
    // pairs the tuplet with a length counted in quarter notes.
    const auto rhythm = [](const std::string& content) {
        const GPIF doc = document("<Rhythms><Rhythm id=\"4\">" + content + "</Rhythm></Rhythms>");
        return GPIF::readRhythm(element(R"(<Beat><Rhythm ref="4"/></Beat>)"), doc);
    };
    // An unknown note value such as Breve reads as a quarter. Dots stop counting at two, so a half
    // note with three is 2 + 1 + 0.5 = 3.5. A dotted quarter in a triplet is 1.5 * 2 / 3 = 1. Both
    // tuplets scale the length, but just the primary one is returned. With num 1 the length
    // doubles, while the tuplet compares equal to Tuplet(2, 2). A num of 5000 is lowered to 1024
    // for the length and the tuplet alike. Equal numbers, or numbers far out of range, give no
    // tuplet.
    const struct {
        std::string content;
        double length;
        std::optional<Tuplet> tuplet;
    } cases[] = {
        {"<NoteValue>Eighth</NoteValue>", 0.5, std::nullopt},
        {"<NoteValue>Breve</NoteValue>", 1, std::nullopt},
        {R"(<NoteValue>Quarter</NoteValue><AugmentationDot count="1"/><PrimaryTuplet num="3" den="2"/>)", 1.0,
         Tuplet(3, 2)},
        {R"(<NoteValue>Half</NoteValue><AugmentationDot count="3"/>)", 3.5, std::nullopt},
        {R"(<NoteValue>Quarter</NoteValue><PrimaryTuplet num="2" den="2"/>)", 1, std::nullopt},
        {R"(<NoteValue>Quarter</NoteValue><PrimaryTuplet num="1" den="2"/>)", 2, Tuplet(2, 2)},
        {R"(<NoteValue>16th</NoteValue><PrimaryTuplet num="5" den="4"/><SecondaryTuplet num="3" den="2"/>)",
         0.25 * 4 / 5 * 2 / 3, Tuplet(5, 4)},
        {R"(<NoteValue>Quarter</NoteValue><PrimaryTuplet num="9223372036854775807" den="9223372036854775806"/>)",
         1, std::nullopt},
        {R"(<NoteValue>Quarter</NoteValue><PrimaryTuplet num="5000" den="4"/>)", 4.0 / 1024, Tuplet(1024, 4)},
    };
    for (const auto& c : cases) {
        const auto [tuplet, length] = rhythm(c.content);
        EXPECT_DOUBLE_EQ(length, c.length) << c.content;
        EXPECT_EQ(tuplet, c.tuplet) << c.content;
    }
    // A beat that names no rhythm falls back to the length of a quarter, even when the document
    // has no rhythms.
    EXPECT_EQ(GPIF::readRhythm(element("<Beat/>"), document("")).second, 1.0);
}

// The remaining arguments of readNote are the same for each call, so results differ only by the
// content and the tuning. Without a tuning, no string can give a pitch.
GPIF::Event note(const std::string& content, std::span<const std::int64_t> tuning = {})
{
    return GPIF::readNote(element("<Note>" + content + "</Note>"), std::nullopt, tuning, 0, 1);
}

// Returns two sibling properties without their parent, so a caller can append further ones before
// closing the Properties element.
std::string stringAndFret(int string, int fret)
{
    return property("String", "<String>" + std::to_string(string) + "</String>")
           + property("Fret", "<Fret>" + std::to_string(fret) + "</Fret>");
}

TEST(GPIFReaderTest, NotePitchComesFromTheStringsElseTheMidiNumber)
{
    // Strings count from 0 at the lowest, so string 2 is 38 and fret 3 makes 41. String 4 lies
    // past the four entries: the pitch is missing, yet string and fret are kept as read. A Midi
    // number then supplies the pitch instead.
    const std::vector<std::int64_t> tuning{28, 33, 38, 43};
    EXPECT_EQ(note("<Properties>" + stringAndFret(2, 3) + "</Properties>", tuning).pitch, 41);
    const auto offString = note("<Properties>" + stringAndFret(4, 3) + "</Properties>", tuning);
    EXPECT_EQ(offString.pitch, std::nullopt);
    EXPECT_EQ(offString.string, 4);
    EXPECT_EQ(offString.fret, 3);
    EXPECT_EQ(
        note("<Properties>" + stringAndFret(4, 3) + property("Midi", "<Number>50</Number>") + "</Properties>",
             tuning)
            .pitch,
        50);
    const std::vector<std::int64_t> huge{INT64_MAX};
    EXPECT_EQ(note("<Properties>" + stringAndFret(0, 3) + "</Properties>", huge).pitch, std::nullopt)
        << "an overflowing pitch counts as missing";
}

TEST(GPIFReaderTest, NoteArticulationTechniquesAndBends)
{
    // 12 includes the 8 that means accent alone, yet it must give marcato only; 17 includes the 16
    // of tenuto and must give staccato only. The stronger reading therefore has to be tested
    // first. Text that is no number leaves the default articulation.
    const struct {
        std::string accent;
        Articulation articulation;
    } accents[] = {
        {"12", {Articulation::Attack::marcato, Articulation::Length::normal}},
        {"8", {Articulation::Attack::accent, Articulation::Length::normal}},
        {"17", {Articulation::Attack::none, Articulation::Length::staccato}},
        {"16", {Articulation::Attack::none, Articulation::Length::tenuto}},
        {"x", {}},
    };
    for (const auto& c : accents) {
        EXPECT_EQ(note("<Accent>" + c.accent + "</Accent>").articulation, c.articulation) << c.accent;
    }

    // One note carries many marks at once to show that none hides another. Muted sets its own
    // field and adds no technique, which the exact comparison of the technique set confirms;
    // AntiAccent is what yields ghost.
    const auto rich =
        note(R"(<Tie origin="false" destination="true"/><Vibrato>Slight</Vibrato><AntiAccent/>)"
             "<Properties>"
             + property("HarmonicType", "<HType>Artificial</HType>") + property("PalmMuted", "<Enable/>")
             + property("HopoDestination", "<Enable/>") + property("Muted", "<Enable/>") + "</Properties>");
    EXPECT_TRUE(rich.tieDestination);
    EXPECT_TRUE(rich.muted);
    EXPECT_EQ(rich.link, NoteLink::legato);
    EXPECT_EQ(rich.techniques, PlayingTechniques::vibrato | PlayingTechniques::ghost
                                   | PlayingTechniques::palmMute | PlayingTechniques::artificialHarmonic);

    // Bended is included for each case here, since the values alone must not produce a bend.
    const auto bend = [](const std::string& values) {
        return note("<Properties>" + property("Bended", "<Enable/>") + values + "</Properties>").bend;
    };
    const auto value = [](const std::string& name, double v) {
        return property(name, "<Float>" + std::to_string(v) + "</Float>");
    };
    // A value of 100 equals 4 in the result and 50 equals 2, so 25 makes one unit. A start above
    // zero makes it a pre-bend; an end that falls back to a missing, hence zero, destination makes
    // it a release. The size is taken from the highest point, so the middle 50 gives way to the
    // destination 100.
    EXPECT_EQ(bend(value("BendMiddleValue", 50) + value("BendDestinationValue", 100)),
              Bend(Bend::Kind::bend, 4));
    EXPECT_EQ(bend(value("BendMiddleValue", 100)), Bend(Bend::Kind::bendRelease, 4));
    EXPECT_EQ(bend(value("BendOriginValue", 50) + value("BendDestinationValue", 50)),
              Bend(Bend::Kind::preBend, 2));
    EXPECT_EQ(bend(value("BendOriginValue", 100)), Bend(Bend::Kind::preBendRelease, 4));
    EXPECT_EQ(bend(""), std::nullopt);
    EXPECT_EQ(note("<Properties>" + value("BendDestinationValue", 100) + "</Properties>").bend, std::nullopt)
        << "no bend without Bended";
}

TEST(GPIFReaderTest, OutgoingLinksAndBeatTechniques)
{
    const auto link = [](const std::string& properties) {
        return GPIF::outgoingLink(element("<Note><Properties>" + properties + "</Properties></Note>"));
    };
    // Flags 3 contains 1, yet it has to give a plain slide and not a shift slide. Flags 4 does not
    // keep HopoOrigin from making the link legato.
    EXPECT_EQ(link(property("Slide", "<Flags>3</Flags>")), NoteLink::slide);
    EXPECT_EQ(link(property("Slide", "<Flags>1</Flags>")), NoteLink::shiftSlide);
    EXPECT_EQ(link(property("Slide", "<Flags>4</Flags>") + property("HopoOrigin", "<Enable/>")),
              NoteLink::legato);
    EXPECT_EQ(link(""), NoteLink::none);

    const auto beat = [](const std::string& content) {
        return GPIF::beatTechniques(element("<Beat>" + content + "</Beat>"));
    };
    // When a beat is marked both popped and slapped, a single technique results, and slap wins.
    EXPECT_EQ(beat("<Properties>" + property("Popped", "") + property("Slapped", "") + "</Properties>"),
              PlayingTechniques::slap);
    // Free text counts as a technique only when the whole trimmed text is a known mark: " P " is
    // accepted, while "TX", "TSV" and the lower-case "t" give nothing. This keeps ordinary words
    // from being read as playing marks.
    const struct {
        std::string text;
        PlayingTechniques techniques;
    } marks[] = {{"T", PlayingTechniques::slap},
                 {" P ", PlayingTechniques::pop},
                 {"PS", PlayingTechniques::pop},
                 {"TX", {}},
                 {"t", {}},
                 {"TSV", {}},
                 {"", {}}};
    for (const auto& c : marks) {
        EXPECT_EQ(beat("<FreeText>" + c.text + "</FreeText>"), c.techniques) << c.text;
    }
}

} // namespace
} // namespace qv
