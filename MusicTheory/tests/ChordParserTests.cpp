/*
 * Tests the chord parser at three levels: whole chord names, the separate parsing steps, and the
 * token list the suffixes are read from. The table of edge cases pairs each text with the chord it
 * must give, or with no chord at all. Another test ties every named symbol to one common spelling.
 */
#include "NoteText.h"
#include "TestChord.h"

#include <MusicTheory/Chord.h>
#include <MusicTheory/ChordParser.h>

#include "TestSupport/QuotedText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::chord;
using test::note;

// An empty expected value means that the text must be refused, not that the result is left open.
struct ParseCase {
    std::string_view text;
    std::optional<Chord> expected;
};

// Makes expected symbols for chords written here without a named constant, such as an augmented
// triad with a major seventh.
ChordSymbol symbol(TriadQuality quality, std::optional<SeventhType> seventh = std::nullopt)
{
    ChordSymbol result{.quality = quality};
    result.seventh = seventh;
    return result;
}

// GoogleTest finds this overload through the argument's namespace and uses it to print the
// parameter, so it must stay in the same namespace as ParseCase.
void PrintTo(const ParseCase& parseCase, std::ostream* out)
{
    test::printQuoted(parseCase.text, *out);
}

class ChordParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ChordParse, ReadsCompleteChordNamesOnly)
{
    const auto& test = GetParam();
    // Compares optionals, so one check covers both outcomes: a refused text equals nullopt, and an
    // accepted one must match in root, symbol and bass.
    EXPECT_EQ(Chord::parse(test.text), test.expected) << test.text;
}

// What "C69" means: without the slash the 9 is read as a ninth chord, which brings a minor
// seventh, and the 6 is an added tone. "C6/9" gives the named sixNine instead.
const ChordSymbol dominantNineAddSix{.quality = TriadQuality::major,
                                     .seventh = SeventhType::minor,
                                     .ninth = NinthType::natural,
                                     .addedTones = {AddedTone::add6}};
// Expected for "C-6/9". The spelling "Cm6/9" is refused, so the two minor signs are not
// interchangeable in front of 6/9.
const ChordSymbol minorSixNine{.quality = TriadQuality::minor,
                               .addedTones = {AddedTone::add6, AddedTone::add9}};

