/*
 * Checks the MusicXML writer at three depths: the finished text or refusal through exportOf and
 * exported, the plan of measures and figures through planOf, and the helpers that turn single
 * notes, marks, beams and drum hits into text. Scores are built with onsets and durations in
 * seconds at 120 quarters a minute, so 0.5 is a quarter and 2.0 a 4/4 measure. The plan converts
 * these to ticks, of which "divisions" make one quarter, and the writers work from those ticks.
 * Expected texts include indentation and line ends, so a change of layout shows up here as well as
 * a change of content.
 */
#include "Interchange/InterchangeTestSupport.h"
#include "Interchange/MusicXml/Directions.h"
#include "Interchange/MusicXml/DrumPart.h"
#include "Interchange/MusicXml/ExportPlan.h"
#include "Interchange/MusicXml/Marks.h"
#include "Interchange/MusicXml/NoteWriter.h"
#include "Interchange/SaturatingMath.h"
#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"
#include "QuorvalenModels/Interchange/Midi/MidiExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;
using test::withFields;
using Kind = MusicXMLExport::Failure::Kind;

// Hands back the variant untouched, for the tests that expect a refusal.
std::variant<std::string, MusicXMLExport::Failure>
exportOf(const Score& score, const MusicXMLExport::HarmonyFunction& harmony = {},
         const std::optional<std::string>& drums = std::nullopt)
{
    return MusicXMLExport::exportScore(score, test::exportDate(), std::nullopt, harmony, {}, drums);
}

// For tests that expect a document. A refusal is recorded as a failure without ending the test,
// and the empty text returned then makes the checks for present fragments fail too, while checks
// for absent ones still pass.
std::string exported(const Score& score, const MusicXMLExport::HarmonyFunction& harmony = {},
                     const std::optional<std::string>& drums = std::nullopt)
{
    auto result = exportOf(score, harmony, drums);
    if (const auto* failure = std::get_if<MusicXMLExport::Failure>(&result)) {
        ADD_FAILURE() << failure->message();
        return {};
    }
    return std::get<std::string>(result);
}

bool contains(const std::string& text, std::string_view fragment)
{
    return text.find(fragment) != std::string::npos;
}

