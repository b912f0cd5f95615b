/*
 * Compares the text that exportScore produces for small scores, character by character for two
 * full layouts, and checks the reason given when it refuses. The export returns either a string or
 * a Failure, and two helpers unwrap the side a test expects while recording a test failure for the
 * other. Notes are mostly given an explicit string and fret, so the expected drawing does not
 * depend on how positions would be chosen. The expected texts include the exporter's French
 * wording, where a noire is a quarter note.
 */
#include "Interchange/InterchangeTestSupport.h"
#include "QuorvalenModels/Interchange/AsciiTab/AsciiTabExport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;
using test::withFields;
using Kind = ASCIITabExport::Failure::Kind;

// String 0 is the highest, G, and string 3 the lowest, E. The pitch is passed separately and has
// to agree with the position: fret 2 on the open A of 33 is 35.
TranscribedNote at(double onset, double duration, std::int64_t midi, std::int64_t string, std::int64_t fret)
{
    return withFields(noteAt(onset, duration, midi), [&](auto& f) {
        f.position = TabPosition{string, fret};
    });
}

std::string tab(const Score& score, int lineWidth = 76)
{
    auto result = ASCIITabExport::exportScore(score, lineWidth, std::nullopt);
    if (const auto* failure = std::get_if<ASCIITabExport::Failure>(&result)) {
        // A refusal is recorded with its message and an empty string is returned, so the caller's
        // comparison fails as well instead of std::get throwing.
        ADD_FAILURE() << failure->message();
        return {};
    }
    return std::get<std::string>(result);
}

ASCIITabExport::Failure refusal(const Score& score)
{
    auto result = ASCIITabExport::exportScore(score, 76, std::nullopt);
    EXPECT_TRUE(std::holds_alternative<ASCIITabExport::Failure>(result));
    return std::holds_alternative<ASCIITabExport::Failure>(result) ? std::get<ASCIITabExport::Failure>(result)
                                                                   : ASCIITabExport::Failure{Kind::empty};
}

/// Seconds of `quarters` at 92.5 bpm.
double q(double quarters)
{
    return quarters * 60.0 / 92.5;
}

// Each quarter has 4 columns, so a measure starts from 16, and a column holding a longer label
// widens on all strings. The first measure gains 1 for h2, 1 for /7 and 3 for <12>, making 21; the
// second gains 2 for 5b7 and 4 for (0)h2, making 22. With the string name and the bar lines that
// is 2 + 21 + 1 + 22 + 1 = 47, exactly the width given, so one character less would break the
// system earlier. Width counts characters, not bytes: the fraction sign takes one column.
TEST(AsciiTabExportTest, WrapsMeasuresIntoSystems)
{
    // Open strings: G 43, D 38, A 33, E 28.
    std::vector<TranscribedNote> notes{
        at(q(0), q(1), 33, 2, 0),
        withFields(at(q(1), q(0.5), 35, 2, 2), [](auto& f) { f.link = NoteLink::legato; }),
        withFields(at(q(1.5), q(0.25), 45, 1, 7), [](auto& f) { f.link = NoteLink::slide; }),
        withFields(at(q(2), q(1), 55, 0, 12), [](auto& f) { f.techniques = PlayingTechniques::harmonic; }),
        withFields(at(q(4), q(1), 28, 3, 0), [](auto& f) { f.isMuted = true; }),
        withFields(at(q(5), q(1), 43, 1, 5), [](auto& f) { f.bend = Bend(Bend::Kind::bend, 4); }),
        withFields(at(q(6), q(1), 35, 2, 2),
                   [](auto& f) { f.grace = GraceNote(33, std::nullopt, NoteLink::legato); }),
        withFields(at(q(8), q(1), 31, 3, 3),
                   [](auto& f) { f.techniques = PlayingTechniques::ghost | PlayingTechniques::vibrato; }),
        withFields(at(q(9), q(1), 41, 1, 3), [](auto& f) { f.bend = Bend(Bend::Kind::preBend, 3); }),
    };
    // The tempo must be the one that q assumes. With another, the onsets would no longer fall on
    // whole columns and the measures would shift.
    Score score = test::scoreWithNotes(std::move(notes), Tempo(92.5));
    score.title = "Walking";
    // Two measures fit in 47 characters; the third starts a new system.
    EXPECT_EQ(tab(score, 47), "Walking\n"
                              "Standard (EADG) \u00B7 4/4 \u00B7 92.5 BPM\n"
                              "1 noire = 4 colonnes\n"
                              "\n"
                              "G|----------<12>-------|----------------------|\n"
                              "D|-------/7------------|----5b7---------------|\n"
                              "A|0---h2---------------|----------(0)h2-------|\n"
                              "E|---------------------|x---------------------|\n"
                              "\n"
                              "G|-----------------------|\n"
                              "D|-------pb(\u00BE)-----------|\n"
                              "A|-----------------------|\n"
                              "E|(3)~-------------------|\n");
}

