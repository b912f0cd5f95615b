/*
 * Checks small value types of the score: credits, drum hits, key signatures and spelled pitches,
 * together with the text trimming that credits rely on and the JSON forms of the first three. The
 * tests are independent of each other and mostly compare literal inputs with literal results.
 * Letters are numbered from C = 0 to B = 6, and key signatures count sharps as positive fifths and
 * flats as negative ones.
 */
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScoreCredits.h"
#include "QuorvalenModels/Storage/DocumentJson.h"
#include "QuorvalenModels/Text/TextTrimming.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;
using Acc = SpelledPitch::Accidental;

TEST(ScoreCreditsTest, TrimsWhenBuiltAndOmitsEmptyTexts)
{
    EXPECT_EQ(ScoreCredits(" Mingus\n", "", "", "").artist, "Mingus");
    // The no-break space and the Unicode line separator count as blank too, not just ASCII
    // whitespace.
    EXPECT_TRUE(ScoreCredits(" ", "\t\n", "\u00A0", "\u2028").isEmpty());
    EXPECT_EQ(toJson(ScoreCredits("", "", "", "Pastorius")), (json{{"music", "Pastorius"}}));
    EXPECT_EQ(scoreCreditsFromJson(json::object()), ScoreCredits());
    // Trimming also applies to text read from JSON, and unknown keys are ignored. A value that is
    // not text raises.
    EXPECT_EQ(scoreCreditsFromJson(json{{"artist", "  Jaco  "}, {"extra", 1}}).artist, "Jaco");
    EXPECT_THROW(scoreCreditsFromJson(json{{"artist", 3}}), JsonReadError);
    const ScoreCredits full("a", "b", "c", "d");
    EXPECT_EQ(scoreCreditsFromJson(toJson(full)), full);
}

TEST(TextTrimmingTest, KeepsInnerSpacesAndInvalidBytes)
{
    EXPECT_EQ(trimmedWhitespace("  a b \n"), "a b");
    EXPECT_EQ(trimmedWhitespace("\u3000é\u3000"), "é");
    // trimmedSpaces takes tabs and Unicode spaces from the ends but stops at a line break, so "\n
    // a \n" stays whole.
    EXPECT_EQ(trimmedSpaces("\t a\nb \u2003"), "a\nb");
    EXPECT_EQ(trimmedSpaces("\n a \n"), "\n a \n");
    // A lone lead byte is invalid UTF-8; it is kept as it is.
    EXPECT_EQ(trimmedWhitespace(" \xC3 "), "\xC3");
    EXPECT_EQ(trimmedWhitespace(""), "");
}

TEST(GrooveHitTest, JsonAndMidiMapping)
{
    // A missing piece reads as other, while an unknown name raises: absence is allowed, a wrong
    // value is not.
    EXPECT_EQ(grooveHitFromJson(json{{"onset", 1.5}}), (GrooveHit{1.5, GroovePiece::other, false}));
    EXPECT_THROW(grooveHitFromJson(json{{"onset", 1.5}, {"piece", "cowbell"}}), JsonReadError);
    EXPECT_THROW(grooveHitFromJson(json{{"piece", "kick"}}), JsonReadError);
    EXPECT_FALSE(toJson(GrooveHit{1, GroovePiece::kick, false}).contains("accented"));
    EXPECT_EQ(toJson(GrooveHit{1, GroovePiece::kick, true})["accented"], true);
    const std::pair<int, GroovePiece> keys[] = {{34, GroovePiece::other}, {60, GroovePiece::other},
                                                {39, GroovePiece::snare}, {52, GroovePiece::crash},
                                                {53, GroovePiece::ride},  {44, GroovePiece::pedalHiHat}};
    for (auto [key, piece] : keys) {
        EXPECT_EQ(groovePieceFromMIDINote(key), piece) << key;
    }
    for (GroovePiece piece : allGroovePieces) {
        // other is left out because several keys lead to it, so it does not stand for one note.
        if (piece != GroovePiece::other) {
            EXPECT_EQ(groovePieceFromMIDINote(midiNote(piece)), piece);
        }
    }
    // 0.0 and -0.0 compare equal although their bits differ, so their hashes must be equal as
    // well.
    EXPECT_EQ(std::hash<GrooveHit>{}({0.0, GroovePiece::kick}),
              std::hash<GrooveHit>{}({-0.0, GroovePiece::kick}));
}