std::size_t occurrences(const std::string& text, std::string_view fragment)
{
    std::size_t count = 0;
    // The search resumes one character after the last match, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// Stops before any text is written. The tempo supplies the seconds per quarter that turn onsets
// into ticks, 0.5 at 120.
musicxml::Plan planOf(const Score& score, const std::vector<GrooveHit>& drums = {})
{
    return musicxml::makePlan(score, score.tempo.secondsPerQuarter(), score.measureMap(), drums);
}

Score withSignature(Score score, int beats, RhythmicValue unit)
{
    // The signature lives inside the tempo, so the tempo is rebuilt with its old speed. The score
    // is taken by value and the caller's copy stays as it was.
    score.tempo = Tempo(score.tempo.bpm(), TimeSignature(beats, unit));
    return score;
}

TEST(MusicXmlExportTest, RefusalsComeInOrderWithTheirTexts)
{
    // This score is both played and without notes. Getting notWritten shows that the origin is
    // checked before emptiness.
    Score played = test::scoreWithNotes({});
    played.origin = ScoreContent::Origin::played;
    EXPECT_EQ(std::get<MusicXMLExport::Failure>(exportOf(played)).kind, Kind::notWritten);
    EXPECT_EQ(std::get<MusicXMLExport::Failure>(exportOf(test::scoreWithNotes({}))).kind, Kind::empty);

    // Three beats, two triplet eighths, then a triplet quarter that would cross the bar line.
    const auto triplet = [](double onset, double duration) {
        return withFields(noteAt(onset, duration), [](auto& f) { f.tuplet = Tuplet(3, 2); });
    };
    // The last triplet starts at 1.5 + 1/3 = 1.833 s and lasts 1/3 s, so it ends at 2.167 s, past
    // the bar line at 2.0.
    const Score across =
        test::scoreWithNotes({noteAt(0, 1.5), triplet(1.5, 1.0 / 6), triplet(1.5 + 1.0 / 6, 1.0 / 6),
                              triplet(1.5 + 1.0 / 3, 1.0 / 3)});
    const auto result = exportOf(across);
    // The streamed text is evaluated only when the assertion fails, which is when the variant does
    // hold a string.
    ASSERT_TRUE(std::holds_alternative<MusicXMLExport::Failure>(result)) << std::get<std::string>(result);
    const auto failure = std::get<MusicXMLExport::Failure>(result);
    // The measure reported is the one in which the tuplet begins, counted from 1.
    EXPECT_EQ(failure, (MusicXMLExport::Failure{Kind::tupletAcrossBarLine, 1}));
    EXPECT_EQ(failure.message(), "mesure 1 : une division irrégulière traverse la barre de mesure");
    EXPECT_EQ(failure.localizationKey(), "export.refusal.tupletAcrossBarLine");
}

TEST(MusicXmlExportTest, HeadEscapesTextsAndNamesThePartAbbreviation)
{
    Score score = test::scoreWithNotes({noteAt(0, 2.0)});
    score.title = "Tom & Jerry's <Theme>";
    // The same name in both roles must give two creator elements, not one merged entry.
    score.credits = ScoreCredits("", "", "Same \"Person\"", "Same \"Person\"");
    const std::string text = exported(score);
    EXPECT_TRUE(contains(text, "    <work-title>Tom &amp; Jerry&apos;s &lt;Theme&gt;</work-title>\n"));
    EXPECT_TRUE(contains(text, "  <identification>\n"
                               "    <creator type=\"composer\">Same &quot;Person&quot;</creator>\n"
                               "    <creator type=\"lyricist\">Same &quot;Person&quot;</creator>\n"
                               "    <encoding>\n"
                               "      <software>Quorvalen</software>\n"
                               "      <encoding-date>2026-03-01</encoding-date>\n"
                               "    </encoding>\n"
                               "  </identification>\n"));
    // The schema knows no <part-abbrev>: the abbreviation has its full element name.
    EXPECT_TRUE(contains(text, "      <part-abbreviation>B.</part-abbreviation>\n"));
    EXPECT_FALSE(contains(text, "<part-abbrev>"));
    // Escaping is not idempotent: an ampersand that already starts an entity is escaped again.
    // Text must therefore pass through once, at the point where it is written.
    EXPECT_EQ(MusicXMLExport::escaped("&amp;"), "&amp;amp;");
    // A title read from another program's file may hold control characters, which no XML
    // document can: they are left out, tab and line ends kept.
    EXPECT_EQ(MusicXMLExport::escaped(std::string_view("a\0b\x07\tc'\n", 8)), "ab\tc&apos;\n");
}

TEST(MusicXmlExportTest, AlbumGoesToTheMiscellaneousBlock)
{
    Score score = test::scoreWithNotes({noteAt(0, 2.0)});
    // MusicXML has no element of its own for an album, so it goes into a named miscellaneous
    // field. The schema fixes the order inside the identification, with this block after the
    // encoding.
    score.credits = ScoreCredits("", "Live & Loud", "", "");
    EXPECT_TRUE(contains(exported(score),
                         "    </encoding>\n"
                         "    <miscellaneous>\n"
                         "      <miscellaneous-field name=\"album\">Live &amp; Loud</miscellaneous-field>\n"
                         "    </miscellaneous>\n"
                         "  </identification>\n"));
}

// One row of the table below. The divisions are ticks per quarter, and the lengths use that unit
// and include the rests which fill a measure.
struct PlanCase {
    const char* name;
    Score score;
    std::int64_t divisions;
    std::vector<std::vector<std::int64_t>> lengths; // ticks per figure, per measure
};

TEST(MusicXmlExportTest, PlanChoosesDivisionsAndCutsMeasures)
{
    // A third of a quarter in seconds, the length of one triplet eighth at 120.
    const double triplet = 0.5 / 3;
    // The divisions are the fewest ticks per quarter that make the lengths whole. In the second
    // case 0.625 s is 1.25 quarters, so 4 divisions give 5 ticks, cut into 4 + 1, and the
    // remaining 11 ticks become rests of 8 + 3. The note crossing the bar line is cut there, with
    // a rest of 3 before it and another after it. In 7/8 with 2 divisions a measure has 7 ticks:
    // one for the note and 6 for a dotted half rest.
    const std::vector<PlanCase> cases{
        {"four quarters",
         test::scoreWithNotes({noteAt(0), noteAt(0.5), noteAt(1.0), noteAt(1.5)}),
         1,
         {{1, 1, 1, 1}}},
        {"a quarter and a sixteenth tied", test::scoreWithNotes({noteAt(0, 0.625)}), 4, {{4, 1, 8, 3}}},
        {"a half note over the bar line", test::scoreWithNotes({noteAt(1.5, 1.0)}), 1, {{3, 1}, {1, 3}}},
        {"eighth triplets",
         test::scoreWithNotes(
             {withFields(noteAt(0, triplet), [](auto& f) { f.tuplet = Tuplet(3, 2); }),
              withFields(noteAt(triplet, triplet), [](auto& f) { f.tuplet = Tuplet(3, 2); }),
              withFields(noteAt(2 * triplet, triplet), [](auto& f) { f.tuplet = Tuplet(3, 2); })}),
         3,
         {{1, 1, 1, 9}}},
        {"a first note on beat 3", test::scoreWithNotes({noteAt(1.0)}), 1, {{2, 1, 1}}},
        {"seven eighths",
         withSignature(test::scoreWithNotes({noteAt(0, 0.25)}), 7, RhythmicValue::eighth),
         2,
         {{1, 6}}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const musicxml::Plan plan = planOf(c.score);
        EXPECT_EQ(plan.divisions, c.divisions);
        // Rebuilt as plain nested lists so that one comparison covers the measure count, the
        // figure count and the lengths, and a mismatch prints them all.
        std::vector<std::vector<std::int64_t>> lengths;
        for (const auto& measure : plan.measures) {
            lengths.emplace_back();
            for (const auto& figure : measure) {
                lengths.back().push_back(figure.length);
            }
        }
        EXPECT_EQ(lengths, c.lengths);
    }
}

TEST(MusicXmlExportTest, ARestNoFigureWritesAfterATupletIsSplitIntoRestsThatExist)
{
    // A quintuplet quarter (0.8 of a quarter) and the rest of the bar (3.2): a quintuplet
    // sixteenth rest and a dotted half rest, 0.2 + 3.
    const Score score = test::scoreWithNotes(
        {withFields(noteAt(0, 0.4), [](auto& f) { f.tuplet = Tuplet(5, 4); }), test::restAt(0.4, 1.6)});
    const musicxml::Plan plan = planOf(score);
    // Fifths of a quarter are needed: 0.8 is 4 ticks, 0.2 is 1 and 3 quarters are 15, together the
    // 20 ticks of the measure.
    EXPECT_EQ(plan.divisions, 5);
    ASSERT_EQ(plan.measures.size(), 1U);
    std::vector<std::tuple<std::int64_t, bool, std::optional<Tuplet>>> figures;
    for (const auto& figure : plan.measures[0]) {
        figures.emplace_back(figure.length, figure.isRest, figure.tuplet);
    }
    // The one-tick rest carries the quintuplet ratio and completes the group the note began; the
    // dotted half after it is plain.
    EXPECT_EQ(figures, (decltype(figures){
                           {4, false, Tuplet(5, 4)}, {1, true, Tuplet(5, 4)}, {15, true, std::nullopt}}));
    EXPECT_TRUE(std::holds_alternative<std::string>(exportOf(score)));
    // The split happens in the plan, which is built from a const score.
    EXPECT_EQ(score.notes.size(), 2U) << "the score itself is unchanged";
}

TEST(MusicXmlExportTest, GapsThatNoRestCanFillAreRefusedRatherThanClosed)
{
    // A triplet quarter two thirds of a beat before the bar line, after silence: at three
    // divisions that silence is 11 ticks, which no plain rest sequence fills. Writing the
    // note right after the last rest would move it earlier; the export refuses instead.
    const Score score = test::scoreWithNotes(
        {withFields(noteAt(2.0 - 1.0 / 6, 1.0 / 3), [](auto& f) { f.tuplet = Tuplet(3, 2); })});
    const auto result = exportOf(score);
    ASSERT_TRUE(std::holds_alternative<MusicXMLExport::Failure>(result));
    // The note would run from tick 11 to tick 13 and so also cross the bar line at 12, yet the
    // refusal names the durations, not the crossing.
    EXPECT_EQ(std::get<MusicXMLExport::Failure>(result).kind, Kind::unrepresentableDurations);
}

TEST(MusicXmlExportTest, TupletLengthsNoFigureWritesAreRefusedRatherThanChanged)
{
    // A triplet note of three quarters: the nearest triplet figure, a dotted half in a
    // triplet, lasts two; writing it would shorten the note silently.
    const Score score =
        test::scoreWithNotes({withFields(noteAt(0, 1.5), [](auto& f) { f.tuplet = Tuplet(3, 2); })});
    const auto result = exportOf(score);
    ASSERT_TRUE(std::holds_alternative<MusicXMLExport::Failure>(result));
    // At 1.5 s the note is three quarters long, while a dotted half under 3:2 is 3 × 2/3 = 2
    // quarters.
    EXPECT_EQ(std::get<MusicXMLExport::Failure>(result).kind, Kind::unrepresentableDurations);
}

TEST(MusicXmlExportTest, TiedFiguresKeepFirstAndLastFigureMarks)
{
    // A half note on beat 4: dynamic and incoming link on the first quarter, outgoing link
    // on the second one.
    const Score score =
        test::scoreWithNotes({noteAt(1.0, 0.5, 38),
                              withFields(noteAt(1.5, 1.0, 40),
                                         [](auto& f) {
                                             f.dynamic = Dynamic::f;
                                             // A link is stored on the note it arrives at. This
                                             // one joins 38 to 40, and the slide on the next note
                                             // joins 40 to 43.
                                             f.link = NoteLink::legato;
                                         }),
                              withFields(noteAt(2.5, 0.5, 43), [](auto& f) { f.link = NoteLink::slide; })});
    const musicxml::Plan plan = planOf(score);
    ASSERT_EQ(plan.measures.size(), 2u);
    // The long note ends the first measure and opens the second, so its two figures are the last
    // of one and the first of the other.
    const musicxml::Emitted& first = plan.measures[0].back();
    const musicxml::Emitted& second = plan.measures[1].front();
    // Only the outer side of each figure is left untied, since the note has just these two
    // figures.
    EXPECT_TRUE(first.tieStart && !first.tieStop);
    EXPECT_TRUE(second.tieStop && !second.tieStart);
    EXPECT_EQ(first.dynamic, Dynamic::f);
    // Repeating the dynamic on the tied figure would print it twice for one note.
    EXPECT_FALSE(second.dynamic);
    ASSERT_TRUE(first.linkStop);
    // The pitch rises from 38 to 40, which makes the legato a hammer-on.
    EXPECT_EQ(first.linkStop->technique, LegatoTechnique::hammerOn);
    EXPECT_FALSE(first.linkStart);
    // The outgoing link belongs where the sound ends, so it sits on the last tied figure; its kind
    // comes from the following note.
    ASSERT_TRUE(second.linkStart);
    EXPECT_EQ(second.linkStart->link, NoteLink::slide);
}

TEST(MusicXmlExportTest, DrumHitsOnSixteenthTripletsDoubleTheDivisions)
{
    const Score score = test::scoreWithNotes({noteAt(0, 2.0)});
    const musicxml::Plan plan = planOf(score, {{0.5 / 6, GroovePiece::hiHat, false}});
    // The hit lies at 1/12 s, a sixth of a quarter. The bass note alone would need one division,
    // so the multiple of 12 comes from the drums: twice the 6 ticks that would just place the hit.
    EXPECT_EQ(plan.divisions % 12, 0);
}

TEST(MusicXmlExportTest, BeamsFollowTheBeatGroupsOfAsymmetricMetres)
{
    using musicxml::Emitted;
    // Builds a figure whose length of one tick is an eighth at 2 divisions. Figure and length are
    // separate fields and must be kept in step by hand, as the quarter below does.
    const auto eighth = [](bool rest = false) {
        Emitted e;
        e.figure = NotatedDuration(RhythmicValue::eighth);
        e.length = 1;
        e.isRest = rest;
        return e;
    };
    Emitted quarter = eighth();
    quarter.figure = NotatedDuration(RhythmicValue::quarter);
    quarter.length = 2;
    const TimeSignature sevenEight(7, RhythmicValue::eighth);
    // Groups 2+2+3 at divisions 2: a quarter cuts the second group, a lone eighth is left bare.
    const std::vector<Emitted> figures{eighth(), eighth(), quarter, eighth(), eighth(), eighth()};
    const auto beams = musicxml::beamValues(figures, sevenEight, 7);
    using Beam = std::optional<std::string>;
    // The result has one entry per figure. The first two eighths fill ticks 0 to 2, the quarter
    // fills the second group from 2 to 4, and the last three eighths share the group of three.
    EXPECT_EQ(beams, (std::vector<Beam>{"begin", "end", std::nullopt, "begin", "continue", "end"}));
    // The rest at tick 1 leaves the first eighth without a partner in its group, so it gets no
    // beam; the groups starting at ticks 2 and 4 are beamed as usual.
    const std::vector<Emitted> withRest{eighth(), eighth(true), eighth(), eighth(),
                                        eighth(), eighth(),     eighth()};
    EXPECT_EQ(musicxml::beamValues(withRest, sevenEight, 7),
              (std::vector<Beam>{std::nullopt, std::nullopt, "begin", "end", "begin", "continue", "end"}));
    // With the default signature the same figures yield no beam values, but the result still has
    // an entry for each, all of them empty.
    EXPECT_EQ(musicxml::beamValues(figures, TimeSignature(), 4), std::vector<Beam>(figures.size()));
}

TEST(MusicXmlExportTest, NoteElementsDifferByStaff)
{
    Score score = test::scoreWithNotes({});
    musicxml::Emitted record;
    // A dotted eighth of 3 ticks, which implies 4 divisions to the quarter.
    record.figure = NotatedDuration(RhythmicValue::eighth, 1);
    record.length = 3;
    record.midiNote = 34; // B flat 1, written B flat 2
    // String indices start at 0 here and at 1 in MusicXML, so index 2 is written as string 3. The
    // fret is written unchanged.
    record.position = TabPosition{2, 1};
    record.dynamic = Dynamic::mf;
    record.isMuted = true;
    // A ghost note puts the notehead in parentheses, and the muted flag gives it the x; together
    // they share one notehead element.
    record.techniques = PlayingTechniques::ghost | PlayingTechniques::slap;
    // The bend amount counts half semitones while bend-alter counts semitones: 3 becomes 1.5, and
    // the release writes a second bend of -1.5.
    record.bend = Bend(Bend::Kind::bendRelease, 3);
    record.linkStop = musicxml::LinkMark{NoteLink::legato, LegatoTechnique::pullOff};
    // Two flats make the writer spell pitch 34 as B flat instead of A sharp.
    score.keySignature = KeySignature(-2);
    // Staff 1 is the notation staff: it takes the dynamic, the beam, the bend and the slap text,
    // but no string or fret. The children of the note follow the order the schema prescribes, so
    // moving one would make the document invalid.
    EXPECT_EQ(musicxml::noteElement(record, score, false, false, "begin", 1),
              "      <direction placement=\"below\">\n"
              "        <direction-type>\n"
              "          <dynamics><mf/></dynamics>\n"
              "        </direction-type>\n"
              "      </direction>\n"
              "      <note>\n"
              "        <pitch>\n"
              "          <step>B</step>\n"
              "          <alter>-1</alter>\n"
              "          <octave>2</octave>\n"
              "        </pitch>\n"
              "        <duration>3</duration>\n"
              "        <voice>1</voice>\n"
              "        <type>eighth</type>\n"
              "        <dot/>\n"
              "        <notehead parentheses=\"yes\">x</notehead>\n"
              "        <staff>1</staff>\n"
              "        <beam number=\"1\">begin</beam>\n"
              "        <notations>\n"
              "          <slur type=\"stop\" number=\"1\"/>\n"
              "          <technical>\n"
              "            <pull-off type=\"stop\" number=\"1\"/>\n"
              "            <bend><bend-alter>1.5</bend-alter></bend>\n"
              "            <bend><bend-alter>-1.5</bend-alter><release/></bend>\n"
              "            <other-technical>slap</other-technical>\n"
              "          </technical>\n"
              "        </notations>\n"
              "      </note>\n");
    // The tablature staff repeats the pitch and adds string and fret, leaving out what the first
    // staff already shows. It uses voice 5, and its slur and pull-off are numbered 2 so that they
    // do not pair with those of staff 1.
    EXPECT_EQ(musicxml::noteElement(record, score, false, false, std::nullopt, 2),
              "      <note>\n"
              "        <pitch>\n"
              "          <step>B</step>\n"
              "          <alter>-1</alter>\n"
              "          <octave>2</octave>\n"
              "        </pitch>\n"
              "        <duration>3</duration>\n"
              "        <voice>5</voice>\n"
              "        <type>eighth</type>\n"
              "        <dot/>\n"
              "        <notehead parentheses=\"yes\">x</notehead>\n"
              "        <staff>2</staff>\n"
              "        <notations>\n"
              "          <slur type=\"stop\" number=\"2\"/>\n"
              "          <technical>\n"
              "            <string>3</string>\n"
              "            <fret>1</fret>\n"
              "            <pull-off type=\"stop\" number=\"2\"/>\n"
              "          </technical>\n"
              "        </notations>\n"
              "      </note>\n");
}

TEST(MusicXmlExportTest, TuningBelowStandardIsWrittenAsStandardAndTransposed)
{
    // Pitch 27 is E flat 1, the lowest open string of a bass tuned down a half step.
    Score score = test::scoreWithNotes({noteAt(0, 2.0, 27)});
    score.tuningID = "halfStepDown";
    const std::string text = exported(score);
    // The transposition leads from the written to the sounding pitch: written E 2 is 40, and 40 -
    // 1 - 12 = 27.
    EXPECT_TRUE(contains(text, "          <diatonic>-1</diatonic>\n          <chromatic>-1</chromatic>\n"
                               "          <octave-change>-1</octave-change>\n"));
    EXPECT_TRUE(contains(text, "<tuning-step>E</tuning-step>\n            <tuning-octave>2</tuning-octave>"));
    // E flat 1 sounding is written as E 2.
    EXPECT_TRUE(contains(text, "<step>E</step>\n          <octave>2</octave>"));
}

TEST(MusicXmlExportTest, HarmoniesStandBeforeTheirNoteOrPointBack)
{
    Score score = test::scoreWithNotes({noteAt(0, 1.0), noteAt(1.0, 1.0)}); // two halves, divisions 1
    // The entries are not in beat order: beat 4 comes before beat 3. The arguments are the
    // measure, the beat and the symbol.
    score.grid =
        HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "Bb"), ChordEntry(Uuid::random(), 1, 2, "C"),
                      ChordEntry(Uuid::random(), 1, 4, "D/F#"), ChordEntry(Uuid::random(), 1, 3, "x")});
    const auto harmony = [](const std::string& symbol) -> std::optional<HarmonySymbol> {
        // Stands for a symbol that cannot be read. It is skipped without a refusal, so four
        // entries give three harmonies.
        if (symbol == "x") {
            return std::nullopt;
        }
        const bool slash = symbol.find('/') != std::string::npos;
        // Reading index 1 of a one-letter symbol is defined for std::string and gives the null
        // character, so "C" has no alteration. The bass alteration of 5 is out of the ordinary and
        // comes out as 2 in the text.
        return HarmonySymbol(symbol.substr(0, 1), symbol[1] == 'b' ? -1 : 0, "major", symbol,
                             slash ? std::optional<std::string>("F") : std::nullopt, slash ? 5 : 0);
    };
    const std::string text = exported(score, harmony);
    EXPECT_EQ(occurrences(text, "<harmony>"), 3u);
    // The chord on beat 1 coincides with a note, so it needs no offset element.
    EXPECT_TRUE(contains(
        text, "        <root>\n          <root-step>B</root-step>\n          <root-alter>-1</root-alter>\n"
              "        </root>\n        <kind text=\"Bb\">major</kind>\n      </harmony>\n"));
    // C on beat 2 falls inside the first half note: written before the second with offset −1.
    EXPECT_TRUE(contains(text, "<kind text=\"C\">major</kind>\n        <offset>-1</offset>"));
    // The slash chord on beat 4 lies inside the last note: flushed at the measure's end.
    EXPECT_TRUE(contains(text,
                         "<bass>\n          <bass-step>F</bass-step>\n          <bass-alter>2</bass-alter>\n"
                         "        </bass>\n        <offset>-1</offset>\n      </harmony>\n      <backup>"));
    // The grid alone writes nothing: without a function to read the symbols there are no
    // harmonies.
    EXPECT_FALSE(contains(exported(score), "<harmony>"));
}