TEST(AsciiTabExportTest, RefusesWhatItCannotDraw)
{
    Score played = test::scoreWithNotes({at(0, 0.5, 33, 2, 0)});
    played.origin = ScoreContent::Origin::played;
    // The first note lasts a sixteenth of a quarter and the second a third, so one quarter would
    // need a number of columns divisible by both 16 and 3. That is 48, the number the failure
    // reports.
    const auto sixtyFourths = [] {
        std::vector<TranscribedNote> notes{at(0, 0.5 / 16, 33, 2, 0)};
        notes.push_back(withFields(at(0.5, 0.5 / 3, 33, 2, 0), [](auto& f) { f.tuplet = Tuplet(3, 2); }));
        return test::scoreWithNotes(std::move(notes));
    };
    // The second value of a Failure depends on its kind: the columns needed when the resolution is
    // too fine, the number of notes when some are unplayable. Pitches 10 and 90 lie outside the
    // strings' range and 33 does not, hence 2. A score holding only rests counts as empty.
    const std::vector<std::pair<Score, ASCIITabExport::Failure>> cases{
        {played, {Kind::notWritten}},
        {test::scoreWithNotes({}), {Kind::empty}},
        {test::scoreWithNotes({test::restAt(0, 1.0)}), {Kind::empty}},
        {sixtyFourths(), {Kind::resolutionTooFine, 48}},
        {test::scoreWithNotes({noteAt(0, 0.5, 10), noteAt(0.5, 0.5, 33), noteAt(1.0, 0.5, 90)}),
         {Kind::unplayable, 2}},
    };
    for (const auto& [score, expected] : cases) {
        EXPECT_EQ(refusal(score), expected) << expected.message();
    }
    EXPECT_EQ(ASCIITabExport::Failure({Kind::unplayable, 2}).message(),
              "2 note(s) ne tiennent sur aucune corde dans cet accordage");
}

TEST(AsciiTabExportTest, ResolutionAndSignatureLabels)
{
    // A triplet eighth ends a third of the way through the quarter, which 4 columns cannot mark;
    // with 6 it falls on column 2.
    const auto withTriplets =
        test::scoreWithNotes({at(0, 0.5, 33, 2, 0), withFields(at(0.5, 0.5 / 3, 35, 2, 2),
                                                               [](auto& f) { f.tuplet = Tuplet(3, 2); })});
    EXPECT_NE(tab(withTriplets).find("1 noire = 6 colonnes"), std::string::npos);
    Score sevenSixteen = test::scoreWithNotes({at(0, 0.25, 33, 2, 0)});
    // The scale is stated per quarter even when the signature counts sixteenths, so 7/16 keeps 4
    // columns.
    sevenSixteen.tempo = Tempo(120, TimeSignature(7, RhythmicValue::sixteenth));
    EXPECT_NE(tab(sevenSixteen).find("1 noire = 4 colonnes"), std::string::npos);

    // A change at measure 3: labels over measures 1 and 3 only; a 12 widens its column on
    // every string.
    Score changing =
        test::scoreWithNotes({at(0, 0.5, 45, 1, 7), at(0, 0.5, 55, 0, 12), at(4.0, 0.5, 33, 2, 0)});
    // Measures last 2 seconds, so the note at 4.0 opens measure 3, which has 3 * 4 = 12 columns.
    // Its label starts above that measure's first column: 2 + 17 + 1 + 16 + 1 = 37, which is the
    // two leading spaces, "4/4" and 32 more spaces.
    changing.signatureChanges = {SignatureChange(3, TimeSignature(3, RhythmicValue::quarter))};
    EXPECT_EQ(tab(Score(Uuid::random(), changing)),
              "Test\n"
              "Standard (EADG) \u00B7 4/4 \u00B7 120 BPM\n"
              "1 noire = 4 colonnes\n"
              "\n"
              "  4/4"
                  + std::string(32, ' ')
                  + "3/4\n"
                    "G|12---------------|----------------|------------|\n"
                    "D|7----------------|----------------|------------|\n"
                    "A|-----------------|----------------|0-----------|\n"
                    "E|-----------------|----------------|------------|\n");
}

} // namespace
} // namespace qv
