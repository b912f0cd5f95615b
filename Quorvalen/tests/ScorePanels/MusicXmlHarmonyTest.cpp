/*
 * Checks how chord symbols become MusicXML harmony data. The first test gives
 * musicXMLHarmonyKind() symbols built by hand, which isolates the choice of kind from any parsing.
 * The second gives musicXMLHarmony() typed chord names and checks the root, the bass and the text
 * that come out. Combinations without a fitting kind must give "other" rather than a near miss.
 */
#include "ScoreExport/MusicXmlHarmony.h"

#include "MusicTheory/Chord.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

ChordSymbol symbolOf(TriadQuality quality, std::optional<SeventhType> seventh = std::nullopt)
{
    ChordSymbol symbol;
    symbol.quality = quality;
    symbol.seventh = seventh;
    return symbol;
}

TEST(MusicXmlHarmonyTest, KindsOfSymbols)
{
    using Q = TriadQuality;
    using S = SeventhType;
    struct Case {
        ChordSymbol symbol;
        const char* kind;
    };
    // These cases cover triad and seventh alone. A triad of quality none is a power chord, but
    // with a seventh it becomes "other", as do the diminished seventh on major or minor and the
    // major seventh on diminished.
    std::vector<Case> cases{
        {symbolOf(Q::major), "major"},
        {symbolOf(Q::minor), "minor"},
        {symbolOf(Q::diminished), "diminished"},
        {symbolOf(Q::augmented), "augmented"},
        {symbolOf(Q::none), "power"},
        {symbolOf(Q::major, S::minor), "dominant"},
        {symbolOf(Q::major, S::major), "major-seventh"},
        {symbolOf(Q::major, S::diminished), "other"},
        {symbolOf(Q::minor, S::minor), "minor-seventh"},
        {symbolOf(Q::minor, S::major), "major-minor"},
        {symbolOf(Q::minor, S::diminished), "other"},
        {symbolOf(Q::diminished, S::minor), "half-diminished"},
        {symbolOf(Q::diminished, S::diminished), "diminished-seventh"},
        {symbolOf(Q::diminished, S::major), "other"},
        {symbolOf(Q::augmented, S::minor), "augmented-seventh"},
        {symbolOf(Q::augmented, S::major), "major-seventh"},
        {symbolOf(Q::none, S::minor), "other"},
    };
    // Each symbol below starts afresh from symbolOf(), and push_back copies it, so nothing set for
    // one case reaches the next. A minor seventh chord with a flat fifth has the same kind as a
    // diminished triad with a minor seventh.
    ChordSymbol s = symbolOf(Q::minor, S::minor);
    s.alterations = {Alteration::flat5};
    cases.push_back({s, "half-diminished"});
    // A suspension outranks the seventh: without it this symbol would be "dominant".
    s = symbolOf(Q::major, S::minor);
    s.suspension = SuspensionType::sus4;
    cases.push_back({s, "suspended-fourth"});
    s = symbolOf(Q::none);
    s.suspension = SuspensionType::sus2;
    cases.push_back({s, "suspended-second"});
    // On a major triad a ninth without a stated seventh counts as dominant; only a major seventh
    // makes it "major-ninth".
    for (const auto& [seventh, kind] : std::initializer_list<std::pair<std::optional<S>, const char*>>{
             {S::minor, "dominant-ninth"}, {S::major, "major-ninth"}, {std::nullopt, "dominant-ninth"}}) {
        s = symbolOf(Q::major, seventh);
        s.ninth = NinthType::natural;
        cases.push_back({s, kind});
    }
    // The kind names the size of the extension and not its alteration, so a flat ninth still gives
    // "minor-ninth".
    s = symbolOf(Q::minor);
    s.ninth = NinthType::flat;
    cases.push_back({s, "minor-ninth"});
    s = symbolOf(Q::diminished, S::minor);
    s.ninth = NinthType::natural;
    cases.push_back({s, "other"});
    s = symbolOf(Q::major, S::major);
    s.eleventh = EleventhType::sharp;
    cases.push_back({s, "major-11th"});
    // The highest extension decides, so 9 and 13 together give a 13th.
    s = symbolOf(Q::minor, S::minor);
    s.ninth = NinthType::natural;
    s.thirteenth = ThirteenthType::natural;
    cases.push_back({s, "minor-13th"});
    s = symbolOf(Q::major);
    s.thirteenth = ThirteenthType::flat;
    cases.push_back({s, "dominant-13th"});
    // An added sixth shapes the kind and an added ninth does not: with both the chord is
    // "major-sixth", and with the ninth alone it stays "major".
    s = symbolOf(Q::major);
    s.addedTones = {AddedTone::add6, AddedTone::add9};
    cases.push_back({s, "major-sixth"});
    s = symbolOf(Q::minor);
    s.addedTones = {AddedTone::add6};
    cases.push_back({s, "minor-sixth"});
    s = symbolOf(Q::major);
    s.addedTones = {AddedTone::add9};
    cases.push_back({s, "major"});
    // A power chord with an added tone is no longer "power".
    s = symbolOf(Q::none);
    s.addedTones = {AddedTone::add9};
    cases.push_back({s, "other"});
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(musicXMLHarmonyKind(cases[i].symbol), cases[i].kind) << i;
}

TEST(MusicXmlHarmonyTest, RootsBassesAndText)
{
    struct Case {
        const char* text;
        const char* step;
        std::int64_t alter;
        std::optional<std::string> bassStep;
        std::int64_t bassAlter;
    };
    // Alterations count semitones, from −2 for a double flat to 2 for a double sharp, and typed
    // signs and music signs are both read. The flat fifth in F#m7b5 leaves the root at 1. Without
    // a slash there is no bass step and its alteration is 0.
    const Case cases[] = {{"B♭7", "B", -1, std::nullopt, 0}, {"F#m7b5", "F", 1, std::nullopt, 0},
                          {"C/E", "C", 0, "E", 0},           {"F𝄪m", "F", 2, std::nullopt, 0},
                          {"G##7/Dbb", "G", 2, "D", -2},     {"  Ebmaj7/Bb ", "E", -1, "B", -1}};
    for (const Case& c : cases) {
        const auto harmony = musicXMLHarmony(c.text);
        // The fatal check ends the test before an empty result could be dereferenced.
        ASSERT_TRUE(harmony) << c.text;
        EXPECT_EQ(harmony->rootStep, c.step) << c.text;
        EXPECT_EQ(harmony->rootAlter, c.alter) << c.text;
        EXPECT_EQ(harmony->bassStep, c.bassStep) << c.text;
        EXPECT_EQ(harmony->bassAlter, c.bassAlter) << c.text;
        // The text is kept as typed, including the spaces around the last case.
        EXPECT_EQ(harmony->text, c.text);
    }
    // A text that is no chord gives no harmony at all, and neither does an empty one.
    EXPECT_FALSE(musicXMLHarmony("Xyz"));
    EXPECT_FALSE(musicXMLHarmony(""));
}

} // namespace
} // namespace qv