TEST(MusicXmlExportTest, TempoTextDropsTrailingZeros)
{
    EXPECT_EQ(musicxml::tempoText(120), "120");
    // Four decimals are kept and then the trailing zeros go, along with a bare decimal point. The
    // zeros of a whole number such as 120 must stay.
    EXPECT_EQ(musicxml::tempoText(92.5), "92.5");
    EXPECT_EQ(musicxml::tempoText(133.3333333), "133.3333");
    // Rounding comes first: 60.00004 becomes 60.0000 and then 60.
    EXPECT_EQ(musicxml::tempoText(60.00004), "60");
}

TEST(MusicXmlExportTest, ASignatureChangeIsWrittenInItsMeasureOnly)
{
    std::vector<TranscribedNote> notes;
    // 24 quarters fill four measures of 4/4 with 16 notes and leave 8 for the 3/4 measures from 5
    // on, so a measure 6 exists to bound the search below.
    for (int i = 0; i < 24; ++i) {
        notes.push_back(noteAt(i * 0.5));
    }
    Score score = test::scoreWithNotes(std::move(notes));
    score.signatureChanges = {SignatureChange(5, TimeSignature(3, RhythmicValue::quarter))};
    const std::string text = exported(score);
    // Measure 1 carries the full attributes and the tempo sound; measure 5 only its time.
    EXPECT_EQ(occurrences(text, "<attributes>"), 2u);
    EXPECT_EQ(occurrences(text, "<sound tempo=\"120\"/>"), 1u);
    const auto fifth = text.find("<measure number=\"5\">");
    ASSERT_NE(fifth, std::string::npos);
    // The first attributes after measure 2 are also the first after measure 5, which shows that
    // measures 2 to 4 carry none.
    EXPECT_EQ(text.find("<attributes>", text.find("<measure number=\"2\">")),
              text.find("<attributes>", fifth));
    EXPECT_TRUE(contains(text.substr(fifth, text.find("<measure number=\"6\">") - fifth),
                         "      <attributes>\n"
                         "        <time>\n"
                         "          <beats>3</beats>\n"
                         "          <beat-type>4</beat-type>\n"
                         "        </time>\n"
                         "      </attributes>\n"));
}