// Several rows fix choices that are easy to break. Accidentals go to the root first, so "Cb9" is
// C♭ with a ninth and not C with a flat ninth. Of two triad qualities the later one wins: "Cm+" is
// augmented and "C+m" is minor. Outer whitespace is dropped, even the Unicode spaces, but a space
// inside the name refuses it. Case counts: "CM7" is read, while "CM" and "cmaj7" are not. The
// triangle △ means a major seventh, but the similar Greek capital delta is refused.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ChordParse,
    ::testing::Values(
        ParseCase{" \n Am7 \r\n", chord("A", ChordSymbol::minor7)}, ParseCase{"A m7", std::nullopt},
        ParseCase{"F♯m7♭5", chord("F♯", ChordSymbol::halfDiminished7)},
        ParseCase{"F#m7b5", chord("F♯", ChordSymbol::halfDiminished7)},
        ParseCase{"F#ø", chord("F♯", ChordSymbol::halfDiminished7)},
        ParseCase{"F#ø7", chord("F♯", ChordSymbol::halfDiminished7)},
        ParseCase{"C", chord("C", ChordSymbol::major)}, ParseCase{"Cmaj", chord("C", ChordSymbol::major)},
        ParseCase{"CMaj", chord("C", ChordSymbol::major)}, ParseCase{"CM", std::nullopt},
        ParseCase{"C△", chord("C", ChordSymbol::major7)}, ParseCase{"C△7", chord("C", ChordSymbol::major7)},
        ParseCase{"CM7", chord("C", ChordSymbol::major7)},
        ParseCase{"CMaj7", chord("C", ChordSymbol::major7)},
        ParseCase{"Cmaj7", chord("C", ChordSymbol::major7)}, ParseCase{"C\u03947", std::nullopt},
        ParseCase{"C-", chord("C", ChordSymbol::minor)}, ParseCase{"Cm", chord("C", ChordSymbol::minor)},
        ParseCase{"Cmin", chord("C", ChordSymbol::minor)}, ParseCase{"C-7", chord("C", ChordSymbol::minor7)},
        ParseCase{"Co", chord("C", ChordSymbol::diminished)},
        ParseCase{"C°", chord("C", ChordSymbol::diminished)},
        ParseCase{"Cdim", chord("C", ChordSymbol::diminished)},
        ParseCase{"Co7", chord("C", ChordSymbol::diminished7)},
        ParseCase{"C°7", chord("C", ChordSymbol::diminished7)},
        ParseCase{"Cdim7", chord("C", ChordSymbol::diminished7)},
        ParseCase{"C+7", chord("C", ChordSymbol::augmented7)},
        ParseCase{"Caug7", chord("C", ChordSymbol::augmented7)},
        ParseCase{"C7+", chord("C", ChordSymbol::augmented7)},
        ParseCase{"C7#5", chord("C", ChordSymbol::dominant7Sharp5)},
        ParseCase{"Csus", chord("C", ChordSymbol::sus4)}, ParseCase{"Csus4", chord("C", ChordSymbol::sus4)},
        ParseCase{"C7sus", chord("C", ChordSymbol::dominant7Sus4)},
        ParseCase{"C6/9", chord("C", ChordSymbol::sixNine)}, ParseCase{"C69", chord("C", dominantNineAddSix)},
        ParseCase{"C6/9/E", chord("C", ChordSymbol::sixNine, "E")}, ParseCase{"C/E/G", std::nullopt},
        ParseCase{"C/e", std::nullopt}, ParseCase{"C/", std::nullopt}, ParseCase{"Cmaj7/", std::nullopt},
        ParseCase{"C/E", chord("C", ChordSymbol::major, "E")},
        ParseCase{"C/B♭", chord("C", ChordSymbol::major, "B♭")},
        ParseCase{"C/Fbb", chord("C", ChordSymbol::major, "F♭♭")},
        ParseCase{"C/G𝄪", chord("C", ChordSymbol::major, "G𝄪")},
        ParseCase{"Calt", chord("C", ChordSymbol::altered)},
        ParseCase{"C7alt", chord("C", ChordSymbol::altered)},
        ParseCase{"C13b9", chord("C", ChordSymbol::dominant13Flat9)},
        ParseCase{"C7b9#5", chord("C", ChordSymbol::dominant7Sharp5Flat9)},
        ParseCase{"C7#5b9", chord("C", ChordSymbol::dominant7Sharp5Flat9)},
        ParseCase{"C5", chord("C", ChordSymbol::power)}, ParseCase{"C(b9)", std::nullopt},
        ParseCase{"C7(#11)", std::nullopt}, ParseCase{"cmaj7", std::nullopt}, ParseCase{"Hm", std::nullopt},
        ParseCase{"N.C.", std::nullopt}, ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
        ParseCase{"C\U0001D12B", std::nullopt}, ParseCase{"C♮", std::nullopt},
        ParseCase{"C♭♭", chord("C♭♭", ChordSymbol::major)},
        ParseCase{"C9b9", chord("C", ChordSymbol::dominant7Flat9)},
        ParseCase{"Cm+", chord("C", ChordSymbol::augmented)},
        ParseCase{"C+m", chord("C", ChordSymbol::minor)},
        ParseCase{"Cm7b5", chord("C", ChordSymbol::halfDiminished7)},
        ParseCase{"Cmadd9", chord("C", ChordSymbol::minorAdd9)}, ParseCase{"Cm6/9", std::nullopt},
        ParseCase{"C-6/9", chord("C", minorSixNine)},
        ParseCase{"CmMaj7", chord("C", ChordSymbol::minorMajor7)},
        ParseCase{"CmM7", chord("C", ChordSymbol::minorMajor7)},
        ParseCase{"Cmmaj7", chord("C", ChordSymbol::minorMajor7)},
        ParseCase{"C-maj7", chord("C", ChordSymbol::minorMajor7)},
        ParseCase{"Cmaj7m", chord("C", ChordSymbol::minorMajor7)},
        ParseCase{"C+maj7", chord("C", symbol(TriadQuality::augmented, SeventhType::major))},
        ParseCase{"Cdimmaj7", chord("C", symbol(TriadQuality::diminished, SeventhType::major))},
        ParseCase{"Cb9", chord("C♭", ChordSymbol::dominant9)},
        ParseCase{"C#9", chord("C♯", ChordSymbol::dominant9)},
        ParseCase{"Cb5", chord("C♭", ChordSymbol::power)}, ParseCase{"Bbb", chord("B♭♭", ChordSymbol::major)},
        ParseCase{"C MAJ7", std::nullopt}, ParseCase{"Cmi", std::nullopt}, ParseCase{"CMin", std::nullopt},
        ParseCase{"C\u00A0maj7", std::nullopt},
        ParseCase{"\u2003Dm7\u00A0", chord("D", ChordSymbol::minor7)}));

