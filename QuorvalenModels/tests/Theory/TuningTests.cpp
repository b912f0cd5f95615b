/*
 * Pins down how a bass tuning is stored, compared, looked up and named. Strings run from highest
 * to lowest throughout: `strings` holds pitch classes, while the optional `openMIDI` holds
 * absolute notes. The built-ins leave `openMIDI` empty, so their notes have to be derived by
 * `openNotes()`, whereas custom tunings carry theirs. The later tests build on that split, going
 * from identifiers and note lists to spelled names and the distance from a standard tuning.
 */
#include <QuorvalenModels/Theory/Tuning.h>

#include <gtest/gtest.h>

#include <unordered_set>

namespace qv {
namespace {

TEST(Tuning, BuiltInListsAndNames)
{
    // Fatal check, because the lines after it index the list up to position 3.
    ASSERT_EQ(Tuning::all().size(), 4u);
    EXPECT_EQ(Tuning::all()[0].id, "standard");
    EXPECT_EQ(Tuning::all()[3].id, "fiveString");
    ASSERT_EQ(Tuning::allWithExtras().size(), 6u);
    EXPECT_EQ(Tuning::allWithExtras()[4], Tuning::fiveStringHighC());
    EXPECT_EQ(Tuning::allWithExtras()[5], Tuning::sixString());
    // Indexed by pitch class with C as 0, so the built-ins must store pitch classes within 0 to 11
    // and spell their accidentals with sharps, even the lowered tuning that is displayed with
    // flats.
    const std::vector<std::string_view> sharpNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                   "F#", "G",  "G#", "A",  "A#", "B"};
    for (const auto& tuning : Tuning::allWithExtras()) {
        EXPECT_FALSE(tuning.openMIDI) << tuning.id;
        EXPECT_FALSE(tuning.isCustom()) << tuning.id;
        ASSERT_EQ(tuning.strings.size(), tuning.stringNames.size()) << tuning.id;
        for (std::size_t index = 0; index < tuning.strings.size(); ++index) {
            EXPECT_EQ(tuning.stringNames[index], sharpNames[static_cast<std::size_t>(tuning.strings[index])]);
        }
    }
}

TEST(Tuning, EqualityAndHashCoverEveryField)
{
    Tuning renamed = Tuning::standard();
    renamed.name = "Other";
    Tuning fixed = Tuning::standard();
    // These are the very notes standard tuning derives for itself, yet the two must differ:
    // equality looks at the stored field, not at the resulting pitches.
    fixed.openMIDI = std::vector<int>{43, 38, 33, 28};
    EXPECT_NE(renamed, Tuning::standard());
    EXPECT_NE(fixed, Tuning::standard());
    // The second standard tuning equals the first and is dropped, so four entries leave three.
    std::unordered_set<Tuning> set{Tuning::standard(), renamed, fixed, Tuning::standard()};
    EXPECT_EQ(set.size(), 3u);
}

struct OpenNotesCase {
    // Not owned: the table takes the address of what each accessor returns, so those tunings must
    // outlive the loop.
    const Tuning* tuning;
    std::vector<int> expected;
};

TEST(Tuning, OpenNotesBuiltUpwardFromTheLowestString)
{
    // Each string is the nearest note of its pitch class above the string below it. Drop D starts
    // at 26, the next A above is 33, then D is 38 and G is 43.
    const std::vector<OpenNotesCase> cases{
        {&Tuning::standard(), {43, 38, 33, 28}},
        {&Tuning::dropD(), {43, 38, 33, 26}},
        {&Tuning::halfStepDown(), {42, 37, 32, 27}},
        {&Tuning::fiveString(), {43, 38, 33, 28, 23}}, // low B is B0
        {&Tuning::fiveStringHighC(), {48, 43, 38, 33, 28}},
        {&Tuning::sixString(), {48, 43, 38, 33, 28, 23}},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.tuning->openNotes(), test.expected) << test.tuning->id;
    }
}

TEST(Tuning, OpenNotesPreferStoredNotesAndReduceStoredPitchClasses)
{
    Tuning stored = Tuning::standard();
    // Two stored notes on a four-string tuning come back as they are; the string count does not
    // pad or trim them.
    stored.openMIDI = std::vector<int>{50, 40};
    EXPECT_EQ(stored.openNotes(), (std::vector<int>{50, 40}));
    EXPECT_TRUE(Tuning{}.openNotes().empty());

    Tuning outOfRange = Tuning::standard();
    // The remainder of a negative number is negative in C++, so -10 % 12 gives -10 and needs
    // another 12 to become 2.
    outOfRange.strings = {19, -10, 21, 16}; // 7, 2, 9, 4 once reduced
    EXPECT_EQ(outOfRange.openNotes(), (std::vector<int>{43, 38, 33, 28}));
}

TEST(Tuning, NamedFindsBuiltInsAndCustomIdentifiers)
{
    EXPECT_EQ(Tuning::named("standard"), Tuning::standard());
    EXPECT_EQ(Tuning::named("sixString"), Tuning::sixString());
    EXPECT_FALSE(Tuning::named("piano"));
    EXPECT_FALSE(Tuning::named("Standard"));

    // The identifier lists the highest string first, but the name reads from the lowest: 28, 33,
    // 38, 43 give E, A, D, G. The pitch classes are the notes modulo 12, such as 43 to 7.
    const auto custom = Tuning::named("custom:43,38,33,28");
    ASSERT_TRUE(custom);
    EXPECT_TRUE(custom->isCustom());
    EXPECT_EQ(custom->id, "custom:43,38,33,28");
    EXPECT_EQ(custom->name, "EADG");
    EXPECT_EQ(custom->strings, (std::vector<int>{7, 2, 9, 4}));
    EXPECT_EQ(custom->openMIDI, (std::vector<int>{43, 38, 33, 28}));
}