TEST(MusicXmlExportTest, SectionsGiveRepeatsEndingsAndRehearsals)
{
    Score score = test::scoreOfMeasures(4);
    // Each ending lists its first measure, its last measure and the passes that play it: measure 3
    // on the first pass, measure 4 on the second.
    score.sections =
        ScoreSections({{"A", 1, 2, 4, std::vector<ScoreSections::Ending>{{3, 3, {1}}, {4, 4, {2}}}}});
    score.lyrics.appendLine("la & la", 12);
    const std::string text = exported(score, {}, std::nullopt);
    EXPECT_TRUE(contains(
        text, "<barline location=\"left\">\n        <repeat direction=\"forward\"/>\n      </barline>\n"
              "      <direction placement=\"above\">\n        <direction-type>\n"
              "          <rehearsal>A</rehearsal>"));
    EXPECT_TRUE(contains(text, "<ending number=\"1\" type=\"start\">1.</ending>"));
    // The schema orders the children of a barline as style, ending, repeat. The backward repeat
    // stands at the close of the first ending.
    EXPECT_TRUE(contains(
        text, "        <bar-style>light-heavy</bar-style>\n        <ending number=\"1\" type=\"stop\"/>\n"
              "        <repeat direction=\"backward\"/>\n"));
    // The final ending closes with "discontinue", not "stop", as no repeat follows and its bracket
    // stays open on the right.
    EXPECT_TRUE(contains(text, "<ending number=\"2\" type=\"discontinue\"/>"));
    // A lyric line past the last measure lands in the last one.
    const auto lastMeasure = text.find("<measure number=\"4\">");
    EXPECT_GT(text.find("<words>la &amp; la</words>"), lastMeasure);
}

