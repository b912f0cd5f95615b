/*
 * Checks how a chord symbol leads to scale modes, and pins the classification and construction of
 * symbols around that lookup. A named symbol can carry several modes, with the primary one at the
 * front, while a symbol assembled field by field outside the named table gets exactly one. Both
 * kinds answer through primaryScaleMode and compatibleScaleModes, so callers need not know which
 * route supplied the result. The tests share no state and can run in any order.
 */
#include <MusicTheory/ChordSymbol.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using enum ScaleMode;

TEST(ChordSymbol, NamedList)
{
    // The position of a symbol in this list matters: the first and last entries are pinned here,
    // and the notation suffix table is compared with the same list index by index.
    const auto all = ChordSymbol::all();
    ASSERT_EQ(all.size(), 42u);
    EXPECT_EQ(all.front(), ChordSymbol::major);
    EXPECT_EQ(all.back(), ChordSymbol::dominant7Sharp5Flat9);
    for (std::size_t first = 0; first < all.size(); ++first) {
        EXPECT_FALSE(all[first].compatibleScaleModes().empty());
        // Starting at first + 1 compares each unordered pair once and keeps a symbol from being
        // compared with itself; 42 symbols give 861 pairs.
        for (std::size_t second = first + 1; second < all.size(); ++second) {
            EXPECT_NE(all[first], all[second]) << first << " " << second;
        }
    }
    // Both describe a major third, a raised fifth and a minor seventh, but they stay separate
    // values. Comparison therefore works on the fields of the symbol, not on the sounding notes.
    EXPECT_NE(ChordSymbol::augmented7, ChordSymbol::dominant7Sharp5);
}

TEST(ChordSymbol, Predicates)
{
    for (const auto& triad :
         {ChordSymbol::major, ChordSymbol::minor, ChordSymbol::diminished, ChordSymbol::augmented}) {
        EXPECT_TRUE(triad.isTriad());
    }
    EXPECT_FALSE(ChordSymbol::sus2.isTriad());
    EXPECT_FALSE(ChordSymbol::sus4.isTriad());
    EXPECT_FALSE(ChordSymbol::power.isTriad());
    EXPECT_TRUE(ChordSymbol::power.isPowerChord());
    // The named constant is copied before it is changed. One added tone is enough to stop the copy
    // from being a power chord, even though its quality still has no third.
    ChordSymbol powerAdd9 = ChordSymbol::power;
    powerAdd9.addedTones.insert(AddedTone::add9);
    EXPECT_FALSE(powerAdd9.isPowerChord());
    EXPECT_TRUE(ChordSymbol::dominant7Sus4.isSuspended());
    EXPECT_TRUE(ChordSymbol::dominant7Sus4.hasSeventh());
    // The six in this chord is not a seventh, so hasSeventh stays false although the chord has
    // more than three notes.
    EXPECT_FALSE(ChordSymbol::sixNine.hasSeventh());
}

TEST(ChordSymbol, TableLookups)
{
    EXPECT_EQ(ChordSymbol::dominant13Flat9.primaryScaleMode(), superLocrian);
    // The result is copied into a vector so that order as well as content is compared. The begin
    // and end iterators come from two separate calls, which is valid only while both calls expose
    // the same underlying storage.
    EXPECT_EQ(std::vector<ScaleMode>(ChordSymbol::dominant13Flat9.compatibleScaleModes().begin(),
                                     ChordSymbol::dominant13Flat9.compatibleScaleModes().end()),
              (std::vector<ScaleMode>{superLocrian, phrygianDominant}));
    // The eleventh changes the answer: major9 leads with ionian, major11 with lydian.
    EXPECT_EQ(ChordSymbol::major11.primaryScaleMode(), lydian);
    EXPECT_EQ(ChordSymbol::major9.primaryScaleMode(), ionian);
    EXPECT_EQ(ChordSymbol::minor7.compatibleScaleModes().size(), 3u);
    EXPECT_EQ(ChordSymbol::dominant7.primaryScaleMode(), mixolydian);
    EXPECT_EQ(ChordSymbol::halfDiminished7.primaryScaleMode(), locrian);
}

// The label appears in failure messages because several of these symbols have no named constant to
// identify them by.
struct FallbackCase {
    std::string_view label;
    ChordSymbol symbol;
    ScaleMode mode;
};