TEST(Tuning, NamedCustomIdentifierEdgeCases)
{
    // Pieces that are not numbers are skipped, but one number outside the MIDI range rejects the
    // whole identifier, as do more than eight notes or none left. The id is rebuilt from the
    // accepted notes, so "+43" becomes "43".
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"custom:43,x,33", "custom:43,33"},
        {"custom:43,,33,", "custom:43,33"},
        {"custom:1,2,3,4,5,6,7,8", "custom:1,2,3,4,5,6,7,8"},
        {"custom:1,2,3,4,5,6,7,8,9", std::nullopt},
        {"custom:43,128", std::nullopt},
        {"custom:43,-1", std::nullopt},
        {"custom:", std::nullopt},
        {"custom:x,y", std::nullopt},
        {"custom:99999999999999999999", std::nullopt},
        // A number too large for any integer type is still a number outside 0...127.
        {"custom:43,99999999999,33", std::nullopt},
        {"custom:43,-99999999999999999999,33", std::nullopt},
        {"custom:+43,33", "custom:43,33"},
    };
    for (const auto& [id, expected] : cases) {
        const auto tuning = Tuning::named(id);
        EXPECT_EQ(tuning ? std::optional<std::string>(tuning->id) : std::nullopt, expected) << id;
    }
}

TEST(Tuning, CustomSpellsWithFlatsOrSharps)
{
    // Notes are given highest first and names read lowest first: 30, 33, 38, 43 become F♯, A, D,
    // G.
    const std::vector<std::pair<std::vector<int>, std::string>> cases{
        {{42, 37, 32, 27}, "E♭A♭D♭G♭"}, // standard lowered a semitone keeps flats
        {{42, 37, 32, 23}, "BG♯C♯F♯"},  // not a lowered standard, lowest note B: sharps
        {{41, 36, 31, 26}, "DGCF"},     {{44, 39, 34, 29}, "FB♭E♭A♭"}, // lowest note F keeps flats
        {{43, 38, 33, 30}, "F♯ADG"},
    };
    for (const auto& [notes, name] : cases) {
        EXPECT_EQ(Tuning::custom(notes).name, name);
    }
}

TEST(Tuning, MatchingOpenNotes)
{
    EXPECT_EQ(Tuning::matching(std::vector<int>{43, 38, 33, 28}), Tuning::standard());
    // Standard tuning an octave up still matches the built-in.
    EXPECT_EQ(Tuning::matching(std::vector<int>{55, 50, 45, 40}), Tuning::standard());
    EXPECT_EQ(Tuning::matching(std::vector<int>{48, 43, 38, 33, 28, 23}), Tuning::sixString());
    // One string a semitone off is enough to lose the match, and a custom tuning comes back
    // instead.
    EXPECT_TRUE(Tuning::matching(std::vector<int>{43, 38, 33, 27}).isCustom());
}

TEST(Tuning, SemitonesBelowStandard)
{
    // Only an even lowering of one to three semitones counts. Four semitones down, a single
    // lowered string and a raised tuning all give 0, the same answer as standard itself.
    const std::vector<std::pair<std::vector<int>, int>> cases{
        {{43, 38, 33, 28}, 0}, {{42, 37, 32, 27}, 1}, {{40, 35, 30, 25}, 3},     {{39, 34, 29, 24}, 0},
        {{43, 38, 33, 26}, 0}, {{44, 39, 34, 29}, 0}, {{42, 37, 32, 27, 22}, 1}, {{47, 42, 37, 32, 27}, 0},
    };
    for (const auto& [notes, expected] : cases) {
        EXPECT_EQ(Tuning::custom(notes).semitonesBelowStandard(), expected) << Tuning::custom(notes).id;
    }
    EXPECT_EQ(Tuning::halfStepDown().semitonesBelowStandard(), 1);
    // With 48 on top the reference has the high C, although its lowest string is the same E as in
    // standard tuning.
    EXPECT_EQ(Tuning::custom(std::vector<int>{48, 43, 38, 33, 28}).standardReference(),
              Tuning::fiveStringHighC());
    // A high-C five-string lowered a semitone has B on top and is measured against BEADG.
    EXPECT_EQ(Tuning::custom(std::vector<int>{47, 42, 37, 32, 27}).standardReference(), Tuning::fiveString());
}

TEST(Tuning, DisplayStringNames)
{
    EXPECT_EQ(Tuning::standard().displayStringNames(true), Tuning::standard().stringNames);
    EXPECT_EQ(Tuning::halfStepDown().displayStringNames(false),
              (std::vector<std::string>{"G♭", "D♭", "A♭", "E♭"}));
    EXPECT_EQ(Tuning::halfStepDown().displayStringNames(true),
              (std::vector<std::string>{"Gb", "Db", "Ab", "Eb"}));
    Tuning odd = Tuning::halfStepDown();
    // Only `strings` is replaced, so the four names copied along no longer fit. The result has two
    // entries because it is spelled from the pitch classes: 13 and -11 both reduce to 1, a D flat.
    odd.strings = {13, -11};
    EXPECT_EQ(odd.displayStringNames(false), (std::vector<std::string>{"D♭", "D♭"}));
}

} // namespace
} // namespace qv