TEST(MusicXmlExportTest, MarksTextsOpenAndCloseEndings)
{
    ScoreMarks marks;
    ScoreMarks::Mark ending;
    ending.ending = std::vector<std::int64_t>{1, 2};
    marks.setMark(ending, 3);
    // The same mark object is reused, and the repeat is added after measure 3 was set, so it
    // applies to measure 4 alone.
    ending.repeatEnd = 3;
    marks.setMark(ending, 4);
    ScoreMarks::Mark jump;
    jump.jump = ScoreMarks::Jump::dalSegnoAlCoda;
    jump.rehearsal = "B & C";
    marks.setMark(jump, 6);
    const auto texts =
        musicxml::marksMeasures(marks, 5, [](const std::string& label) { return "<" + label; });
    // Measures 3 and 4 carry the same passes and are joined into one bracket, which opens on the
    // left of 3 and closes on the right of 4.
    EXPECT_EQ(texts.at(3).left, "      <barline location=\"left\">\n"
                                "        <ending number=\"1, 2\" type=\"start\">1.2.</ending>\n"
                                "      </barline>\n");
    EXPECT_TRUE(texts.at(3).right.empty());
    // The repeat count is the total number of times played and becomes the times attribute.
    EXPECT_EQ(texts.at(4).right, "      <barline location=\"right\">\n"
                                 "        <bar-style>light-heavy</bar-style>\n"
                                 "        <ending number=\"1, 2\" type=\"stop\"/>\n"
                                 "        <repeat direction=\"backward\" times=\"3\"/>\n"
                                 "      </barline>\n");
    // The measure after an ending gets an entry, empty; marks past the count are not written.
    EXPECT_TRUE(texts.contains(5) && texts.at(5).left.empty() && texts.at(5).directions.empty());
    EXPECT_FALSE(texts.contains(6));
    // The same marks with one more measure in the count: the mark on 6 is now written, with the
    // rehearsal letter before the jump and the label escaped.
    const auto six = musicxml::marksMeasures(marks, 6, {});
    EXPECT_EQ(six.at(6).directions, "      <direction placement=\"above\">\n        <direction-type>\n"
                                    "          <rehearsal>B &amp; C</rehearsal>\n        </direction-type>\n"
                                    "      </direction>\n"
                                    "      <direction placement=\"above\">\n        <direction-type>\n"
                                    "          <words>D.S. al Coda</words>\n        </direction-type>\n"
                                    "        <sound dalsegno=\"segno\"/>\n      </direction>\n");
}

