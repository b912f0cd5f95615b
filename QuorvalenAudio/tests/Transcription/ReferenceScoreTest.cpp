/*
 * Reference notes are read here from delimited text, an event list in XML and a MusicXML score,
 * first through the reader for each format and then through load, which picks a reader by looking
 * at the content. Small documents are assembled from string helpers and the resulting notes are
 * compared whole, including string, fret, style and link. Text and event lists give onsets in
 * seconds and are marked as timed; scores give onsets in quarters and are not. Bad single entries
 * are mostly skipped, whereas an onset out of range, broken XML or excessive nesting or size
 * refuses the whole input.
 */
#include "QuorvalenAudio/Transcription/ReferenceScore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qv {
namespace {

using ReferenceScore::Note;

// The span points into the caller's text without copying it. A temporary string works as an
// argument because it lives until the end of the full expression that contains the read.
std::span<const std::uint8_t> bytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Builds an expected note that is not dead and has no style. Dead notes and notes with a style are
// written out as Note in the tests.
Note heard(double onset, std::int64_t pitch, std::optional<std::int64_t> openString = std::nullopt,
           std::optional<std::int64_t> fret = std::nullopt, NoteLink link = NoteLink::none)
{
    return Note{onset, pitch, false, openString, fret, std::nullopt, link};
}

// Wraps the given measures in a score with a single part. A refused score comes back as an empty
// list, so an expected {} in the tables stands for a refusal as well as for no notes.
std::vector<Note> musicXML(std::string_view part)
{
    const std::string document = "<?xml version=\"1.0\"?><score-partwise><part id=\"P1\">" + std::string(part)
                                 + "</part></score-partwise>";
    const auto reference = ReferenceScore::readMusicXML(bytes(document), "take.musicxml");
    return reference ? reference->notes : std::vector<Note>{};
}

// The extra elements go after the duration, and the default duration of 1 is one quarter as long
// as no divisions are set.
std::string pitched(const char* step, int octave, const char* extra = "", int duration = 1)
{
    return "<note><pitch><step>" + std::string(step) + "</step><octave>" + std::to_string(octave)
           + "</octave></pitch><duration>" + std::to_string(duration) + "</duration>" + extra + "</note>";
}

TEST(ReferenceScoreTest, ReadsDelimitedTextLineByLine)
{
    struct Case {
        const char* text;
        std::vector<Note> notes;
    };
    // The open string is the pitch less the fret, here 33 - 5 = 28, and the column before the fret
    // does not enter into it.
    const Note dead{0.5, 33, true, 28, 5, "FS", NoteLink::none};
    // With two columns the pitch is the second, with more it is the third. Halves round away from
    // zero, so 32.5 gives 33 and -0.5 gives -1. A header, a comment or a line with an unreadable
    // number is passed over, and a fret such as x5 is dropped while its note stays. An onset that
    // is negative or above 86400 s, one day, refuses the text even though the line before it is
    // good.
    const Case cases[] = {
        {"0.50;33", {heard(0.5, 33)}},
        {"0.5,0.8,33,2,5,FS,dn", {dead}},
        {"0.5,,33", {heard(0.5, 33)}},
        {"onset,pitch\n1.0\t40\r\n0.25 , 32.5\n\n2,-0.5", {heard(0.25, 33), heard(1.0, 40), heard(2, -1)}},
        {"1,40\u20281,41\u20290.5,42", {heard(0.5, 42), heard(1, 40), heard(1, 41)}},
        {"0.5,0.8,33,2,x5", {heard(0.5, 33)}},
        {"0.5,0.8,33,2,5, ,", {heard(0.5, 33, 28, 5)}},
        {"# a comment\n0.5\n1e400,40\n0.5,40000000000000000000", {}},
        {"0.5,40\n-1,40", {}},
        {"0.5,40\n1e308,40", {}},
        {"0.5,40\n86401,40", {}},
    };
    for (const Case& c : cases) {
        const auto reference = ReferenceScore::readDelimitedText(c.text, "take.csv");
        // Text that yields no note must give no reference at all, not an empty one.
        ASSERT_EQ(reference.has_value(), !c.notes.empty()) << c.text;
        if (reference) {
            EXPECT_EQ(reference->notes, c.notes) << c.text;
            EXPECT_TRUE(reference->isTimed);
            EXPECT_EQ(reference->name, "take.csv");
        }
    }
}

TEST(ReferenceScoreTest, ReadsAnEventListSortedByOnset)
{
    // Five events leave three notes: the one with the onset "later" and the one without a pitch
    // are skipped. A fret that is no number is dropped but its note is kept, and an empty
    // excitation style counts as none.
    const auto reference = ReferenceScore::readEventXML(bytes(R"(<?xml version="1.0"?><events>
        <event><onsetSec> 1.5 </onsetSec><pitch>40</pitch><fretNumber>0</fretNumber>
               <excitationStyle>PK</excitationStyle><expressionStyle>dn</expressionStyle></event>
        <event><onsetSec>0.5</onsetSec><pitch>32.5</pitch><excitationStyle></excitationStyle></event>
        <event><onsetSec>later</onsetSec><pitch>40</pitch></event>
        <event><onsetSec>0.7</onsetSec></event>
        <event><onsetSec>0.5</onsetSec><pitch>35</pitch><fretNumber>two</fretNumber></event>
    </events>)"),
                                                        "take.xml");
    ASSERT_TRUE(reference);
    // The two events at 0.5 s keep their order in the document. Fret 0 makes the open string equal
    // to the pitch, 40.
    const std::vector<Note> expected{heard(0.5, 33), heard(0.5, 35),
                                     Note{1.5, 40, true, 40, 0, "PK", NoteLink::none}};
    EXPECT_EQ(reference->notes, expected);
    EXPECT_TRUE(reference->isTimed);
    EXPECT_FALSE(
        ReferenceScore::readEventXML(bytes("<events><event><pitch>40</pitch></event></events>"), "x"));
    EXPECT_FALSE(ReferenceScore::readEventXML(bytes("<events><event><onsetSec>1</onsetSec>"), "x"));
    // The first event is valid, so these refusals come from the second onset alone.
    for (const char* onset : {"-1", "1e308"}) {
        EXPECT_FALSE(ReferenceScore::readEventXML(
            bytes("<events><event><onsetSec>1</onsetSec><pitch>40</pitch></event><event><onsetSec>"
                  + std::string(onset) + "</onsetSec><pitch>40</pitch></event></events>"),
            "x"))
            << onset;
    }
}

TEST(ReferenceScoreTest, ReadsTheFirstVoiceOfAScoresFirstPart)
{
    struct Case {
        const char* what;
        std::string part;
        std::vector<Note> notes;
    };
    // With two divisions to a quarter, the first voice fills one quarter and the second, after the
    // backup, fills two. The next measure starts after the longer voice, so D2 is expected at 2
    // and not at 1.
    const std::string twoVoices =
        "<measure><attributes><divisions>2</divisions></attributes>" + pitched("E", 1, "<voice>1</voice>", 2)
        + "<backup><duration>2</duration></backup>" + pitched("A", 1, "<voice>2</voice>", 4)
        + "</measure><measure>" + pitched("D", 2, "<voice>1</voice>", 2) + "</measure>";
    // Three quarters in divisions of `divisions`, then one quarter.
    const auto divided = [](const char* divisions) {
        // The first note lasts three divisions, so the second is at quarter 3 just when the
        // divisions fall back to 1.
        return "<measure><attributes><divisions>" + std::string(divisions) + "</divisions></attributes>"
               + pitched("E", 1, "", 3) + pitched("A", 1) + "</measure>";
    };
    // A chromatic shift of 0 with an octave change of -1 lowers the pitch by 12 semitones.
    const std::string transposedDown = "<attributes><transpose><chromatic>0</chromatic>"
                                       "<octave-change>-1</octave-change></transpose></attributes>";
    // Pitches follow MIDI numbering with E1 as 28. The chord keeps G1 because it is written first,
    // although E1 is lower. The lower-case step c gives no note but still takes its quarter, which
    // puts the A1 after it at 3, and where a slide and a slur both end, the slide wins. In the
    // last case E3 is 52: the first clef makes it 40 and the transposition 28. Repeating that
    // transposition does not add up, and one without an octave change brings back 40.
    const Case cases[] = {
        {"divisions of 0 count as 1", divided("0"), {heard(0, 28), heard(3, 33)}},
        {"negative divisions count as 1", divided("-2"), {heard(0, 28), heard(3, 33)}},
        {"divisions that are no number count as 1", divided("four"), {heard(0, 28), heard(3, 33)}},
        {"a backup before the start refuses the score",
         "<measure>" + pitched("E", 1) + "<backup><duration>3</duration></backup>" + pitched("F", 1)
             + "</measure>",
         {}},
        {"a note past a day of quarters refuses the score",
         "<measure><forward><duration>1e300</duration></forward>" + pitched("E", 1) + "</measure>",
         {}},
        {"two voices", twoVoices, {heard(0, 28), heard(2, 38)}},
        {"a note of no length sounds at its onset and takes no time",
         "<measure>" + pitched("E", 1) + pitched("A", 1, "", 0) + pitched("D", 2) + "</measure>",
         {heard(0, 28), heard(1, 33), heard(1, 38)}},
        {"a chord gives its first written note",
         "<measure>" + pitched("G", 1) + pitched("E", 1, "<chord/>") + pitched("B", 1, "<chord/>")
             + pitched("A", 1) + "</measure>",
         {heard(0, 31), heard(1, 33)}},
        {"a tie continues a note",
         "<measure>" + pitched("E", 1, "<tie type=\"start\"/>") + pitched("E", 1, "<tie type=\"stop\"/>")
             + pitched("A", 1) + "</measure>",
         {heard(0, 28), heard(2, 33)}},
        {"a grace note takes no time",
         "<measure>" + pitched("F", 1, "<grace/>", 0) + pitched("E", 1) + "</measure>",
         {heard(0, 28)}},
        {"alterations, rests and dead notes",
         "<measure>" + std::string("<note><rest/><duration>1</duration></note>")
             + "<note><pitch><step>B</step><alter>-1</alter><octave>1</octave></pitch><duration>1</duration>"
               "<notehead>x</notehead></note>"
             + pitched("c", 1)
             + pitched("A", 1, "<notations><slide type=\"stop\"/><slur type=\"stop\"/></notations>")
             + "</measure>",
         {Note{1, 34, true, std::nullopt, std::nullopt, std::nullopt, NoteLink::none},
          heard(3, 33, std::nullopt, std::nullopt, NoteLink::slide)}},
        {"the first clef's octave and the transposition in force shift the pitch",
         "<measure><attributes><clef><clef-octave-change>-1</clef-octave-change></clef>"
         "<clef><clef-octave-change>-1</clef-octave-change></clef></attributes>"
             + pitched("E", 3) + transposedDown + pitched("E", 3) + "</measure><measure>" + transposedDown
             + pitched("E", 3)
             + "</measure><measure><attributes><transpose><chromatic>0</chromatic></transpose>"
             + "</attributes>" + pitched("E", 3) + "</measure>",
         {heard(0, 40), heard(1, 28), heard(2, 28), heard(3, 40)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(musicXML(c.part), c.notes) << c.what;
    }
}

TEST(ReferenceScoreTest, ATablatureStaffLendsStringsFretsAndLinks)
{
    const std::string tuning =
        "<attributes><divisions>1</divisions><staff-details number=\"2\">"
        "<staff-tuning line=\"1\"><tuning-step>E</tuning-step><tuning-octave>1</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"2\"><tuning-step>A</tuning-step><tuning-octave>1</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"3\"><tuning-step>D</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
        "</staff-details></attributes>";
    // The written pitch is a fixed C1, 24, which fits none of the frets. If it leaked into the
    // result, the comparison would fail.
    const auto tabNote = [](int string, int fret, const char* extra) {
        return "<note><pitch><step>C</step><octave>1</octave></pitch><duration>1</duration><staff>2</staff>"
               "<notations><technical><string>"
               + std::to_string(string) + "</string><fret>" + std::to_string(fret) + "</fret>" + extra
               + "</technical></notations></note>";
    };
    const std::string tab = tabNote(3, 2, "") + tabNote(3, 4, "<hammer-on type=\"stop\"/>");
    // B1 and C#2 are 35 and 37, the same pitches that string 3 gives at frets 2 and 4, so the two
    // staves agree note by note.
    const std::string staffOne = pitched("B", 1, "<staff>1</staff>")
                                 + "<note><pitch><step>C</step><alter>1</alter><octave>2</octave></pitch>"
                                   "<duration>1</duration><staff>1</staff></note>";
    // This note names no staff and carries its own tablature: 43 + 2 = 45 replaces the written 24.
    const std::string own =
        "<note><pitch><step>C</step><octave>1</octave></pitch><duration>1</duration>"
        "<notations><technical><string>1</string><fret>2</fret></technical></notations></note>";
    // The backup of two quarters returns to the start of the measure, so the tablature notes share
    // their onsets with those on staff 1. Without it they would follow them at 2 and 3.
    const auto notes = musicXML("<measure>" + tuning + staffOne + "<backup><duration>2</duration></backup>"
                                + tab + "</measure><measure>" + own + "</measure>");
    // The written pitch stays on staff 1; a note with its own tablature takes its pitch from it.
    const std::vector<Note> expected{heard(0, 35, 33, 2), heard(1, 37, 33, 4, NoteLink::legato),
                                     heard(2, 45, 43, 2)};
    EXPECT_EQ(notes, expected);
}

TEST(ReferenceScoreTest, ASecondPartAndForeignXMLGiveNothing)
{
    const std::string secondPart = "<score-partwise><part id=\"P1\"><measure>" + pitched("E", 1)
                                   + "</measure></part><part id=\"P2\"><measure>" + pitched("A", 1)
                                   + "</measure></part></score-partwise>";
    const auto reference = ReferenceScore::readMusicXML(bytes(secondPart), "two.musicxml");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->notes, std::vector<Note>{heard(0, 28)});
    // A score holds quarters and no tempo is applied, so its onsets must not be taken for seconds.
    EXPECT_FALSE(reference->isTimed);
    EXPECT_FALSE(ReferenceScore::readMusicXML(bytes("<score-timewise><measure/></score-timewise>"), "x"));
    EXPECT_FALSE(ReferenceScore::readMusicXML(bytes("<score-partwise><part>"), "x"));
}

// The parser keeps no text outside the root, so the bytes decide: the score import refuses such
// a file, and the reference reader refuses the same bytes.
TEST(ReferenceScoreTest, RefusesTextOutsideTheRootElement)
{
    const std::string score =
        "<score-partwise><part id=\"P1\"><measure>" + pitched("E", 1) + "</measure></part></score-partwise>";
    // A line break after the root is allowed. This also shows that the score itself is readable,
    // so the refusals below are due to the added text.
    ASSERT_TRUE(ReferenceScore::readMusicXML(bytes(score + "\n"), "plain.musicxml"));
    // The stray text stands after the root, before it, and after a comment that follows the root.
    for (const std::string& hostile : {score + "x", "x" + score, score + "<!-- -->tail"}) {
        EXPECT_FALSE(ReferenceScore::readMusicXML(bytes(hostile), "hostile.musicxml")) << hostile;
    }
    const std::string events = "<events><event><onsetSec>1</onsetSec><pitch>40</pitch></event></events>";
    ASSERT_TRUE(ReferenceScore::readEventXML(bytes(events), "take.xml"));
    EXPECT_FALSE(ReferenceScore::readEventXML(bytes(events + "x"), "take.xml"));
}

TEST(ReferenceScoreTest, RefusesDocumentsNestedTooDeeply)
{
    // A valid note comes before the nesting and all tags are closed, so depth is the one reason
    // left to refuse. The three outer elements put the innermost one at maximumDepth + 3.
    std::string deep = "<score-partwise><part><measure>" + pitched("E", 1);
    for (int i = 0; i < ReferenceScore::maximumDepth; ++i) {
        deep += "<d>";
    }
    for (int i = 0; i < ReferenceScore::maximumDepth; ++i) {
        deep += "</d>";
    }
    deep += "</measure></part></score-partwise>";
    EXPECT_FALSE(ReferenceScore::readMusicXML(bytes(deep), "deep.musicxml"));
}

class ReferenceFileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& content)
    {
        const auto path = folder_ / name;
        // Binary mode keeps line ends and invalid bytes exactly as given. The temporary stream
        // closes at the end of the statement, so the file is complete before load opens it.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    void SetUp() override
    {
        folder_ = std::filesystem::path(QV_TEST_OUTPUT_DIR) / "ReferenceFileTest";
        // Does not fail if the folder is left from an earlier run. Old files stay in it, and write
        // replaces those of the same name.
        std::filesystem::create_directories(folder_);
    }