TEST(KeySignatureTest, LettersTonicsAndNames)
{
    // The public constructor clamps to seven signs, unlike reading from JSON further down.
    EXPECT_EQ(KeySignature(9).fifths(), 7);
    // Letters come in the order the signs are written: F, C, G for three sharps, and B, E for two
    // flats.
    EXPECT_EQ(KeySignature(3).alteredLetters(), (std::vector<int>{3, 0, 4}));
    EXPECT_EQ(KeySignature(-2).alteredLetters(), (std::vector<int>{6, 2}));
    EXPECT_EQ(KeySignature(0, true).tonicPitchClass(), 9);
    EXPECT_EQ(KeySignature(-1, true).tonicPitchClass(), 2);
    EXPECT_EQ(KeySignature(2).tonicPitchClass(), 2);
    const std::tuple<int, bool, const char*> names[] = {{0, false, "do majeur"},
                                                        {0, true, "la mineur"},
                                                        {-3, true, "do mineur"},
                                                        {6, false, "fa♯ majeur"},
                                                        {-7, false, "do♭ majeur"}};
    for (auto [fifths, minor, name] : names) {
        EXPECT_EQ(KeySignature(fifths, minor).name(), name);
    }
    // Fifteen signatures, from -7 to 7, in two modes each.
    EXPECT_EQ(KeySignature::all().size(), 30u);
}

TEST(KeySignatureTest, Transposition)
{
    // A semitone up is seven fifths, reduced by twelves: C major up one gives 7 - 12 = -5, D flat,
    // instead of seven sharps. A shift of 0 keeps seven sharps as they stand.
    const std::tuple<int, bool, int, int> rows[] = {
        {0, false, 1, -5}, {0, false, 2, 2}, {0, false, -1, 5}, {-4, false, 1, 3},
        {0, true, 1, -5},  {7, false, 0, 7}, {0, false, 12, 0}, {2, false, -1000000000000, 6}};
    for (auto [fifths, minor, semitones, expected] : rows) {
        const KeySignature result = KeySignature(fifths, minor).transposed(semitones);
        EXPECT_EQ(result.fifths(), expected) << fifths << " by " << semitones;
        EXPECT_EQ(result.isMinor(), minor);
    }
}

// A file's key is read as it stands, however many signs it holds, and written back so; its
// queries hold for any count, the largest included.
TEST(KeySignatureTest, JsonReadsFifthsAsStored)
{
    const KeySignature nine = keySignatureFromJson(json{{"fifths", 9}, {"isMinor", false}});
    EXPECT_EQ(nine.fifths(), 9);
    // 7 * 9 = 63, and 63 mod 12 = 3.
    EXPECT_EQ(nine.tonicPitchClass(), 3) << "nine sharps are D sharp major";
    EXPECT_EQ(nine.alteredLetters().size(), 7u);
    EXPECT_EQ(nine.name(), "do♯ majeur") << "the name clamps";
    EXPECT_EQ(toJson(nine), (json{{"fifths", 9}, {"isMinor", false}}));
    EXPECT_EQ(nine.transposed(1).fifths(), 4);
    EXPECT_EQ(keySignatureFromJson(json{{"fifths", -99}, {"isMinor", true}}).fifths(), -99);

    constexpr auto most = std::numeric_limits<std::int64_t>::max();
    constexpr auto least = std::numeric_limits<std::int64_t>::min();
    const KeySignature far = KeySignature::stored(most, false);
    // The remainder is taken before multiplying, since 7 * most would overflow.
    EXPECT_EQ(far.tonicPitchClass(), static_cast<int>((7 * (most % 12)) % 12));
    // Transposed as a count of the same class of 12 on the same side, small enough to step.
    EXPECT_EQ(far.transposed(1), KeySignature::stored(1188 + most % 12, false).transposed(1));
    const KeySignature farFlats = KeySignature::stored(least, true);
    // The negation of the smallest 64-bit value does not fit, so the count stops at the largest.
    EXPECT_EQ(farFlats.accidentalCount(), most);
    // 1188 is 99 * 12, so adding it keeps the class. In C++ the remainder of a negative number is
    // negative, which keeps this count on the flat side.
    EXPECT_EQ(farFlats.transposed(-1), KeySignature::stored(-1188 + least % 12, true).transposed(-1));

    EXPECT_THROW(keySignatureFromJson(json{{"fifths", 1}}), JsonReadError);
    EXPECT_EQ(toJson(KeySignature(-3, true)), (json{{"fifths", -3}, {"isMinor", true}}));
}