TEST(MusicXmlExportTest, DrumPartSplitsVoicesAndGroupsChords)
{
    // Drum events give a tick, a piece and whether the hit is accented. The calls below then pass
    // the measure lengths in ticks and the divisions: 16 ticks at 4 per quarter are one 4/4
    // measure.
    const MeasureMap map(Tempo(120), {});
    using musicxml::DrumEvent;
    // Kicks alone: whole rest for the hands, backup, feet with stems down.
    const std::string kicks = musicxml::drumPart(
        {{0, GroovePiece::kick, false}, {8, GroovePiece::kick, false}}, {16}, 4, map, {}, {});
    // The hands still need a full measure in voice 1, and the backup of the same 16 ticks returns
    // to the start of the measure so that the feet can be written over it.
    EXPECT_TRUE(contains(kicks,
                         "      <note><rest measure=\"yes\"/><duration>16</duration><voice>1</voice></note>\n"
                         "      <backup><duration>16</duration></backup>\n"));
    EXPECT_EQ(occurrences(kicks, "<stem>down</stem>"), 2u);
    // Snare and hi-hat together: hi-hat first, snare as the chord member; the lone snare
    // fills the measure as a whole note.
    const std::string chord = musicxml::drumPart(
        {{0, GroovePiece::snare, true}, {0, GroovePiece::hiHat, false}}, {16}, 4, map, {}, {});
    const auto hiHat = chord.find("P2-hiHat");
    const auto snare = chord.find("P2-snare");
    ASSERT_NE(hiHat, std::string::npos);
    // The events were passed snare first, so this order is made by the writer and not taken from
    // the input.
    EXPECT_LT(hiHat, snare);
    EXPECT_TRUE(contains(chord, "<chord/>\n        <unpitched><display-step>C</display-step>"));
    EXPECT_TRUE(contains(chord, "<type>whole</type>"));
    // The accent comes from the snare, though it is the second member of the chord.
    EXPECT_TRUE(contains(chord, "<notations><articulations><accent/></articulations></notations>"));
    // Triplet eighths on beat 1, then a half rest.
    const std::string triplets = musicxml::drumPart({{0, GroovePiece::snare, false},
                                                     {2, GroovePiece::snare, false},
                                                     {4, GroovePiece::snare, false},
                                                     {18, GroovePiece::snare, false}},
                                                    {24}, 6, map, {}, {});
    // At 6 divisions a triplet eighth lasts 2 ticks, so the hits at 0, 2 and 4 fill the first
    // beat.
    EXPECT_EQ(occurrences(triplets,
                          "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes>"
                          "<normal-type>eighth</normal-type></time-modification>"),
              3u);
    EXPECT_EQ(occurrences(triplets, "<tuplet type=\"start\" bracket=\"yes\"/>"), 1u);
    EXPECT_EQ(occurrences(triplets, "<tuplet type=\"stop\" bracket=\"yes\"/>"), 1u);
    // The triplet ends at tick 6 and the next hit comes at 18; the 12 ticks between them are one
    // half rest.
    EXPECT_TRUE(contains(triplets, "<rest/>\n        <duration>12</duration>"));
}