    std::filesystem::path folder_;
};

TEST_F(ReferenceFileTest, RecognisesTheKindByContent)
{
    const std::string event = "<event><onsetSec>0.5</onsetSec><pitch>40</pitch></event>";
    const std::string events = "<?xml version=\"1.0\"?><events>" + event + "</events>";
    // The .txt name does not matter, since the content marks it as an event list.
    const auto list = ReferenceScore::load(write("list.txt", events));
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isTimed);
    EXPECT_EQ(list->name, "list.txt");
    // The markers must lie in the first 8,192 bytes; otherwise it is taken for a score.
    const std::string late =
        "<?xml version=\"1.0\"?><events><!--" + std::string(8200, ' ') + "-->" + event + "</events>";
    EXPECT_FALSE(ReferenceScore::load(write("late.xml", late)));
    // An event tag with an attribute is not recognised as an event list either, so load is
    // expected to give nothing.
    EXPECT_FALSE(ReferenceScore::load(write("attributes.xml",
                                            "<?xml version=\"1.0\"?><events><event id=\"1\">"
                                            "<onsetSec>1</onsetSec><pitch>40</pitch></event></events>")));
    const auto score =
        ReferenceScore::load(write("score.xml", "<score-partwise><part><measure>" + pitched("E", 1)
                                                    + "</measure></part></score-partwise>"));
    ASSERT_TRUE(score);
    EXPECT_FALSE(score->isTimed);
    // Invalid bytes do not refuse a text file. Those in the unused second column have no effect,
    // and the one in the style becomes the replacement character U+FFFD, written as three bytes in
    // UTF-8.
    const auto text = ReferenceScore::load(write("take.csv", "0.5;\xff\xfe;40;x;2;st\xff"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->notes.front().style, "st\xef\xbf\xbd");
    EXPECT_FALSE(ReferenceScore::load(folder_ / "missing.csv"));
}

TEST_F(ReferenceFileTest, RefusesFilesAboveTheSizeLimit)
{
    std::string large = "0.5,40\n";
    // Padding with line breaks adds blank lines but no notes, so size is all that changes. One
    // byte above the limit is refused and exactly the limit is accepted.
    large.resize(ReferenceScore::maximumBytes + 1, '\n');
    EXPECT_FALSE(ReferenceScore::load(write("large.csv", large)));
    large.resize(ReferenceScore::maximumBytes);
    EXPECT_TRUE(ReferenceScore::load(write("large.csv", large)));
}

} // namespace
} // namespace qv
