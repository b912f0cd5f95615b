/*
 * Writes scores as MusicXML text, imports that text again and compares the outcome with what went
 * in. Both tests go through roundTrip, which joins export and import, and hand the note lists to
 * expectSameNotes; fields of the score itself, such as title, key and marks, are compared in each
 * test. The first test uses a ready-made rich score, the second builds one with a lowered tuning,
 * a signature change and jumps.
 */
#include "Interchange/InterchangeTestSupport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A failed export or import is recorded as a test failure, and the input score is then returned so
// that callers still have a score to compare.
Score roundTrip(const Score& score)
{
    const auto text =
        MusicXMLExport::exportScore(score, test::exportDate(), std::nullopt, {}, {}, std::nullopt);
    const auto* document = std::get_if<std::string>(&text);
    EXPECT_NE(document, nullptr);
    if (document == nullptr) {
        return score;
    }
    // The span is a view into the string held by text, so text has to stay alive until the import
    // has returned.
    const auto bytes = std::span(reinterpret_cast<const std::byte*>(document->data()), document->size());
    auto result = MusicXMLImport::importScore(bytes, "fallback", test::exportDate(), {});
    EXPECT_TRUE(std::holds_alternative<Score>(result));
    return std::holds_alternative<Score>(result) ? std::get<Score>(std::move(result)) : score;
}

void expectSameNotes(const Score& original, const Score& back)
{
    // A differing count leaves this function before b could index past the end; the calling test
    // carries on.
    ASSERT_EQ(back.notes.size(), original.notes.size());
    for (std::size_t i = 0; i < original.notes.size(); ++i) {
        SCOPED_TRACE("note " + std::to_string(i));
        const TranscribedNote& a = original.notes[i];
        const TranscribedNote& b = back.notes[i];
        EXPECT_EQ(b.isRest(), a.isRest());
        EXPECT_NEAR(b.onset(), a.onset(), 1e-9);
        EXPECT_NEAR(b.duration(), a.duration(), 1e-9);
        EXPECT_EQ(b.tuplet(), a.tuplet());
        if (a.isRest()) {
            continue;
        }
        EXPECT_EQ(b.midiNote(), a.midiNote());
        EXPECT_EQ(b.isMuted(), a.isMuted());
        EXPECT_EQ(b.link(), a.link());
        EXPECT_EQ(b.techniques(), a.techniques());
        EXPECT_EQ(b.articulation(), a.articulation());
        EXPECT_EQ(b.dynamic(), a.dynamic());
        EXPECT_EQ(b.bend(), a.bend());
        EXPECT_EQ(b.grace(), a.grace());
        // A position is compared when the original had one, so an original without a position
        // leaves the imported one unchecked.
        if (a.position()) {
            EXPECT_EQ(b.position(), a.position());
        }
    }
}

TEST(MusicXmlRoundTripTest, AWrittenScoreComesBackWhole)
{
    const Score original = test::richScore();
    const Score back = roundTrip(original);
    expectSameNotes(original, back);
    EXPECT_EQ(back.title, original.title);
    EXPECT_EQ(back.credits, original.credits);
    EXPECT_EQ(back.tempo, original.tempo);
    EXPECT_EQ(back.keySignature, original.keySignature);
    EXPECT_EQ(back.marks, original.marks);
    ASSERT_EQ(back.lyrics.lines().size(), 1u);
    EXPECT_EQ(back.lyrics.lines()[0].text, "Walk it 'slow'");
    EXPECT_EQ(back.lyrics.lines()[0].measure, 2);
    EXPECT_EQ(back.origin, ScoreContent::Origin::written);
}

TEST(MusicXmlRoundTripTest, TuningBelowStandardAndSignatureChangesComeBack)
{
    // These are the open strings of a four-string bass tuned a semitone down: 27 instead of 28, up
    // to 42 instead of 43.
    Score original = test::scoreWithNotes({test::noteAt(0, 1.0, 27), test::noteAt(1.0, 1.0, 32),
                                           test::noteAt(2.0, 0.75, 37), test::noteAt(2.75, 0.75, 42)});
    original.tuningID = "halfStepDown";
    original.keySignature = KeySignature(-3, true);
    original.signatureChanges = {SignatureChange(2, TimeSignature(3, RhythmicValue::quarter))};
    original.marks.setMark({.segno = true}, 1);
    ScoreMarks::Mark jump;
    jump.jump = ScoreMarks::Jump::dalSegnoAlFine;
    jump.fine = true;
    original.marks.setMark(jump, 2);
    // Positions depend on the tuning, so tuningID has to be set before this call.
    original.notes = TabFingering::completePositions(original.notes, original.tuning());
    const Score back = roundTrip(Score(Uuid::random(), original));
    EXPECT_EQ(back.tuningID, "halfStepDown");
    EXPECT_EQ(back.keySignature, original.keySignature);
    EXPECT_EQ(back.signatureChanges, original.signatureChanges);
    EXPECT_EQ(back.marks, original.marks);
    expectSameNotes(original, back);
}

} // namespace
} // namespace qv