TEST(MusicXmlExportTest, DrumHitsAfterTheLastBassNoteAreWritten)
{
    Score score = test::scoreWithNotes({noteAt(0, 2.0)});
    // At two seconds a measure, 5.0 s is one second into measure 3, while the bass note ends with
    // measure 1.
    score.drums = {{0.0, GroovePiece::kick, false}, {5.0, GroovePiece::crash, true}};
    const std::string text = exported(score, {}, "Drums");
    // The crash lies in measure 3: both parts get measures up to it.
    EXPECT_TRUE(contains(text, "P2-crash\"/>"));
    // One for each part: the bass part is lengthened too, so that both have the same number of
    // measures.
    EXPECT_EQ(occurrences(text, "<measure number=\"3\">"), 2u);
    // Without a drum part name the hits play no part at all, not even in the divisions: a
    // hit on a sixteenth triplet asks for 6 only when the drums are written.
    score.drums.push_back({1.0 / 6, GroovePiece::snare, false});
    EXPECT_FALSE(contains(exported(score), "P2"));
    EXPECT_TRUE(contains(exported(score), "<divisions>1</divisions>"));
    // The hit at 1/6 s lies a third of a quarter into the beat, and the drum raster doubles the 3
    // ticks this needs to 6.
    EXPECT_TRUE(contains(exported(score, {}, "Drums"), "<divisions>6</divisions>"));
}

