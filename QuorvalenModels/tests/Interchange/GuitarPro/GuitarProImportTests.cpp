/*
 * Builds small GPIF documents in memory, imports them and compares the score with notes, onsets
 * and durations worked out by hand. A GPIFFixture is filled from the inside out, since notes,
 * beats and bars are handed on as the integers it returns; imported() then runs the import and
 * importedLine() flattens the score for comparison. Track classification and choice are tried on
 * single Track values as well. The refusal tests feed raw bytes to open() or GPIF::read(), and two
 * of them also limit the memory spent on the way to the failure. With no tempo set a quarter lasts
 * 0.5 seconds, which the expected times rest on.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GuitarProImport.h"

#include "ContainerFixtures.h"
#include "GPIFFixture.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "TestSupport/AllocationCounter.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::GPIFFixture;
namespace Import = GuitarProImport;

// MIDI numbers of the open strings, lowest first, in the order a fixture note counts its strings:
// note(0, 3) sounds 28 + 3 = 31 and note(1, 2) sounds 33 + 2 = 35.
constexpr const char* bassTuning = "28 33 38 43";

// Parses a lone Track element so that makeTrack() can be tried without a document around it. The
// text must be well formed, as the outcome is unwrapped at once.
XMLTree element(const std::string& text)
{
    return XMLTree::parse(std::vector<std::uint8_t>(text.begin(), text.end())).value();
}

// Imports one track, with the drums of another when `drums` gives its index, and "Fallback" as the
// title for a document that has none. A failed import is recorded with EXPECT and replaced by an
// empty score, because gtest's ASSERT macros cannot be used in a function that returns a value; a
// caller that indexes into the notes may then find none.
Score imported(const GPIFFixture& fixture, std::int64_t track = 0,
               std::optional<std::int64_t> drums = std::nullopt)
{
    auto result = Import::importTrack(fixture.document(), track, drums, "Fallback", Timestamp{});
    EXPECT_TRUE(result);
    return result ? std::move(result).value() : Score(Uuid::random(), {});
}

// (MIDI note or -1 for a rest, onset, duration) in seconds.
std::vector<std::tuple<std::int64_t, double, double>> importedLine(const Score& score)
{
    std::vector<std::tuple<std::int64_t, double, double>> out;
    for (const TranscribedNote& note : score.notes) {
        // The times are later compared exactly, so an expected value has to be written as the
        // expression that gives the same double, such as 2.0 / 3 * 0.5, and not as a rounded
        // decimal.
        out.emplace_back(note.isRest() ? -1 : note.midiNote(), note.onset(), note.duration());
    }
    return out;
}

// Shows which evidence wins when it conflicts. A bass instrument is enough even over guitar
// strings, and bass strings are enough even under a guitar instrument, while a name counts only
// when no other instrument is declared. A low string alone does not make a bass: seven strings
// from 35 up are still a guitar. Percussion comes from a drum instrument, a name or strings that
// are all 0, and the drum instrument overrides "Bass" in a name.
TEST(GuitarProTrackTest, ClassifiesTracksAsBassPercussionOrOther)
{
    const auto tuning = [](const std::string& pitches) {
        return "<Properties><Property name=\"Tuning\"><Pitches>" + pitches
               + "</Pitches></Property></Properties>";
    };
    const struct {
        std::string track;
        bool isBass;
        bool isPercussion;
    } cases[] = {
        {R"(<Track><Instrument ref="e-bass"/>)" + tuning("40 45 50 55 59 64") + "</Track>", true, false},
        {"<Track><InstrumentSet><Type>electricBass</Type></InstrumentSet></Track>", true, false},
        {"<Track><Name>Basse</Name></Track>", true, false},
        {"<Track>" + tuning(bassTuning) + "</Track>", true, false},
        {"<Track>" + tuning("40 45 50 55 59 64") + "</Track>", false, false},
        {"<Track>" + tuning("35 40 45 50 55 59 64") + "</Track>", false, false},
        {"<Track><Name>Lead</Name></Track>", false, false},
        {"<Track>" + tuning("0 0 0 0 0 0") + "</Track>", false, true},
        {R"(<Track><Name>Bass drum</Name><Instrument ref="drums"/></Track>)", false, true},
        {"<Track><Name>Percussion</Name></Track>", false, true},
        // A name saying bass counts only for a track declaring no other instrument.
        {R"(<Track><Name>Low Bassy Sound</Name><Instrument ref="violin"/></Track>)", false, false},
        {R"(<Track><Name>Bass</Name><Instrument ref="e-gt"/>)" + tuning(bassTuning) + "</Track>", true,
         false},
    };
    for (const auto& c : cases) {
        // The index 3 has nothing to do with the XML: makeTrack() must hand back the index it is
        // given.
        const Import::Track track = Import::makeTrack(element(c.track), 3);
        EXPECT_EQ(track.index, 3);
        EXPECT_EQ(track.isBass, c.isBass) << c.track;
        EXPECT_EQ(track.isPercussion, c.isPercussion) << c.track;
    }
}

// An index is returned only when one track stands out; nullopt leaves the choice open. Drums are
// no candidate, so a guitar beside drums is chosen and drums alone give nothing. A single bass
// wins over other instruments.
TEST(GuitarProTrackTest, AutomaticChoiceOnlyWhenItIsObvious)
{
    // The tuning stays empty here, so strings cannot settle these cases.
    const auto track = [](std::int64_t index, const char* name, bool bass, bool drums) {
        return Import::Track{index, name, {}, bass, drums};
    };
    // In the last case both tracks are flagged as basses, but only "Bajo" is itself a word for
    // bass, so the name settles it. "Bass 1" and "Bass 2" both say bass and stay undecided.
    const struct {
        std::vector<Import::Track> tracks;
        std::optional<std::int64_t> choice;
    } cases[] = {
        {{track(0, "Guitar", false, false), track(1, "Drums", false, true)}, 0},
        {{track(0, "Drums", false, true)}, std::nullopt},
        {{track(0, "Guitar", false, false), track(1, "Bass", true, false)}, 1},
        {{track(0, "Guitar", false, false), track(1, "Keys", false, false)}, std::nullopt},
        {{track(0, "Bass 1", true, false), track(1, "Bass 2", true, false)}, std::nullopt},
        {{track(0, "Bajo", true, false), track(1, "Low synth", true, false)}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Import::automaticTrackIndex(c.tracks), c.choice);
    }
    // An instrument that says bass wins over a name that does.
    Import::Track declared = track(1, "Track 2", true, false);
    // "Track 2" says nothing by its name, so this flag alone has to outrank "Bass synth".
    declared.hasBassInstrument = true;
    EXPECT_EQ(Import::automaticTrackIndex({track(0, "Bass synth", true, false), declared}), 1);

    // Without instruments, several basses are told apart by their strings, their name,
    // then how much they play.
    const auto tuned = [](std::int64_t index, const char* name, std::vector<std::int64_t> tuning,
                          std::int64_t notes) {
        // The values are positional: after the tuning come bass, percussion, declared bass
        // instrument and note count. Reordering the members of Track would change what these cases
        // test.
        return Import::Track{index, name, std::move(tuning), true, false, false, notes};
    };
    const std::vector<std::int64_t> fourStrings{28, 33, 38, 43}, fiveStrings{23, 28, 33, 38, 43},
        dropD{38, 45, 50, 55, 59, 64}, eightStrings{23, 28, 33, 38, 43, 48, 53, 58};
    // The criteria apply in order, and a later one counts only when the earlier ones tie. Four
    // strings beat six strings tuned down to 38, whether those play 32 notes or 3000, and beat
    // eight strings named "Bass eight". Four and five strings tie, so the name "Bass" beats
    // "Fretless" with 100 notes against 900. With the names level too, 11 notes beat 10, and 11
    // against 11 gives no choice.
    const struct {
        std::vector<Import::Track> tracks;
        std::optional<std::int64_t> choice;
    } basses[] = {
        {{tuned(1, "Low Bassy Sound", dropD, 32), tuned(7, "Track 8", fourStrings, 1278)}, 7},
        {{tuned(1, "Low Bassy Sound", dropD, 3000), tuned(7, "Track 8", fourStrings, 10)}, 7},
        {{tuned(0, "Bass eight", eightStrings, 500), tuned(1, "Synth", {26, 31, 36, 41}, 40)}, 1},
        {{tuned(0, "Fretless", fiveStrings, 900), tuned(1, "Bass", fourStrings, 100)}, 1},
        {{tuned(0, "Bass 1", fourStrings, 10), tuned(1, "Bass 2", fiveStrings, 11)}, 1},
        {{tuned(0, "Bass 1", fourStrings, 11), tuned(1, "Bass 2", fiveStrings, 11)}, std::nullopt},
    };
    for (const auto& c : basses) {
        EXPECT_EQ(Import::automaticTrackIndex(c.tracks), c.choice)
            << c.tracks[0].name << " " << c.tracks[1].name;
    }
    // cases[0] holds a drum track with index 1, and cases[2] holds none.
    EXPECT_EQ(Import::firstPercussionTrackIndex(cases[0].tracks), 1);
    EXPECT_EQ(Import::firstPercussionTrackIndex(cases[2].tracks), std::nullopt);
}

// The imported line has one voice: a beat with several notes is reduced to the one that sounds
// lowest, judged by pitch and not by string or place in the list. The chord's 38, 35 and 31 become
// 31.
TEST(GuitarProImportTest, KeepsTheLowestNoteOfEachBeatAndFillsTheBar)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    // Listed highest first, as the newer files do; then a lower string sounding higher.
    const int chord = f.beat({f.note(2, 0), f.note(1, 2), f.note(0, 3)});
    // Fret 12 on string 0 sounds 28 + 12 = 40, above the open string 1 at 33, so here the higher
    // string is the one kept.
    const int crossed = f.beat({f.note(0, 12), f.note(1, 0)});
    f.masterBar("4/4", {f.bar({chord, crossed, f.beat({})})});
    const Score score = imported(f);
    // Three quarters leave the 4/4 bar one short, so a filling rest from 1.5 to 2.0 follows the
    // written rest and is not merged with it.
    EXPECT_EQ(importedLine(score),
              (decltype(importedLine(score)){{31, 0, 0.5}, {33, 0.5, 0.5}, {-1, 1.0, 0.5}, {-1, 1.5, 0.5}}));
    // TabPosition counts strings from the highest, the reverse of the fixture: on four strings,
    // string 0 becomes 3 - 0 = 3 and string 1 becomes 3 - 1 = 2.
    EXPECT_EQ(score.notes[0].position(), (TabPosition{3, 3})) << "string 0 is the lowest";
    EXPECT_EQ(score.notes[1].position(), (TabPosition{2, 0}));
    EXPECT_EQ(score.tuningID, "standard");
}

// A single quarter stands in a 4/4 bar of 2 seconds, which leaves 1.5 seconds to fill. With the
// Anacrusis element the rest goes before the note, so that the pickup leads into the next bar;
// without it the rest goes after.
TEST(GuitarProImportTest, PickupBarsAreReadOnlyWithTheAnacrusisFlag)
{
    for (const bool anacrusis : {false, true}) {
        GPIFFixture f;
        f.track("Bass", bassTuning);
        f.masterTrack = anacrusis ? "<Anacrusis/>" : "";
        f.masterBar("4/4", {f.bar({f.beat({f.note(0, 5)})})});
        // decltype does not evaluate its operand, so the throwaway Score only serves to name the
        // vector type, which both branches of the conditional must share.
        const auto expected =
            anacrusis ? decltype(importedLine(Score(Uuid::random(), {}))){{-1, 0, 1.5}, {33, 1.5, 0.5}}
                      : decltype(importedLine(Score(Uuid::random(), {}))){{33, 0, 0.5}, {-1, 0.5, 1.5}};
        EXPECT_EQ(importedLine(imported(f)), expected) << anacrusis;
    }
}

// A bar in which nothing sounds gives one rest of the bar's full length, however many rest beats
// it holds: the two quarter rests of the second bar become {-1, 2, 2}, not two rests and a filler.
TEST(GuitarProImportTest, BarsWithoutNotesBecomeWholeBarRests)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    f.masterBar("", {f.emptyBar()});                       // no "Time": 4/4
    f.masterBar("3/0", {f.bar({f.beat({}), f.beat({})})}); // unreadable: 4/4, rests only
    // Rhythm 2 lasts longer than the three quarters of this bar, so the note is held to 1.5
    // seconds.
    f.masterBar("3/4", {f.bar({f.beat({f.note(0, 0)}, 2)})});
    const Score score = imported(f);
    EXPECT_EQ(importedLine(score), (decltype(importedLine(score)){{-1, 0, 2}, {-1, 2, 2}, {28, 4, 1.5}}))
        << "a note longer than its bar ends with it";
    // Measures are numbered from 1. The second bar falls back to 4/4, the metre already in force,
    // so it records no change and bar 3 is the first to do so.
    ASSERT_EQ(score.signatureChanges.size(), 1U);
    EXPECT_EQ(score.signatureChanges[0].measure, 3);
    EXPECT_EQ(score.signatureChanges[0].signature.beats(), 3);
}

TEST(GuitarProImportTest, OverfullBarsKeepTheirNotesWithinTheBarAndCountWhatWasCut)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    // Six quarters go into a bar of four: frets 0 to 3 fit, while frets 4 and 5 start at or past
    // the barline and are dropped. The closing rest is dropped too, but the warning counts notes,
    // not rests.
    std::vector<int> six;
    for (int fret = 0; fret < 6; ++fret) {
        six.push_back(f.beat({f.note(0, fret)}));
    }
    six.push_back(f.beat({}));
    f.masterBar("4/4", {f.bar(six)});
    // This bar must still start at 2.0, so the surplus of the first does not push it later. Its
    // second note starts at 2.5 and keeps the 0.5 seconds left in the bar.
    f.masterBar("2/4", {f.bar({f.beat({f.note(0, 7)}), f.beat({f.note(0, 8)}, 2)})});
    // Cut material does not fail the import; it is reported through the optional pointer passed
    // last.
    ImportWarnings warnings;
    const auto result = Import::importTrack(f.document(), 0, std::nullopt, "", Timestamp{}, {}, &warnings);
    ASSERT_TRUE(result);
    const Score& score = result.value();
    EXPECT_EQ(importedLine(score),
              (decltype(importedLine(score)){
                  {28, 0, 0.5}, {29, 0.5, 0.5}, {30, 1, 0.5}, {31, 1.5, 0.5}, {35, 2, 0.5}, {36, 2.5, 0.5}}));
    EXPECT_EQ(score.measureCount(), 2);
    EXPECT_EQ(warnings.notesCut, 3) << "two notes past the first bar, one shortened in the second";
}

TEST(GuitarProImportTest, OverlongTextsAreCutAndTold)
{
    GPIFFixture f;
    // Both texts are longer than maximumNameBytes, and their letters take one byte each in UTF-8,
    // so the cut can fall exactly on the limit.
    f.score =
        "<Title>" + std::string(20'000, 'T') + "</Title><Artist>" + std::string(17'000, 'A') + "</Artist>";
    f.track("Bass", bassTuning);
    f.masterBar("4/4", {f.bar({f.beat({f.note(0, 0)}, 2)})});
    ImportWarnings warnings;
    const auto result = Import::importTrack(f.document(), 0, std::nullopt, "", Timestamp{}, {}, &warnings);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value().title.size(), maximumNameBytes);
    EXPECT_EQ(result.value().credits.artist.size(), maximumNameBytes);
    EXPECT_TRUE(warnings.textsCut);
}

// A tied note lengthens the one before it only if pitch and tuplet agree and no written rest lies
// between them. In the first bar two quarters become one note of 1.0 second, but the tie after the
// rest has nothing to join and starts a note of its own.
TEST(GuitarProImportTest, TiesJoinNotesOfTheSamePitchAndTuplet)
{
    const std::string tie = R"(<Tie origin="false" destination="true"/>)";
    GPIFFixture f;
    f.track("Bass", bassTuning);
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 0)}), f.beat({f.note(1, 0, tie)}), f.beat({}),
                               f.beat({f.note(1, 0, tie)})})});
    // An eighth is followed by a triplet quarter, which lasts 2/3 of a quarter. Counted in
    // quarters, this bar runs from 4 to 8, so the filling rest starts at 4 + 0.5 + 2/3 and ends at
    // 8; multiplying by 0.5 gives seconds.
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 2)}, 1), f.beat({f.note(1, 2, tie)}, 3)})});
    const Score score = imported(f);
    EXPECT_EQ(importedLine(score),
              (decltype(importedLine(score)){{33, 0, 1.0},
                                             {-1, 1.0, 0.5},
                                             {33, 1.5, 0.5},
                                             {35, 2.0, 0.25},
                                             {35, 2.25, 2.0 / 3 * 0.5},
                                             {-1, (4.5 + 2.0 / 3) * 0.5, (8 - (4.5 + 2.0 / 3)) * 0.5}}))
        << "a triplet does not continue a plain note";
}

TEST(GuitarProImportTest, ATieHoldsItsNoteThroughTheRestFillingAShortBar)
{
    const std::string tie = R"(<Tie origin="false" destination="true"/>)";
    GPIFFixture f;
    f.track("Bass", bassTuning);
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 0)})})});
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 0, tie)})})});
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 3)})})});
    f.masterBar("4/4", {f.bar({f.beat({f.note(1, 5, tie)})})});
    const Score score = imported(f);
    EXPECT_EQ(importedLine(score),
              (decltype(importedLine(score)){
                  {33, 0, 2.5}, {-1, 2.5, 1.5}, {36, 4, 0.5}, {-1, 4.5, 1.5}, {38, 6, 0.5}, {-1, 6.5, 1.5}}))
        << "a tie to another pitch is no tie: the filling rest stays";
    EXPECT_EQ(score.measureCount(), 4);
}

// The count is the last criterion of automaticTrackIndex(), so it matters only for basses that
// strings and names leave level, as the first two tracks are. Track 0 has two countable beats in
// its first bar and none in its second, track 1 has one in each, and 2 against 2 gives no choice.
TEST(GuitarProImportTest, TracksCountTheNotesTheirLineWouldKeep)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    f.track("Other bass", bassTuning);
    f.track("Lead", "40 45 50 55 59 64");
    const int grace = f.beat({f.note(0, 1)}, 1, "<GraceNotes>BeforeBeat</GraceNotes>");
    const int first =
        f.bar({grace, f.beat({f.note(0, 3)}), f.beat({}), f.beat({f.note(0, 3), f.note(1, 0)})});
    const int lead = f.bar({f.beat({f.note(0, 5)})});
    f.masterBar("4/4", {first, f.bar({f.beat({f.note(0, 0)})}), lead});
    f.masterBar("4/4", {f.emptyBar(), f.bar({f.beat({f.note(0, 0)})}), lead});
    const auto tracks = Import::tracks(f.document());
    ASSERT_EQ(tracks.size(), 3U);
    EXPECT_EQ(tracks[0].noteCount, 2) << "a grace and a rest are not notes of the line; a chord is one";
    EXPECT_EQ(tracks[1].noteCount, 2);
    EXPECT_EQ(tracks[2].noteCount, 0) << "only the basses that tie are counted";
    EXPECT_EQ(Import::automaticTrackIndex(tracks), std::nullopt);

    // With a single bass there is no tie to break, so its count stays 0 although it has a note. A
    // count of 0 therefore does not mean that a track is empty.
    GPIFFixture single;
    single.track("Bass", bassTuning);
    single.track("Lead", "40 45 50 55 59 64");
    single.masterBar("4/4", {single.bar({single.beat({single.note(0, 0)})}),
                             single.bar({single.beat({single.note(0, 5)})})});
    const auto chosen = Import::tracks(single.document());
    EXPECT_EQ(chosen[0].noteCount, 0) << "a lone bass is chosen without counting";
    EXPECT_EQ(Import::automaticTrackIndex(chosen), 0);
}

// A note carries a dynamic only where it differs from the one in force: the second MF adds
// nothing, while the last is marked again because f came between. Capital and small letters are
// both accepted.
TEST(GuitarProImportTest, BeatDynamicsAreMarkedOnlyWhenTheyChange)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    std::vector<int> beats;
    for (const char* dynamic : {"MF", "MF", "f", "MF"}) {
        beats.push_back(f.beat({f.note(0, 1)}, 0, std::string("<Dynamic>") + dynamic + "</Dynamic>"));
    }
    f.masterBar("4/4", {f.bar(beats)});
    std::vector<std::optional<Dynamic>> dynamics;
    for (const TranscribedNote& note : imported(f).notes) {
        dynamics.push_back(note.dynamic());
    }
    EXPECT_EQ(dynamics,
              (std::vector<std::optional<Dynamic>>{Dynamic::mf, std::nullopt, Dynamic::f, Dynamic::mf}));
}

// Some markings stand on one note but take effect on the next: the hammer-on origin of the first
// note gives the second its legato link, and the grace beat becomes part of the note that follows
// it.
TEST(GuitarProImportTest, LinksGraceNotesAndTechniquesPassFromNoteToNote)
{
    const std::string slapped = R"(<Properties><Property name="Slapped"><Enable/></Property></Properties>)";
    const std::string hopo = R"(<Property name="HopoOrigin"><Enable/></Property>)";
    const std::string shiftSlide = R"(<Property name="Slide"><Flags>1</Flags></Property>)";
    GPIFFixture f;
    f.track("Bass", bassTuning);
    const int slap = f.beat({f.note(0, 3, "", hopo)}, 0, slapped);
    // This beat is marked slapped just like the one before it, so the slap missing from the score
    // is removed because of the hammer-on.
    const int hammered = f.beat({f.note(0, 5)}, 0, slapped);
    // The grace sounds 33 + 5 = 38 and slides into 40. Its written length is not counted, so the
    // other four beats fill the bar exactly and the score holds four notes, the closing rest
    // included.
    const int grace = f.beat({f.note(1, 5, "", shiftSlide)}, 1, "<GraceNotes>BeforeBeat</GraceNotes>");
    const int main = f.beat({f.note(1, 7)});
    f.masterBar("4/4", {f.bar({slap, hammered, grace, main, f.beat({})})});
    const Score score = imported(f);
    ASSERT_EQ(score.notes.size(), 4U);
    EXPECT_TRUE(score.notes[0].techniques().contains(PlayingTechniques::slap));
    EXPECT_EQ(score.notes[1].link(), NoteLink::legato);
    EXPECT_FALSE(score.notes[1].techniques().contains(PlayingTechniques::slap))
        << "a hammered note is not slapped";
    ASSERT_TRUE(score.notes[2].grace());
    EXPECT_EQ(score.notes[2].grace()->midiNote(), 38);
    EXPECT_EQ(score.notes[2].grace()->link(), NoteLink::slide);
    EXPECT_EQ(score.notes[2].onset(), 1.0) << "a grace beat takes no time";
}

// Values out of range are brought to the nearest limit and not refused: 500 bpm becomes 400, 40
// beats become 32 and -9 accidentals become -7. Texts are trimmed first, so a title of one space
// counts as missing and gives way to the fallback.
TEST(GuitarProImportTest, ScoreTakesTheDocumentsTextsTempoMetreAndKey)
{
    GPIFFixture f;
    // "Someone" must appear once in the credits: the WordsAndMusic text does not displace the one
    // that Music gives.
    f.score = "<Title> </Title><Artist> Band </Artist><Words></Words><WordsAndMusic>Someone</WordsAndMusic>"
              "<Music>Composer</Music>";
    f.masterTrack =
        "<Automations><Automation><Type>Tempo</Type><Value>500 2</Value></Automation></Automations>";
    f.track("Low", "");
    // The track has no open strings to add a fret to, so the pitch of 40 can come only from this
    // property.
    const std::string midi = R"(<Property name="Midi"><Number>40</Number></Property>)";
    f.masterBar("40/4", {f.bar({f.beat({f.note(0, 0, "", midi)}, 0, "")})},
                "<Key><AccidentalCount>-9</AccidentalCount><Mode>Minor</Mode></Key>");
    const Score score = imported(f);
    EXPECT_EQ(score.title, "Fallback");
    EXPECT_EQ(score.credits, ScoreCredits("Band", "", "Someone", "Composer"));
    EXPECT_EQ(score.tempo.bpm(), 400);
    EXPECT_EQ(score.tempo.signature().beats(), 32);
    EXPECT_EQ(score.keySignature, KeySignature(-7, true));
    EXPECT_EQ(score.tuningID, "standard") << "an empty tuning";
    EXPECT_EQ(score.notes[0].midiNote(), 40) << "without a tuning the pitch comes from the note's number";
}

// At 90 bpm a quarter lasts 2/3 of a second. Two rest beats come before the hits, which puts them
// at 2 * 60 / 90 = 1.333 seconds, compared with a small tolerance.
TEST(GuitarProImportTest, DrumHitsComeInSecondsBesideTheBassLine)
{
    GPIFFixture f;
    f.masterTrack = "<Automations><Automation><Type>Tempo</Type><Value>90</Value></Automation></Automations>";
    f.track("Bass", bassTuning);
    f.track("Drums", "", R"(<Instrument ref="drums"/>)");
    const std::string kick = R"(<Property name="Midi"><Number>36</Number></Property>)";
    // The two notes share one beat and must give two hits: drum beats are not reduced to a single
    // note as the bass line is.
    const int hit = f.note(0, 0, "<Accent>4</Accent>", kick);
    const int snare = f.note(0, 38);
    f.masterBar("4/4", {f.bar({f.beat({f.note(0, 0)}, 2)}),
                        f.bar({f.beat({}, 0), f.beat({}, 0), f.beat({hit, snare})})});
    const Score score = imported(f, 0, 1);
    ASSERT_EQ(score.drums.size(), 2U);
    EXPECT_NEAR(score.drums[0].onset, 2 * 60.0 / 90, 1e-12);
    EXPECT_EQ(score.drums[0].piece, GroovePiece::kick);
    EXPECT_TRUE(score.drums[0].accented);
    EXPECT_EQ(score.drums[1].piece, GroovePiece::snare)
        << "the fret stands for the drum when there is no number";

    // A percussion track imported as the line itself is not refused as empty. Its line is a rest
    // of one whole bar, 4 * 60 / 90 seconds, and its hits still reach `drums` without a separate
    // drum index.
    const Score drumsOnly = imported(f, 1);
    EXPECT_EQ(importedLine(drumsOnly), (decltype(importedLine(drumsOnly)){{-1, 0, 4 * 60.0 / 90}}));
    EXPECT_EQ(drumsOnly.drums.size(), 2U);
}

// The only track holds nothing but a rest. Index 1 lies past the end and gives noTrack, while
// index 0 exists but has no note to import and gives empty.
TEST(GuitarProImportTest, RefusesMissingTracksAndTracksWithoutNotes)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    f.masterBar("4/4", {f.bar({f.beat({})})});
    const GPIF document = f.document();
    EXPECT_EQ(Import::importTrack(document, 1, std::nullopt, "", Timestamp{}).failure(),
              Import::Failure::of(Import::Failure::Kind::noTrack));
    EXPECT_EQ(Import::importTrack(document, 0, std::nullopt, "", Timestamp{}).failure(),
              Import::Failure::of(Import::Failure::Kind::empty));
    EXPECT_EQ(Import::open(std::vector<std::uint8_t>{1, 2, 3}).failure(),
              Import::Failure::of(GuitarProContainer::Failure::unknownFormat));
    const std::string header = "FICHIER GUITAR PRO v5.99";
    // The length byte is 24, followed by the text and zeros up to 64 bytes. That is enough for the
    // header to be recognized, so the failure is damaged and not unknownFormat.
    std::vector<std::uint8_t> brokenBody{static_cast<std::uint8_t>(header.size())};
    brokenBody.insert(brokenBody.end(), header.begin(), header.end());
    brokenBody.resize(64, 0);
    EXPECT_EQ(Import::open(brokenBody).failure(), Import::Failure::of(GuitarProContainer::Failure::damaged))
        << "a version 5 header, any minor version, over a broken body";
}

// Counts no real score has are refused as soon as the document is parsed, before any walk.
TEST(GuitarProImportTest, DocumentsBeyondAnyScoreAreRefusedAsTooLarge)
{
    const auto bytes = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    std::string masterBars = "<GPIF><MasterBars>";
    // The <= adds one bar more than the limit, the smallest count that must be refused.
    for (std::size_t i = 0; i <= GPIF::maximumMasterBars; ++i) {
        masterBars += "<MasterBar/>";
    }
    // Turns a document that was accepted after all into nullopt, so the comparison fails with a
    // message and a success is not asked for its failure.
    const auto refusal = [](const Outcome<GPIF, GPIF::Refusal>& read) {
        return read ? std::nullopt : std::optional(read.failure());
    };
    EXPECT_EQ(refusal(GPIF::read(bytes(masterBars + "</MasterBars></GPIF>"))), GPIF::Refusal::tooLarge);
    // Markup beyond what the parser may build is refused before anything is allocated.
    const auto markup = bytes("<GPIF>" + std::string(XMLTree::maximumMarkup, '<') + "</GPIF>");
    // The guard starts after the text is built, so the input's own buffer does not count against
    // the 1 MiB allowed for a single allocation. The text passes the limit by the < of its two
    // enclosing tags.
    test::AllocationGuard guard;
    EXPECT_EQ(refusal(GPIF::read(markup)), GPIF::Refusal::tooLarge);
    EXPECT_LT(guard.largestAllocation(), std::size_t{1} << 20);
}

// A package of a million empty master bars (12 MB of GPIF, within the parser's size and markup
// limits) is refused from a scan of its bytes: building its elements first would cost seconds
// and hundreds of megabytes.
TEST(GuitarProImportTest, AMillionMasterBarsAreRefusedBeforeAnyElementIsBuilt)
{
    std::string gpif = "<?xml version=\"1.0\"?>\n<GPIF><Tracks><Track/></Tracks><MasterBars>";
    for (int i = 0; i < 1'000'000; ++i) {
        gpif += "<MasterBar/>";
    }
    gpif += "</MasterBars></GPIF>";
    // Shows that the parser's general limits let this text through, so the refusal below has to
    // come from the number of master bars.
    ASSERT_FALSE(XMLTree::exceedsLimits(test::bytesOf(gpif)));
    const auto package = test::zipPackage({{"Content/score.gpif", test::bytesOf(gpif), 8}});
    // Started once the package is complete, so that the memory used to build the test's own input
    // is left out.
    test::AllocationGuard guard;
    EXPECT_EQ(Import::open(package).failure(), Import::Failure::of(Import::Failure::Kind::tooLarge));
    EXPECT_LT(guard.allocations(), 100) << "the refusal comes before the document is built";
}

// One bar of 3000 eighths is shared by 400 master bars, so a short document describes 400 * 3000 =
// 1,200,000 beats. The number of notes imported has to stay far below that.
TEST(GuitarProImportTest, SharedBarsCannotMultiplyTheWork)
{
    GPIFFixture f;
    f.track("Bass", bassTuning);
    const int beat = f.beat({f.note(0, 1)}, 1);
    const int bar = f.bar(std::vector<int>(3000, beat));
    for (int m = 0; m < 400; ++m) {
        f.masterBar("4/4", {bar});
    }
    EXPECT_LT(imported(f).notes.size(), 110'000U);
}

// A track's offset is the number of staves before it. The piano has two, and the guitar counts as
// one although its Staves element is empty, so the bass stands at 2 + 1 = 3.
TEST(GuitarProImportTest, StaffOffsetCountsTheStavesOfEarlierTracks)
{
    GPIFFixture f;
    f.track("Piano", "", "<Staves><Staff/><Staff/></Staves>");
    f.track("Guitar", "", "<Staves/>");
    f.track("Bass", bassTuning);
    const GPIF document = f.document();
    EXPECT_EQ(Import::staffOffset(document, 0), 0);
    EXPECT_EQ(Import::staffOffset(document, 2), 3);
}

} // namespace
} // namespace qv
