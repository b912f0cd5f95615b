/*
 * Builds small songs by hand, turns them into a GPIF tree with Legacy::gpifTree and compares the
 * tree as text. The helpers go from the inside out: noteOn makes notes, beatOf groups them, songOf
 * puts the beats into a one-measure song and gpifText writes the result out. Ids are part of the
 * expected text, so the order in which notes, beats, rhythms and bars are numbered is checked
 * along with their content. Adding a note to a test shifts the ids after it.
 */
#include "Interchange/XmlText.h"
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProLegacy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qv {
namespace {

namespace Legacy = GuitarProLegacy;
using ::testing::HasSubstr;
using ::testing::Not;

// The outer index of beatsByTrack is the track, in the same order as tracks, and the inner one is
// the beat within the measure. One header goes with the one measure.
Legacy::Song songOf(std::vector<Legacy::Track> tracks, std::vector<std::vector<Legacy::Beat>> beatsByTrack)
{
    Legacy::Song song;
    song.headers.resize(1);
    song.tracks = std::move(tracks);
    song.measures = {std::move(beatsByTrack)};
    return song;
}

// The value counts halvings: 1 gives an eighth, 2 a sixteenth and 3 a thirty-second in the
// expectations below.
Legacy::Beat beatOf(std::vector<Legacy::Note> notes, std::int64_t value = 0)
{
    Legacy::Beat beat;
    beat.value = value;
    beat.notes = std::move(notes);
    return beat;
}

// String 1 is the first entry of the tuning, the highest on the bass. The output counts the other
// way from 0, so on four strings string 1 becomes 3 and string 4 becomes 0.
Legacy::Note noteOn(std::int64_t string, std::int64_t fret)
{
    Legacy::Note note;
    note.string = string;
    note.fret = fret;
    return note;
}

// Open strings as MIDI pitches, highest first. A note's pitch is its string's entry plus the fret:
// string 3 at fret 2 is 33 + 2 = 35.
const Legacy::Track bass{"Bass", false, {43, 38, 33, 28}};

// The tree as compact XML text (attributes in name order), to compare with expectations.
std::string serialized(const XMLTree& tree)
{
    std::string out = "<" + tree.name;
    for (const auto& [name, value] : tree.attributes) {
        out += " " + name + "=\"" + xmlEscaped(value) + "\"";
    }
    if (tree.children.empty() && tree.text.empty()) {
        return out + "/>";
    }
    // Text goes before the children, and children keep their tree order. Expectations spanning
    // several elements therefore also pin the order in which the writer emits them.
    out += ">" + xmlEscaped(tree.text);
    for (const XMLTree& child : tree.children) {
        out += serialized(child);
    }
    return out + "</" + tree.name + ">";
}

std::string gpifText(const Legacy::Song& song)
{
    return serialized(Legacy::gpifTree(song));
}

TEST(GuitarProLegacyWriterTest, StringsCountFromTheLowestAndStayOnTheTrack)
{
    // Three tracks share the measure: a four-string bass, a six-string percussion track and a
    // track without strings. Note ids run on across tracks, so the kit's note follows the bass's
    // two.
    const std::string text = gpifText(songOf({bass, {"Kit", true, {0, 0, 0, 0, 0, 0}}, {"Empty", false, {}}},
                                             {{beatOf({noteOn(1, 5), noteOn(4, 0), noteOn(5, 2)})},
                                              {beatOf({noteOn(3, 38)})},
                                              {beatOf({noteOn(1, 1)})}}));
    // The tuning comes out reversed, lowest string first, to match the string numbers counted from
    // the lowest.
    EXPECT_THAT(text, HasSubstr("<Pitches>28 33 38 43</Pitches>"));
    // The open low string (28) gets id 0 although it was added second, because string 1 at fret 5
    // sounds higher (43 + 5 = 48).
    EXPECT_THAT(text,
                HasSubstr(R"(<Note id="0"><Properties><Property name="String"><String>0</String></Property>)"
                          R"(<Property name="Fret"><Fret>0</Fret></Property></Properties></Note>)"));
    EXPECT_THAT(text,
                HasSubstr(R"(<Note id="1"><Properties><Property name="String"><String>3</String></Property>)"
                          R"(<Property name="Fret"><Fret>5</Fret></Property></Properties></Note>)"));
    // The dropped note uses up no id either, so the kit's note below is number 2.
    EXPECT_THAT(text, HasSubstr(R"(<Notes>0 1</Notes>)")) << "the note on a fifth string is left out";
    EXPECT_THAT(text, HasSubstr(R"(<Track><Name>Kit</Name><Instrument ref="drums"/></Track>)"));
    // On six strings, string 3 becomes 6 - 3 = 3. The percussion note also carries a Midi number,
    // which the bass notes above do not.
    EXPECT_THAT(text,
                HasSubstr(R"(<Note id="2"><Properties><Property name="String"><String>3</String></Property>)"
                          R"(<Property name="Fret"><Fret>38</Fret></Property>)"
                          R"(<Property name="Midi"><Number>38</Number></Property></Properties></Note>)"));
    EXPECT_THAT(text, Not(HasSubstr(R"(<Note id="3")"))) << "a track without strings writes no notes";
}

TEST(GuitarProLegacyWriterTest, TiesKeepTheFretAndDynamicsRepeatOnTheTrack)
{
    Legacy::Note first = noteOn(2, 7);
    // The stored fret 0 must not reach the output: the tie takes fret 7 from the note before it on
    // string 2.
    Legacy::Note tied = noteOn(2, 0);
    tied.isTie = true;
    // Nothing has sounded on string 3 yet, so this tie has no fret to take over and keeps its own
    // 4.
    Legacy::Note loneTie = noteOn(3, 4);
    loneTie.isTie = true;
    Legacy::Note mf = noteOn(2, 1);
    mf.dynamic = 5;
    Legacy::Note fff = noteOn(3, 1);
    fff.dynamic = 8;
    // A rest has neither Notes nor Dynamic in the output, even though a dynamic is in force on the
    // track by then.
    Legacy::Beat rest;
    rest.isRest = true;
    const std::string text = gpifText(songOf({bass}, {{beatOf({first}), beatOf({tied}), beatOf({loneTie}),
                                                       beatOf({mf, fff}), beatOf({noteOn(1, 0)}), rest}}));
    EXPECT_THAT(
        text,
        HasSubstr(
            R"(<Note id="1"><Tie destination="true" origin="false"/><Properties>)"
            R"(<Property name="String"><String>2</String></Property><Property name="Fret"><Fret>7</Fret>)"));
    EXPECT_THAT(
        text,
        HasSubstr(
            R"(<Note id="2"><Tie destination="true" origin="false"/><Properties>)"
            R"(<Property name="String"><String>1</String></Property><Property name="Fret"><Fret>4</Fret>)"));
    // Note 3 is the fff one, since 33 + 1 = 34 lies below 38 + 1 = 39. The beat has room for one
    // dynamic and takes that of its lowest note.
    EXPECT_THAT(
        text, HasSubstr(R"(<Beat id="3"><Rhythm ref="0"/><Notes>3 4</Notes><Dynamic>FFF</Dynamic></Beat>)"));
    // This note sets no dynamic, so the FFF of the beat before is repeated.
    EXPECT_THAT(text,
                HasSubstr(R"(<Beat id="4"><Rhythm ref="0"/><Notes>5</Notes><Dynamic>FFF</Dynamic></Beat>)"));
    EXPECT_THAT(text, HasSubstr(R"(<Beat id="5"><Rhythm ref="0"/></Beat>)"));
}

TEST(GuitarProLegacyWriterTest, GraceNotesComeAsTheirOwnBeatBefore)
{
    Legacy::Note main = noteOn(1, 5);
    // The grace fret -1 comes out as fret 0 with Muted, and the 3 as HopoOrigin. The grace note
    // lies on the main note's string.
    main.grace = Legacy::GraceValues{-1, 3};
    Legacy::Beat thirtySecond = beatOf({noteOn(1, 2)}, 3);
    const std::string text = gpifText(songOf({bass}, {{beatOf({main}, 1), thirtySecond}}));
    EXPECT_THAT(
        text,
        HasSubstr(R"(<Note id="0"><Properties><Property name="String"><String>3</String></Property>)"
                  R"(<Property name="Fret"><Fret>0</Fret></Property><Property name="HopoOrigin"><Enable/>)"
                  R"(</Property><Property name="Muted"><Enable/></Property></Properties></Note>)"));
    EXPECT_THAT(
        text,
        HasSubstr(R"(<Beat id="0"><GraceNotes>BeforeBeat</GraceNotes><Rhythm ref="0"/><Notes>0</Notes>)"));
    EXPECT_THAT(text, HasSubstr(R"(<Beat id="2"><Rhythm ref="0"/>)"))
        << "a thirty-second shares the grace's rhythm";
    // Two source beats become three: grace 0, main 1 and thirty-second 2.
    EXPECT_THAT(text, HasSubstr(R"(<Voice id="0"><Beats>0 1 2</Beats></Voice>)"));
}

TEST(GuitarProLegacyWriterTest, AChordListsItsLowestPitchFirstWithItsGraceAndDynamic)
{
    Legacy::Note high = noteOn(4, 12); // E1 + 12 sounds above the open A string
    high.dynamic = 8;
    high.grace = Legacy::GraceValues{10, 0};
    Legacy::Note low = noteOn(3, 0);
    low.dynamic = 2;
    low.grace = Legacy::GraceValues{2, 0};
    Legacy::Note held = noteOn(3, 12);
    Legacy::Note tied = noteOn(3, 0); // holds fret 12, above the E string's fret 3
    tied.isTie = true;
    const std::string text =
        gpifText(songOf({bass}, {{beatOf({high, low}), beatOf({held}), beatOf({tied, noteOn(4, 3)})}}));
    EXPECT_THAT(text,
                HasSubstr(R"(<Note id="0"><Properties><Property name="String"><String>1</String></Property>)"
                          R"(<Property name="Fret"><Fret>2</Fret></Property>)"))
        << "the grace note is the lowest note's";
    // PP belongs to the lower note (33), not to the higher one (28 + 12 = 40). The chord starts at
    // id 1 because its grace note took id 0.
    EXPECT_THAT(text, HasSubstr(R"(<Notes>1 2</Notes><Dynamic>PP</Dynamic>)"));
    EXPECT_THAT(text, HasSubstr(R"(<Note id="1"><Properties><Property name="String"><String>1</String>)"));
    // The tied note sounds at 33 + 12 = 45 and the E string's at 28 + 3 = 31, so the E string's
    // note comes first. Id 3 went to the held note.
    EXPECT_THAT(text, HasSubstr(R"(<Note id="4"><Properties><Property name="String"><String>0</String>)"
                                R"(</Property><Property name="Fret"><Fret>3</Fret>)"));
    EXPECT_THAT(text, HasSubstr(R"(<Notes>4 5</Notes>)"));
}

TEST(GuitarProLegacyWriterTest, RhythmsAreSharedByTheirIdentity)
{
    Legacy::Beat dottedTriplet = beatOf({}, 1);
    dottedTriplet.dotted = true;
    dottedTriplet.tuplet = 3;
    Legacy::Beat fourTuplet = beatOf({}, 2);
    // A tuplet of 4 yields no PrimaryTuplet, so this beat is written as a plain sixteenth.
    fourTuplet.tuplet = 4;
    const std::string text =
        gpifText(songOf({bass}, {{dottedTriplet, dottedTriplet, fourTuplet, beatOf({}, 9)}}));
    // Rhythms are numbered by first use. The repeated dotted triplet adds no second entry, and the
    // out-of-range value 9 falls back to a quarter.
    EXPECT_THAT(text, HasSubstr("<Rhythms>"
                                R"(<Rhythm id="0"><NoteValue>Eighth</NoteValue><AugmentationDot count="1"/>)"
                                R"(<PrimaryTuplet den="2" num="3"/></Rhythm>)"
                                R"(<Rhythm id="1"><NoteValue>16th</NoteValue></Rhythm>)"
                                R"(<Rhythm id="2"><NoteValue>Quarter</NoteValue></Rhythm>)"
                                "</Rhythms></GPIF>"));
}

TEST(GuitarProLegacyWriterTest, MasterBarsCarryRepeatsSectionsDirectionsAndBars)
{
    Legacy::Song song;
    // The explicit length 19 keeps the final NUL, at which a plain literal would end. Neither
    // control character may reach the title, while the literal "&amp;" must survive as text and so
    // is escaped again.
    song.title = std::string("A & B \"<x>\" &amp;\x01\0", 19);
    // Out of range on purpose: the key is held to -7, the most flats a key signature has.
    song.key = -9;
    song.headers.resize(3);
    song.headers[0].repeatStart = true;
    song.headers[0].repeatPlays = 2;
    song.headers[0].marker = "Intro";
    song.headers[1].repeatPlays = 4;
    song.headers[1].endings = {1, 3};
    song.headers[2].repeatStart = true;
    song.headers[2].targets = {"Segno", "Fine"};
    song.headers[2].jump = "DaCapo";
    // No measures are set, yet three headers times two tracks still give six bars, numbered 0 to 5
    // measure by measure.
    song.tracks = {bass, bass};
    const std::string text = gpifText(song);
    EXPECT_THAT(text, HasSubstr("<Title>A &amp; B &quot;&lt;x&gt;&quot; &amp;amp;</Title>"));
    // A play count closes a repeat, so the first bar both starts and ends one. The third only
    // starts one and still states a count of 2. The key appears on the first bar alone.
    EXPECT_THAT(text,
                HasSubstr("<MasterBar><Key><AccidentalCount>-7</AccidentalCount><Mode>Major</Mode></Key>"
                          R"(<Time>4/4</Time><Repeat count="2" end="true" start="true"/>)"
                          "<Section><Text>Intro</Text></Section><Bars>0 1</Bars></MasterBar>"
                          R"(<MasterBar><Time>4/4</Time><Repeat count="4" end="true" start="false"/>)"
                          "<AlternateEndings>1 3</AlternateEndings><Bars>2 3</Bars></MasterBar>"
                          R"(<MasterBar><Time>4/4</Time><Repeat count="2" end="false" start="true"/>)"
                          "<Directions><Target>Segno</Target><Target>Fine</Target><Jump>DaCapo</Jump>"
                          "</Directions><Bars>4 5</Bars></MasterBar>"));
    EXPECT_THAT(text, HasSubstr(R"(<Bar id="5"><Voices>5 -1 -1 -1</Voices></Bar>)"));
    EXPECT_THAT(text, HasSubstr(R"(<Value>120 2</Value>)"));
    const auto document = GPIF::fromTree(Legacy::gpifTree(song));
    ASSERT_TRUE(document);
    // Reading the tree back undoes no escaping twice: the title's own "&amp;" is still five
    // characters.
    EXPECT_EQ(document.value().root.textAt("Score/Title"), R"(A & B "<x>" &amp;)");
}

TEST(GuitarProLegacyWriterTest, BendsAreWrittenOnlyWhenTheyRise)
{
    Legacy::Note bent = noteOn(1, 5);
    bent.bend = Legacy::BendValues{0, 50, 0};
    Legacy::Note flat = noteOn(1, 5);
    // A rise in the last value alone does not count as a bend here, so the second note closes
    // right after its Fret property.
    flat.bend = Legacy::BendValues{0, 0, 100};
    const std::string text = gpifText(songOf({bass}, {{beatOf({bent}), beatOf({flat})}}));
    EXPECT_THAT(
        text,
        HasSubstr(R"(<Property name="Bended"><Enable/></Property>)"
                  R"(<Property name="BendOriginValue"><Float>0</Float></Property>)"
                  R"(<Property name="BendMiddleValue"><Float>50</Float></Property>)"
                  R"(<Property name="BendDestinationValue"><Float>0</Float></Property></Properties></Note>)"
                  "<Note id=\"1\"><Properties><Property name=\"String\"><String>3</String></Property>"
                  "<Property name=\"Fret\"><Fret>5</Fret></Property></Properties></Note>"));
}

} // namespace
} // namespace qv