TEST(ChordParser, EveryNamedSymbolReadsBackFromItsCommonSpelling)
{
    // Runs parallel to ChordSymbol::all(), so entry n must spell symbol n; a symbol added to or
    // moved in that list needs the same change here.
    const std::vector<std::string_view> spellings{
        "",      "m",   "dim",   "aug",  "sus2",  "sus4", "5",      "6",     "m6",    "6/9",  "maj7",
        "m7",    "7",   "dim7",  "m7b5", "mMaj7", "aug7", "maj7#5", "7sus4", "7sus2", "add9", "madd9",
        "add11", "9",   "m9",    "maj9", "7b9",   "7#9",  "11",     "m11",   "maj11", "7#11", "maj7#11",
        "13",    "m13", "maj13", "7b13", "13b9",  "7alt", "7b5",    "7#5",   "7#5b9"};
    const auto all = ChordSymbol::all();
    // Fatal because the loop indexes spellings by positions of the other list.
    ASSERT_EQ(spellings.size(), all.size());
    for (std::size_t index = 0; index < all.size(); ++index) {
        // None of the spellings starts with b or #, so the root G cannot take the first character
        // of a suffix as its accidental.
        const std::string text = "G" + std::string(spellings[index]);
        const auto parsed = Chord::parse(text);
        // Has to be fatal, since the next check reads through the optional.
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->symbol, all[index]) << text;
    }
}

TEST(ChordParser, StepsOnTheirOwn)
{
    // Of the two slashes, the one followed by a note name splits off the bass; the one in 6/9
    // stays in the main part.
    const auto split = ChordParser::splitBass("C6/9/E");
    EXPECT_EQ(split.main, "C6/9");
    EXPECT_EQ(split.bass, "E");
    EXPECT_FALSE(ChordParser::splitBass("C6/9").bass);
    // A triple flat is not a note name, so there is no bass here.
    EXPECT_FALSE(ChordParser::splitBass("C/Ebbb").bass);
    EXPECT_EQ(ChordParser::parseLetter('B'), Letter::b);
    EXPECT_FALSE(ChordParser::parseLetter('H'));
    EXPECT_FALSE(ChordParser::parseLetter('c'));
    const auto root = ChordParser::parseRoot("D##m");
    ASSERT_TRUE(root);
    // Both sharps are taken together as one double sharp, and the second half of the pair is the
    // text left for the suffix.
    EXPECT_EQ(root->first, note("D𝄪"));
    EXPECT_EQ(root->second, "m");
    // An empty suffix is a valid one and means a major triad; a lone "M" is refused.
    EXPECT_EQ(ChordParser::parseSuffix(""), ChordSymbol::major);
    EXPECT_FALSE(ChordParser::parseSuffix("M"));
    // Normalising trims the ends and turns the signs into ASCII: ♭♭ gives bb, 𝄪 gives ## and ♯
    // gives one more #.
    EXPECT_EQ(ChordParser::normalized(" B♭♭𝄪♯ "), "Bbb###");
}

// The order matters to a reader that takes the first token that fits: with "m" ahead of "maj7",
// the longer token would never be reached.
TEST(ChordParser, TokensAreLongestFirst)
{
    const auto tokens = ChordParser::suffixTokens();
    // Pins the size of the list, so adding or removing a token means changing this number too.
    ASSERT_EQ(tokens.size(), 66u);
    const auto characters = [](std::string_view text) {
        // Counts characters rather than bytes by skipping UTF-8 continuation bytes, whose top two
        // bits are 10. "△7" is two characters but four bytes.
        return std::count_if(text.begin(), text.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
    };
    // Starts at 1 because each token is compared with the one before it; equal lengths may stand
    // in any order.
    for (std::size_t index = 1; index < tokens.size(); ++index) {
        EXPECT_GE(characters(tokens[index - 1].text), characters(tokens[index].text)) << tokens[index].text;
    }
}

} // namespace
} // namespace qv
