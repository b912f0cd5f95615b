/*
 * Checks the MusicXML importer from the outside: small documents are put together from string
 * helpers, imported, and the resulting Score or Failure is compared with worked-out values. The
 * document builder wraps measure contents in a one-part score, the note and rest builders fill
 * them, and the unwrapping helper turns a refusal into a test failure. Flat lists of pitches and
 * onsets then make whole scores comparable in one line. Onsets and lengths are in seconds, so with
 * the 120 bpm used when a document gives no tempo, a quarter lasts 0.5. The last test skips the
 * import and sets the fields of a Reader by hand.
 */
#include "Interchange/GuitarPro/ContainerFixtures.h"
#include "Interchange/InterchangeTestSupport.h"
#include "Interchange/MusicXml/Reader.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"

#include "QuorvalenModels/Score/ScoreLimits.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Failure = MusicXMLImport::Failure;

// The result is a view that copies nothing, so the string must outlive its use. A temporary string
// is fine only inside the same full expression, as in the overlong title test.
std::span<const std::byte> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

// The refusal comes back as a value, so tests that expect one call this directly. No warnings
// object is passed here; the test that needs one calls importScore itself.
std::variant<Score, Failure> importText(const std::string& text)
{
    return MusicXMLImport::importScore(bytesOf(text), "fallback", test::exportDate(), {});
}

// For tests that expect success. A refusal is recorded with its key and an empty score is
// returned, so the caller keeps running; a test that indexes into the notes should therefore
// assert their number first.
Score imported(const std::string& text)
{
    auto result = importText(text);
    if (!std::holds_alternative<Score>(result)) {
        // ADD_FAILURE is used because the ASSERT macros return without a value and so do not
        // compile in a function that returns a Score.
        ADD_FAILURE() << "refused: " << MusicXMLImport::localizationKey(std::get<Failure>(result));
        return test::scoreWithNotes({});
    }
    // Calling std::get on the moved variant moves the score out instead of copying it.
    return std::get<Score>(std::move(result));
}

/// A partwise document of one part whose measures hold the given contents.
std::string document(const std::vector<std::string>& measures, const std::string& head = {},
                     const std::string& tail = {})
{
    // The XML declaration is exactly 21 characters long, and a refusal case below cuts it off with
    // substr(21) to put its own text in front of the root element. Head lands before the part
    // list, for titles and credits; tail lands after the first part has closed, so it can carry a
    // second part.
    std::string text = "<?xml version=\"1.0\"?>\n<score-partwise version=\"4.0\">" + head
                       + "<part-list><score-part id=\"P1\"><part-name>B</part-name></score-part></part-list>"
                         "<part id=\"P1\">";
    for (const std::string& measure : measures) {
        text += "<measure>" + measure + "</measure>";
    }
    return text + "</part>" + tail + "</score-partwise>";
}

// The duration counts divisions, not quarters, and is written as given, even when negative. Extra
// markup becomes a sibling after the duration, which is where chord, voice, staff, tie and
// notations are placed. C in octave 3 is MIDI note 48, the base for the expected pitches.
std::string note(const std::string& step, int octave, int duration, const std::string& extra = {})
{
    return "<note><pitch><step>" + step + "</step><octave>" + std::to_string(octave)
           + "</octave></pitch><duration>" + std::to_string(duration) + "</duration>" + extra + "</note>";
}

std::string rest(int duration, const std::string& extra = {})
{
    return "<note><rest/><duration>" + std::to_string(duration) + "</duration>" + extra + "</note>";
}

// Goes at the start of a measure's contents. With one division to the quarter, a duration of 1 is
// a quarter note.
const std::string divisionsOne = "<attributes><divisions>1</divisions></attributes>";

// A rest is listed as -1, so that rests the importer adds or keeps show up in the comparison
// instead of being skipped.
std::vector<std::int64_t> pitches(const Score& score)
{
    std::vector<std::int64_t> result;
    for (const auto& n : score.notes) {
        result.push_back(n.isRest() ? -1 : n.midiNote());
    }
    return result;
}

// Positions in seconds, so an expected value depends on the tempo: two quarters at 120 bpm give
// 1.0.
std::vector<double> onsets(const Score& score)
{
    std::vector<double> result;
    for (const auto& n : score.notes) {
        result.push_back(n.onset());
    }
    return result;
}