// A tuplet ratio read from a file can be any integer: the counts and the common multiples
// made of them saturate, and every writer refuses cleanly instead of overflowing.
TEST(MusicXmlExportTest, HugeTupletCountsAreRefusedByEveryWriter)
{
    // The ratio has a count close to the largest 64-bit integer, so a plain product or common
    // multiple with it would overflow.
    const Score score = test::scoreWithNotes(
        {withFields(noteAt(0, 0.5), [](auto& f) { f.tuplet = Tuplet(interchange::int64Max - 6, 3); })});
    EXPECT_EQ(std::get<MusicXMLExport::Failure>(exportOf(score)).kind, Kind::unrepresentableDurations);
    const auto midi = MIDIExport::exportScore(score, std::nullopt, std::nullopt);
    // Here std::get also asserts the refusal: it throws if the writer returned a file, which fails
    // the test. The MIDI and tablature writers name the resolution as the reason, the MusicXML
    // writer the durations.
    EXPECT_EQ(std::get<MIDIExport::Failure>(midi).kind, MIDIExport::Failure::Kind::resolutionTooFine);
    const auto tab = ASCIITabExport::exportScore(score, 76, std::nullopt);
    EXPECT_EQ(std::get<ASCIITabExport::Failure>(tab).kind, ASCIITabExport::Failure::Kind::resolutionTooFine);
}

} // namespace
} // namespace qv