TEST(PitchSpellingTest, SpellsOnePitchInAKey)
{
    struct Row {
        int midi;
        int fifths;
        SpelledPitch expected;
    };
    // The expected values are letter, alteration and the sign to print. F sharp in G major (66, 1)
    // has no sign because the key supplies it, while F (65, 1) needs a natural.
    const Row rows[] = {
        {61, 0, {0, 1, Acc::sharp}},   {61, -1, {1, -1, Acc::flat}},    {66, 1, {3, 1, std::nullopt}},
        {65, 1, {3, 0, Acc::natural}}, {70, -1, {6, -1, std::nullopt}}, {71, -1, {6, 0, Acc::natural}},
        {60, 7, {0, 0, Acc::natural}}, {61, 7, {0, 1, std::nullopt}},   {59, -7, {6, 0, Acc::natural}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PitchSpelling::spell(row.midi, row.fifths), row.expected)
            << row.midi << " in " << row.fifths;
    }
    // Seven steps an octave: 28 is C and 27 the B below. Key 61 is C sharp in C major but D flat
    // in F major, hence 28 and 29.
    EXPECT_EQ(PitchSpelling::diatonicStep(60, 0), 28);
    EXPECT_EQ(PitchSpelling::diatonicStep(61, 0), 28);
    EXPECT_EQ(PitchSpelling::diatonicStep(61, -1), 29);
    EXPECT_EQ(PitchSpelling::diatonicStep(59, 0), 27);
    // B sharp sounds as key 60 but is written on the B below, so its step is 27, not 34.
    EXPECT_EQ((SpelledPitch{6, 1, std::nullopt}).diatonicStep(60), 27);
    EXPECT_EQ(SpelledPitch::accidentalFromRaw(2), std::nullopt);
}

TEST(PitchSpellingTest, TransposeNotesKeepsRestsAndPositions)
{
    TranscribedNote::Fields f;
    f.midiNote = 40;
    f.position = TabPosition{3, 0};
    f.grace = GraceNote(38, TabPosition{3, 0});
    const std::vector<TranscribedNote> notes{TranscribedNote(f), TranscribedNote::rest(1, 1)};
    const auto written = transposeNotes(notes, 1);
    EXPECT_EQ(written[0].midiNote(), 41);
    EXPECT_EQ(written[0].grace()->midiNote(), 39);
    // The tab position stays at fret 0 although the pitch rises by one: the written pitch changes,
    // not the place it is played.
    EXPECT_EQ(written[0].position(), (TabPosition{3, 0}));
    EXPECT_EQ(written[1].midiNote(), TranscribedNote::restPitch);
    EXPECT_EQ(transposeNotes(notes, 0)[0].midiNote(), 40);
}

} // namespace
} // namespace qv