TEST(ChordSymbol, FallbackForSymbolsOutsideTheTable)
{
    using Q = TriadQuality;
    // The rows show which field decides the mode. Over a major quality with a minor seventh, a
    // natural ninth alone with sus4 gives mixolydian, a sharp eleventh gives lydianDominant and a
    // flat thirteenth gives mixolydianFlat6. A flat ninth gives superLocrian when joined by a flat
    // thirteenth but phrygianDominant when joined by sus4. With a major seventh the sharp eleventh
    // row stays ionian, so the seventh has to be considered before the eleventh.
    const std::vector<FallbackCase> cases{
        {"7♭9♭13",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::flat,
          .thirteenth = ThirteenthType::flat},
         superLocrian},
        {"9sus4",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::natural,
          .suspension = SuspensionType::sus4},
         mixolydian},
        {"maj9♯11",
         {.quality = Q::major,
          .seventh = SeventhType::major,
          .ninth = NinthType::natural,
          .eleventh = EleventhType::sharp},
         ionian},
        {"m6/9", {.quality = Q::minor, .addedTones = {AddedTone::add6, AddedTone::add9}}, dorian},
        {"mMaj9",
         {.quality = Q::minor, .seventh = SeventhType::major, .ninth = NinthType::natural},
         melodicMinor},
        {"m♭5", {.quality = Q::minor, .alterations = {Alteration::flat5}}, locrian},
        {"dim with minor seventh", {.quality = Q::diminished, .seventh = SeventhType::minor}, locrian},
        {"dim9",
         {.quality = Q::diminished, .seventh = SeventhType::diminished, .ninth = NinthType::natural},
         superLocrianDoubleFlat7},
        {"5 with seventh", {.quality = Q::none, .seventh = SeventhType::minor}, ionian},
        {"aug9",
         {.quality = Q::augmented, .seventh = SeventhType::minor, .ninth = NinthType::natural},
         lydianAugmented},
        {"7add13",
         {.quality = Q::major, .seventh = SeventhType::minor, .addedTones = {AddedTone::add13}},
         mixolydian},
        {"9♯11",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::natural,
          .eleventh = EleventhType::sharp},
         lydianDominant},
        {"9♭13",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::natural,
          .thirteenth = ThirteenthType::flat},
         mixolydianFlat6},
        {"7♭9 sus4",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::flat,
          .suspension = SuspensionType::sus4},
         phrygianDominant},
        {"13♯9",
         {.quality = Q::major,
          .seventh = SeventhType::minor,
          .ninth = NinthType::sharp,
          .thirteenth = ThirteenthType::natural},
         superLocrian},
        {"add9sus4",
         {.quality = Q::major, .suspension = SuspensionType::sus4, .addedTones = {AddedTone::add9}},
         mixolydian},
        {"maj7sus2",
         {.quality = Q::major, .seventh = SeventhType::major, .suspension = SuspensionType::sus2},
         ionian},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.symbol.primaryScaleMode(), test.mode) << test.label;
        // The size is asserted before front is called, since front on an empty range is undefined.
        // A failure here ends the test, so later rows are not reached.
        ASSERT_EQ(test.symbol.compatibleScaleModes().size(), 1u) << test.label;
        EXPECT_EQ(test.symbol.compatibleScaleModes().front(), test.mode) << test.label;
    }
}

TEST(ChordSymbol, FromSeventhIntervals)
{
    // The arguments are semitones above the root for the third, fifth and seventh. The triple 4,
    // 8, 10 fits two named symbols, and augmented7 is the one returned rather than
    // dominant7Sharp5.
    EXPECT_EQ(ChordSymbol::fromSeventhIntervals(4, 8, 10), ChordSymbol::augmented7);
    EXPECT_EQ(ChordSymbol::fromSeventhIntervals(3, 6, 10), ChordSymbol::halfDiminished7);
    EXPECT_EQ(ChordSymbol::fromSeventhIntervals(3, 6, 9), ChordSymbol::diminished7);
    // A triple without a match yields an empty result instead of a nearest guess. This holds even
    // for 4, 6, 10, a major third with a flattened fifth and minor seventh.
    EXPECT_FALSE(ChordSymbol::fromSeventhIntervals(4, 6, 10));
    EXPECT_FALSE(ChordSymbol::fromSeventhIntervals(3, 8, 10));
}

} // namespace
} // namespace qv