TEST(MusicXmlImportTest, RefusesWhatIsNotADocumentWithNotes)
{
    // Pairs a document with the reason for its refusal. A document can be well formed and still be
    // empty, as when its one note is unpitched. An undeclared entity or a bare ampersand in a mere
    // title refuses the whole document. In the backup case the position goes from 1 back by 3 to
    // -2, so the D would start before the song.
    const std::vector<std::pair<std::string, Failure>> cases{
        {"", Failure::unreadable},
        {"plain text", Failure::unreadable},
        {"<score-partwise><part>", Failure::unreadable},
        {"<a/><b/>", Failure::unreadable},
        {document({note("C", 3, 1)}) + "trailing", Failure::unreadable},
        {document({note("C", 3, 1)}) + "trailing<!-- -->", Failure::unreadable},
        {"<?xml version=\"1.0\"?>leading" + document({note("C", 3, 1)}).substr(21), Failure::unreadable},
        {document({note("C", 3, 1)}, "<work><work-title>Tom &foo; Jerry</work-title></work>"),
         Failure::unreadable},
        {document({note("C", 3, 1)}, "<work><work-title>Tom & Jerry</work-title></work>"),
         Failure::unreadable},
        {document({}), Failure::empty},
        {document(
             {"<note><unpitched><display-step>C</display-step></unpitched><duration>1</duration></note>"}),
         Failure::empty},
        // No measure length can be made from a beat type below 1.
        {document({"<attributes><time><beats>4</beats><beat-type>0</beat-type></time></attributes>"
                   + note("C", 3, 1)}),
         Failure::unreadable},
        {document({"<attributes><time><beats>4</beats><beat-type>-2</beat-type></time></attributes>"
                   + note("C", 3, 1)}),
         Failure::unreadable},
        // Notes that end before they start, last forever or sound before the song.
        {document({divisionsOne + note("C", 3, -1)}), Failure::unreadable},
        {document(
             {divisionsOne
              + "<note><pitch><step>C</step><octave>3</octave></pitch><duration>1e30</duration></note>"}),
         Failure::unreadable},
        {document(
             {divisionsOne + note("C", 3, 1) + "<backup><duration>3</duration></backup>" + note("D", 3, 1)}),
         Failure::unreadable},
        // More measures than a score may have.
        {document(std::vector<std::string>(100'001, rest(1))), Failure::tooLarge},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        const auto result = importText(text);
        // Must be fatal: std::get on the next line throws if the import gave a score.
        ASSERT_TRUE(std::holds_alternative<Failure>(result));
        EXPECT_EQ(std::get<Failure>(result), expected);
    }
}

// Unlike the undeclared entity in the refusal cases, this one is declared, and the import is
// expected to succeed without its content. The CDATA title holds a bare ampersand, which is
// refused in ordinary text.
TEST(MusicXmlImportTest, NeverFetchesEntitiesAndReadsCdataAsText)
{
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE score-partwise SYSTEM \"http://127.0.0.1:9/never.dtd\" "
        "[<!ENTITY outside SYSTEM \"file:///etc/passwd\">]>\n"
        "<score-partwise><movement-title><![CDATA[A & B]]></movement-title>"
        "<part><measure><attributes><divisions>1</divisions></attributes>"
        "<note><pitch><step>C</step><octave>3</octave></pitch><duration>1</duration></note>"
        "<direction placement=\"below\"><direction-type><words>&outside;</words></direction-type>"
        "</direction></measure></part></score-partwise>";
    const Score score = imported(text);
    EXPECT_EQ(score.title, "A & B");
    // Words placed below the staff become lyrics, so this is where the content of the entity would
    // turn up. Having no lyric lines at all also passes.
    for (const auto& line : score.lyrics.lines()) {
        EXPECT_EQ(line.text.find("root:"), std::string::npos);
    }
}

TEST(MusicXmlImportTest, ReadsTheFirstVoiceOfStaffOne)
{
    // A chord gives its lowest note whatever its order, a second voice after a backup gives
    // no notes but the measure ends where the longer voice ends; the second part is not read.
    const std::string measure1 =
        divisionsOne + note("E", 3, 1) + note("C", 3, 1, "<chord/>") + note("G", 3, 1, "<chord/>")
        + note("D", 3, 1) + "<backup><duration>2</duration></backup>" + note("G", 2, 4, "<voice>2</voice>");
    // The B in the second part would appear as 71 in the pitches if that part were read.
    const Score score =
        imported(document({measure1, note("A", 2, 1)}, {},
                          "<part id=\"P2\"><measure>" + note("B", 4, 1) + "</measure></part>"));
    // E, C and G sound together as 52, 48 and 55, and the chord keeps 48. D follows as 50, and A
    // in the next measure is 45.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{48, 50, 45}));
    // The backup of 2 returns to the start of the measure, where the second voice's note of 4
    // quarters begins. The measure is thus 4 quarters long although the first voice fills only 2,
    // and A starts at 4 * 0.5 = 2.0.
    EXPECT_EQ(onsets(score), (std::vector<double>{0.0, 0.5, 2.0}));
}

TEST(MusicXmlImportTest, NotesAndRestsOfNoLengthAreKept)
{
    // A duration of 0, or none at all, is a note of no length that moves nothing after it.
    const std::string noDuration = "<note><pitch><step>F</step><octave>3</octave></pitch></note>";
    const Score score = imported(document(
        {divisionsOne + note("C", 3, 1) + note("D", 3, 0) + rest(0) + noDuration + note("E", 3, 1)}));
    // D, the rest, F and E all start at 0.5, so only their order in the list tells them apart. It
    // must stay the order of the document: 50, -1, 53, 52.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{48, 50, -1, 53, 52}));
    // The only measure holds two quarters, less than a full 4/4, and still gets no filler rest in
    // front: C starts at 0.0. A short first measure followed by others is treated as a pickup
    // elsewhere in these tests.
    EXPECT_EQ(onsets(score), (std::vector<double>{0.0, 0.5, 0.5, 0.5, 0.5}));
    std::vector<double> lengths;
    for (const auto& n : score.notes) {
        lengths.push_back(n.duration());
    }
    EXPECT_EQ(lengths, (std::vector<double>{0.5, 0.0, 0.0, 0.0, 0.5}));
}

TEST(MusicXmlImportTest, AWholeMeasureRestOfStaffOneFixesTheLengthOfItsMeasure)
{
    // Staff 1 rests for 4 quarters while staff 2 reaches 6: the next measure starts at 4
    // quarters (2 s). A whole-measure rest of 2 on staff 2 fixes nothing: the measure still
    // ends where staff 1 ends, at 4.
    const std::string wholeRest = "<note><rest measure=\"yes\"/><duration>4</duration></note>";
    // The backup brings staff 2 to the start, so its note runs from 0 to 6 quarters. If the
    // longest voice decided here, D would start at 3.0 instead of 2.0.
    const Score onStaffOne =
        imported(document({divisionsOne + wholeRest + "<backup><duration>4</duration></backup>"
                               + note("C", 3, 6, "<staff>2</staff>"),
                           note("D", 3, 1)}));
    EXPECT_EQ(onsets(onStaffOne), (std::vector<double>{0.0, 2.0}));
    // The rest on staff 2 covers only 2 quarters. If it set the length of the measure, D would
    // start at 1.0.
    const Score onStaffTwo =
        imported(document({divisionsOne + note("C", 3, 4) + "<backup><duration>4</duration></backup>"
                               + "<note><rest measure=\"yes\"/><duration>2</duration><staff>2</staff></note>",
                           note("D", 3, 1)}));
    EXPECT_EQ(onsets(onStaffTwo), (std::vector<double>{0.0, 2.0}));
}

TEST(MusicXmlImportTest, PitchesComeFromStepsTranspositionOrTablature)
{
    const std::string tuning =
        "<staff-details><staff-tuning line=\"1\"><tuning-step>E</tuning-step>"
        "<tuning-octave>1</tuning-octave></staff-tuning><staff-tuning line=\"2\"><tuning-step>A"
        "</tuning-step><tuning-octave>1</tuning-octave></staff-tuning><staff-tuning line=\"3\">"
        "<tuning-step>D</tuning-step><tuning-octave>2</tuning-octave></staff-tuning>"
        "<staff-tuning line=\"4\"><tuning-step>G</tuning-step><tuning-octave>2</tuning-octave>"
        "</staff-tuning></staff-details>";
    const std::string attributes = "<attributes><divisions>1</divisions>" + tuning
                                   + "<transpose><chromatic>0</chromatic><octave-change>-1</octave-change>"
                                     "</transpose></attributes>";
    // String 4 at fret 0 gives 28, where the written C would give 48 - 12 = 36. C with an alter of
    // 1 is 49 - 12 = 37. An alter of 0.5 rounds up to the same 37. The last note has a lower-case
    // step, which is not accepted, so four notes give three pitches.
    const Score score = imported(document(
        {attributes
         + note("C", 3, 1, "<notations><technical><string>4</string><fret>0</fret></technical></notations>")
         + "<note><pitch><step>C</step><alter>1</alter><octave>3</octave></pitch><duration>1</duration></"
           "note>"
         + "<note><pitch><step>C</step><alter>0.5</alter><octave>3</octave></pitch><duration>1</duration></"
           "note>"
         + note("c", 3, 1)}));
    // The tablature gives the sounding pitch whatever the step; the steps are transposed.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{28, 37, 37}));
    EXPECT_EQ(score.tuningID, "standard");
}

TEST(MusicXmlImportTest, RepeatedTranspositionIsAppliedOnce)
{
    const std::string transpose =
        "<attributes><transpose><chromatic>0</chromatic><octave-change>-1</octave-change>"
        "</transpose></attributes>";
    const std::string perStaff = "<attributes><transpose number=\"1\"><chromatic>-2</chromatic></transpose>"
                                 "<transpose number=\"2\"><chromatic>-2</chromatic></transpose></attributes>";
    // Each note lasts 4 quarters to fill its measure; a shorter first measure would count as a
    // pickup and add a rest to the pitches.
    const Score score =
        imported(document({divisionsOne + transpose + note("C", 4, 4), transpose + note("C", 4, 4),
                           transpose + note("C", 4, 4), perStaff + note("C", 4, 4)}));
    // C in octave 4 is 60. Added up, the repeats would give 48, 36 and 24. In the last measure the
    // new interval replaces the octave, and stating it for two staves counts once: 60 - 2 = 58,
    // not 56.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{48, 48, 48, 58}));

    // Repeated with a chromatic step: each repeat states the same interval again.
    const std::string down = "<attributes><transpose><chromatic>-2</chromatic></transpose></attributes>";
    const Score stepped = imported(
        document({divisionsOne + down + note("C", 4, 4), down + note("C", 4, 4), down + note("C", 4, 4)}));
    // Adding up would give 58, 56 and 54.
    EXPECT_EQ(pitches(stepped), (std::vector<std::int64_t>{58, 58, 58}));
}

TEST(MusicXmlImportTest, GraceNotesDynamicsAndLinksTravelWithTheNextNote)
{
    const std::string grace =
        "<note><grace/><pitch><step>A</step><octave>2</octave></pitch><notehead>x</notehead>"
        "</note>";
    // The lambda is called at once with "f", so this is a plain string holding the markup of one
    // dynamic, not a function.
    const std::string dynamic = [](const char* name) {
        return std::string("<direction><direction-type><dynamics><") + name + "/></dynamics></direction-type>"
               + "</direction>";
    }("f");
    // The notes come out as rest, C, D, E, F and G at indexes 0 to 5. The grace notes stand before
    // the rest but belong to the next note with a pitch, so they have to be carried over the rest
    // to C.
    const Score score = imported(document(
        {divisionsOne + grace + grace + rest(1) + dynamic
             + note("C", 3, 1, "<notations><slur type=\"stop\"/></notations>") + dynamic + note("D", 3, 1)
             + note("E", 3, 1, "<notations><slide type=\"stop\"/></notations>"),
         note("F", 3, 1, "<notations><slide type=\"stop\"/><slur type=\"stop\"/></notations>")
             + note("G", 3, 1, "<notations><technical><hammer-on type=\"stop\"/></technical></notations>")}));
    // Fatal because fixed indexes are read below.
    ASSERT_EQ(score.notes.size(), 6u);
    const auto& first = score.notes[1];
    ASSERT_TRUE(first.grace());
    EXPECT_EQ(first.grace()->midiNote(), 45);
    EXPECT_TRUE(first.grace()->isMuted());
    // The slur that stops on C moves to its grace note, which is now the note before it in sound.
    // C itself is left with no link.
    EXPECT_EQ(first.grace()->link(), NoteLink::legato);
    EXPECT_EQ(first.link(), NoteLink::none);
    EXPECT_EQ(first.dynamic(), Dynamic::f);
    // The second f repeats the dynamic already in force, so D carries none.
    EXPECT_FALSE(score.notes[2].dynamic());
    // A slide alone is a shift slide, as on E. A slide together with a slur, as on F, is a plain
    // slide, and a hammer-on, as on G, is legato.
    EXPECT_EQ(score.notes[3].link(), NoteLink::shiftSlide);
    EXPECT_EQ(score.notes[4].link(), NoteLink::slide);
    EXPECT_EQ(score.notes[5].link(), NoteLink::legato);
}

TEST(MusicXmlImportTest, TechniquesBendsAndTuplets)
{
    const auto bend = [](const std::string& inside) {
        return "<notations><technical><bend>" + inside + "</bend></technical></notations>";
    };
    // With 3 divisions to the quarter, the durations of 3 are quarters and those of 2 are
    // quarter-note triplets.
    const Score score = imported(document(
        {"<attributes><divisions>3</divisions></attributes>"
             + note("C", 3, 3, bend("<bend-alter>1</bend-alter>"))
             + note("C", 3, 3, bend("<bend-alter>0.2</bend-alter>"))
             + note("C", 3, 3, bend("<bend-alter>5</bend-alter><pre-bend/><release/>"))
             + note("C", 3, 3, bend("<bend-alter>-1</bend-alter>")),
         note("C", 3, 2,
              "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
              "</time-modification><notehead parentheses=\"yes\">X</notehead>"
              "<notations><technical><other-technical>Slap</other-technical>"
              "<other-technical>pop</other-technical><other-technical>P.M.</other-technical></technical>"
              "<articulations><accent/><staccato/></articulations></notations>")
             + note("C", 3, 2,
                    "<time-modification><actual-notes>1</actual-notes><normal-notes>2</normal-notes>"
                    "</time-modification><notehead>x</notehead>")
             + note("C", 3, 2,
                    "<time-modification><actual-notes>2</actual-notes><normal-notes>2</normal-notes>"
                    "</time-modification>")}));
    ASSERT_EQ(score.notes.size(), 7u);
    // The file gives bends in semitones and Bend holds twice that number, so 1 becomes 2.
    EXPECT_EQ(score.notes[0].bend(), Bend(Bend::Kind::bend, 2));
    // 0.2 doubled is 0.4, which would round to nothing; a bend upwards keeps at least the smallest
    // step, 1.
    EXPECT_EQ(score.notes[1].bend(), Bend(Bend::Kind::bend, 1));
    // 5 doubled is 10, held to the upper limit of 8. A pre-bend and a release together form one
    // kind. A negative alter, as on the next note, gives no bend at all.
    EXPECT_EQ(score.notes[2].bend(), Bend(Bend::Kind::preBendRelease, 8));
    EXPECT_FALSE(score.notes[3].bend());
    EXPECT_EQ(score.notes[4].tuplet(), Tuplet(3, 2));
    // The parentheses make the note a ghost note. Slap leaves nothing behind when pop follows it
    // on the same note.
    EXPECT_EQ(score.notes[4].techniques(),
              PlayingTechniques::ghost | PlayingTechniques::pop | PlayingTechniques::palmMute);
    // The parenthesised X is not read as a muted note, while the plain x at index 5 is.
    EXPECT_FALSE(score.notes[4].isMuted());
    EXPECT_EQ(score.notes[4].articulation(),
              (Articulation{Articulation::Attack::accent, Articulation::Length::staccato}));
    // An actual count of 1 is raised to 2. The file's own 2 in the time of 2 changes no length and
    // gives no tuplet on the next note, so that decision goes by the numbers in the file, before
    // they are raised.
    EXPECT_EQ(score.notes[5].tuplet(), Tuplet(2, 2));
    EXPECT_TRUE(score.notes[5].isMuted());
    EXPECT_FALSE(score.notes[6].tuplet());
}

TEST(MusicXmlImportTest, TempoSignaturePickupAndTies)
{
    const std::string first =
        "<attributes><divisions>2</divisions><time><beats>40</beats><beat-type>4</beat-type>"
        "</time></attributes><direction><sound tempo=\"500\"/></direction>"
        + note("C", 3, 2, "<tie type=\"start\"/>");
    const std::string second =
        "<attributes><time><beats>3</beats><beat-type>4</beat-type></time></attributes>"
        + note("C", 3, 2, "<tie type=\"stop\"/>") + note("D", 3, 2, "<tie type=\"stop\"/>");
    const Score score = imported(document({first, second}));
    // 500 bpm is held to 400, and the 40 beats of the signature to 32.
    EXPECT_EQ(score.tempo.bpm(), 400);
    EXPECT_EQ(score.tempo.signature().beats(), 32);
    ASSERT_EQ(score.signatureChanges.size(), 1u);
    EXPECT_EQ(score.signatureChanges[0].measure, 2);
    EXPECT_EQ(score.signatureChanges[0].signature.beats(), 3);
    // The short first measure is a pickup: a rest fills the 39 quarters before it. The
    // tie onto the same pitch merges; the tie onto another pitch does not.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{-1, 48, 50}));
    // A quarter lasts 0.15 seconds at 400 bpm. The filler rest is worked out from the file's 40
    // beats, not the 32 stored: 40 - 1 = 39 quarters, or 5.85 seconds. The merged C is 1 + 1
    // quarters.
    const double quarter = 60.0 / 400;
    EXPECT_DOUBLE_EQ(score.notes[0].duration(), 39 * quarter);
    EXPECT_DOUBLE_EQ(score.notes[1].duration(), 2 * quarter);
}

TEST(MusicXmlImportTest, CompositeSignaturesAndMetronomeUnitsGiveTheFilesBars)
{
    const auto time = [](const std::string& pairs) {
        return "<attributes><time>" + pairs + "</time></attributes>";
    };
    const auto metronome = [](const std::string& unit) {
        return "<direction><direction-type><metronome>" + unit + "</metronome></direction-type></direction>";
    };
    // Each row changes the signature or the tempo and expects the default for the other: 4/4 and
    // 120 bpm. A sum of unlike units goes to the finer one, so 3/8 + 2/4 = 3/8 + 4/8 = 7/8. The
    // tempo is counted in quarters: a dotted quarter at 126 is 126 * 1.5 = 189, and an eighth at
    // 200 is 100. A metronome without a unit counts as quarters.
    const struct {
        std::string what;
        std::string first;
        int beats;
        int unit;
        double bpm;
    } cases[] = {
        {"3+2 over 8", time("<beats>3+2</beats><beat-type>8</beat-type>"), 5, 8, 120},
        {"3/8 + 2/4",
         time("<beats>3</beats><beat-type>8</beat-type><beats>2</beats><beat-type>4</beat-type>"), 7, 8, 120},
        {"interchangeable ignored",
         time("<beats>6</beats><beat-type>8</beat-type><interchangeable><beats>2</beats>"
              "<beat-type>4</beat-type></interchangeable>"),
         6, 8, 120},
        {"dotted quarter",
         metronome("<beat-unit>quarter</beat-unit><beat-unit-dot/><per-minute>126</per-minute>"), 4, 4, 189},
        {"half", metronome("<beat-unit>half</beat-unit><per-minute>60</per-minute>"), 4, 4, 120},
        {"eighth", metronome("<beat-unit>eighth</beat-unit><per-minute>200</per-minute>"), 4, 4, 100},
        {"no unit",
         "<direction><direction-type><metronome><per-minute>90</per-minute></metronome>"
         "</direction-type></direction>",
         4, 4, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Score score = imported(document({divisionsOne + c.first + note("C", 3, 1)}));
        EXPECT_EQ(score.tempo.signature().beats(), c.beats);
        EXPECT_EQ(denominator(score.tempo.signature().unit()), c.unit);
        EXPECT_DOUBLE_EQ(score.tempo.bpm(), c.bpm);
    }
}

// Chord symbols land on the beat where they stand: their own text when the file gives
// one, else a text made of root, kind and bass.
TEST(MusicXmlImportTest, HarmoniesBecomeTheChordGrid)
{
    const auto harmony = [](const std::string& inner) { return "<harmony>" + inner + "</harmony>"; };
    // The first symbol stands at beat 1, and its text is taken whole, without adding the root
    // again. The second follows two quarters, so it lands on beat 3. The third is written at the
    // same place, but its offset of 1 moves it to beat 4.
    const std::string first =
        "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time></"
        "attributes>"
        + harmony(R"(<root><root-step>F</root-step><root-alter>1</root-alter></root>)"
                  R"(<kind text="F♯m7♭5">half-diminished</kind>)")
        + note("C", 3, 2)
        + harmony("<root><root-step>B</root-step><root-alter>-1</root-alter></root><kind>dominant</kind>"
                  "<bass><bass-step>D</bass-step></bass>")
        + harmony("<root><root-step>G</root-step></root><kind>major</kind><offset>1</offset>")
        + note("D", 3, 1) + note("E", 3, 1);
    // Beats are counted in the unit of the signature. With 2 divisions to the quarter, the first
    // note is one eighth long, so in 3/8 the chord after it stands on beat 2.
    const std::string second = "<attributes><divisions>2</divisions><time><beats>3</beats><beat-type>8</"
                               "beat-type></time></attributes>"
                               + note("C", 3, 1)
                               + harmony("<root><root-step>A</root-step></root><kind>minor</kind>")
                               + note("C", 3, 2);
    const Score score = imported(document({first, second}));
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> chords;
    for (const ChordEntry& entry : score.grid.entries()) {
        chords.emplace_back(entry.measure(), entry.beat(), entry.symbol());
    }
    EXPECT_EQ(chords, (std::vector<std::tuple<std::int64_t, std::int64_t, std::string>>{
                          {1, 1, "F♯m7♭5"}, {1, 3, "Bb7/D"}, {1, 4, "G"}, {2, 2, "Am"}}));
}

TEST(MusicXmlImportTest, TheFirstTempoOfAnyPartIsTheScoresTempo)
{
    // The second part has no notes and stands later in the document, but its tempo is in measure
    // 1, while the first part gives its tempo only in measure 2. Position in time decides, not
    // order in the file.
    const std::string parts =
        "<part-list><score-part id=\"P1\"/><score-part id=\"P2\"/></part-list>"
        "<part id=\"P1\"><measure>"
        + divisionsOne + note("C", 3, 1) + "</measure><measure>"
        + "<direction><sound tempo=\"70\"/></direction>" + note("C", 3, 1)
        + "</measure></part>"
          "<part id=\"P2\"><measure><direction><sound tempo=\"96\"/></direction></measure></part>";
    const Score score = imported("<score-partwise version=\"4.0\">" + parts + "</score-partwise>");
    EXPECT_DOUBLE_EQ(score.tempo.bpm(), 96) << "the other part's tempo comes first";
}

TEST(MusicXmlImportTest, OverlongTextsAreCutAndToldAndHugeDocumentsRefusedUnread)
{
    const std::string longTitle(20'000, 'T');
    ImportWarnings warnings;
    const auto result =
        MusicXMLImport::importScore(bytesOf(document({divisionsOne + note("C", 3, 1)},
                                                     "<movement-title>" + longTitle + "</movement-title>")),
                                    "fallback", test::exportDate(), {}, &warnings);
    ASSERT_TRUE(std::holds_alternative<Score>(result));
    // The title is plain ASCII, so cutting by bytes and by characters gives the same text here.
    EXPECT_EQ(std::get<Score>(result).title, longTitle.substr(0, maximumNameBytes));
    EXPECT_TRUE(warnings.textsCut);

    // More markup than any real score: refused before a parse costs memory.
    const std::string markup(MusicXMLImport::maximumMarkup + 1, '<');
    // Created after the oversized text, so that the text's own memory is not counted. The import
    // only gets a view of it, and no single allocation may reach 1 MiB, which a copy or a parse
    // tree would.
    test::AllocationGuard guard;
    EXPECT_EQ(std::get<Failure>(importText(markup)), Failure::tooLarge);
    EXPECT_LT(guard.largestAllocation(), std::size_t{1} << 20);
}

TEST(MusicXmlImportTest, CompressedFilesAreReadThroughTheirContainer)
{
    const std::string score =
        document({divisionsOne + note("C", 3, 1)}, "<movement-title>Packed</movement-title>");
    const std::string container = R"(<?xml version="1.0"?><container><rootfiles>)"
                                  R"(<rootfile full-path="scores/song.musicxml"/></rootfiles></container>)";
    // The package lives until importScore returns, and the result is handed back by value, so the
    // bytes can go afterwards.
    const auto packed = [](const std::vector<test::ZipEntry>& entries) {
        const test::Bytes zip = test::zipPackage(entries);
        return MusicXMLImport::importScore(std::as_bytes(std::span(zip)), "fallback", test::exportDate(), {});
    };
    const auto read = packed({{"META-INF/container.xml", test::bytesOf(container), 8},
                              {"scores/song.musicxml", test::bytesOf(score), 8}});
    ASSERT_TRUE(std::holds_alternative<Score>(read));
    EXPECT_EQ(std::get<Score>(read).title, "Packed");
    EXPECT_EQ(pitches(std::get<Score>(read)), (std::vector<std::int64_t>{48}));
    // The same score packed without its container file is refused: the entry to read is found
    // through the path named there, not by looking for a file with a fitting name.
    const auto noContainer = packed({{"song.musicxml", test::bytesOf(score), 8}});
    EXPECT_EQ(std::get<Failure>(noContainer), Failure::unreadable);
}

TEST(MusicXmlImportTest, FileGivenCountsSaturateInsteadOfOverflowing)
{
    // Has 23 digits, more than a 64-bit integer can hold.
    const std::string huge = "99999999999999999999999";
    // The second attributes element replaces the extreme divisions and transposition before the
    // first note, so lengths and pitches come out normal; the first only has to be read without
    // overflow.
    const std::string text = document(
        {"<attributes><divisions>1e300</divisions><key><fifths>" + huge
             + "</fifths></key>"
               "<transpose><chromatic>"
             + huge + "</chromatic><octave-change>" + huge
             + "</octave-change></transpose>"
               "</attributes><attributes><divisions>1</divisions><transpose><chromatic>0</chromatic></"
               "transpose>"
               "</attributes>"
             + note("C", 3, 1,
                    "<time-modification><actual-notes>" + huge
                        + "</actual-notes><normal-notes>2</normal-notes></time-modification>")
             + "<note><pitch><step>C</step><octave>" + huge + "</octave></pitch><duration>1</duration></note>"
             + note("D", 3, 1,
                    "<notations><technical><string>" + huge + "</string><fret>" + huge
                        + "</fret></technical></notations>"),
         "<barline><repeat direction=\"backward\" times=\"" + huge + "\"/><ending number=\"" + huge
             + "\" type=\"stop\"/></barline>" + note("E", 3, 1)});
    const Score score = imported(text);
    // The first measure is a pickup of three quarters; the note of a huge octave is dropped.
    EXPECT_EQ(pitches(score), (std::vector<std::int64_t>{-1, 48, 50, 52}));
    // The actual count saturates at the largest integer, while the key and the repeat count below
    // are held to narrower limits, 7 and 8.
    EXPECT_EQ(score.notes[1].tuplet(), Tuplet(interchange::int64Max, 2));
    EXPECT_EQ(score.keySignature.fifths(), 7);
    EXPECT_EQ(score.marks.mark(2).repeatEnd, 8);
}

TEST(MusicXmlImportTest, MarksLyricsTitleAndCredits)
{
    const std::string head =
        "<work><work-title>Work</work-title></work><identification>"
        "<creator type=\"composer\"> Music </creator><creator type=\"poet\">Words</creator>"
        "<creator type=\"arranger\">Nobody</creator><encoding/>"
        "<miscellaneous><miscellaneous-field name=\"album\">  </miscellaneous-field>"
        "</miscellaneous></identification>";
    const auto words = [](const std::string& text, const std::string& placement) {
        return "<direction placement=\"" + placement + "\"><direction-type><words>" + text
               + "</words></direction-type></direction>";
    };
    // Words below the staff become lyrics and words above are read as directions. The rehearsal
    // text comes after the note of measure 1 but still marks that measure.
    const Score score = imported(document(
        {divisionsOne + "<barline location=\"left\"><repeat direction=\"forward\"/></barline>"
             + words("First line", "below") + words("Second line", "below") + note("C", 3, 1)
             + "<direction><direction-type><rehearsal>Verse</rehearsal></direction-type></direction>",
         "<barline><ending number=\"1, 2\" type=\"start\"/></barline>" + note("C", 3, 1)
             + "<barline><ending number=\"\" type=\"stop\"/><repeat direction=\"backward\" "
               "times=\"1\"/></barline>",
         words("Fine.", "above") + words("D.S. al Coda", "above") + note("C", 3, 1)
             + "<direction><direction-type><words>To Coda</words></direction-type><sound dacapo=\"yes\"/>"
               "</direction>",
         "<direction><direction-type><segno/></direction-type><sound dacapo=\"yes\"/></direction>"
             + note("C", 3, 1)},
        head));
    EXPECT_EQ(score.title, "Work");
    // The composer's name is trimmed, the poet is stored as the author of the words, and the
    // arranger is left out. An album of only spaces counts as empty.
    EXPECT_EQ(score.credits, ScoreCredits("", "", "Words", "Music"));
    const auto mark = [&](std::int64_t measure) { return score.marks.mark(measure); };
    EXPECT_TRUE(mark(1).repeatStart);
    EXPECT_EQ(mark(1).rehearsal, "Verse");
    // The ending that stops with an empty number does not wipe out the numbers 1 and 2 from its
    // start.
    EXPECT_EQ(mark(2).ending, (std::vector<std::int64_t>{1, 2}));
    // The file says times="1", and the stored count is raised to 2, since a repeated section is
    // played at least twice.
    EXPECT_EQ(mark(2).repeatEnd, 2);
    // The written D.S. al Coda wins over the da capo sound in the same measure.
    EXPECT_EQ(mark(3).jump, ScoreMarks::Jump::dalSegnoAlCoda);
    EXPECT_TRUE(mark(3).toCoda);
    // The words "Fine." in this measure are expected not to set the mark.
    EXPECT_FALSE(mark(3).fine);
    EXPECT_TRUE(mark(4).segno);
    // This measure asks only for a da capo. The coda part of the jump comes from elsewhere in the
    // document, which has a To Coda in measure 3.
    EXPECT_EQ(mark(4).jump, ScoreMarks::Jump::daCapoAlCoda);
    ASSERT_EQ(score.lyrics.lines().size(), 2u);
    EXPECT_EQ(score.lyrics.lines()[1].text, "Second line");
    EXPECT_EQ(score.lyrics.lines()[1].measure, 1);
}

TEST(MusicXmlImportTest, OctaveCorrectionAndTablatureTransposition)
{
    musicxml::Reader reader;
    reader.tuning = {{1, 40}, {2, 45}, {3, 50}, {4, 55}};
    reader.transposeSemitones = -12;
    const auto event = [](std::int64_t pitch, std::int64_t string, std::int64_t fret) {
        musicxml::Reader::Event e;
        e.pitch = pitch;
        e.string = string;
        e.fret = fret;
        return e;
    };
    // Three notes match their place an octave down, one at the written pitch.
    reader.events = {event(28, 4, 0), event(33, 3, 0), event(38, 2, 0), event(55, 1, 0)};
    // Strings 4, 3 and 2 give 40, 45 and 50 as written, and the events hold 28, 33 and 38, each 12
    // lower. Only string 1 matches as written, at 55, so the octave wins by 3 to 1.
    EXPECT_EQ(reader.tabTransposition(), -12);
    reader.events.pop_back();
    reader.events.push_back(event(55, 1, 0));
    reader.events.push_back(event(50, 2, 0));
    reader.events.erase(reader.events.begin());
    // Now 33 and 38 match an octave down, and 55 and 50 match as written. On a tie of 2 to 2
    // nothing is shifted.
    EXPECT_EQ(reader.tabTransposition(), 0);
    // Shifted by -12, the open strings become 28, 33, 38 and 43, the same pitches that the
    // tablature test above recognises as standard.
    EXPECT_EQ(reader.recognisedTuning(-12).id, "standard");
}

} // namespace
} // namespace qv
