/*
 * The tests hold the catalogue of built-in styles to fixed values: its order and lookups, its mix
 * and sound fields, and the patterns a style gives for a meter. Styles are fetched by id as
 * optionals and dereferenced directly where the id is known to exist. The last test changes a copy
 * of a style and runs a small MIDI take through it, to show how bars before the loop are removed.
 */
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Midi/StandardMIDIFile.h"

#include "Drums/StyleFixtures.h"
#include "Midi/MidiBytes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Hits = std::vector<CompHit>;

TEST(BuiltInStylesTest, SixteenStylesInListOrderWithTheirTakesAndFamilies)
{
    const auto& styles = BackingStyle::builtIn();
    // Stops the test on a wrong count, so that front() and back() are not reached with an empty
    // list.
    ASSERT_EQ(styles.size(), 16U);
    EXPECT_EQ(styles.front().id, "rock");
    EXPECT_EQ(styles.back().id, "samba");
    EXPECT_EQ(BackingStyle::named("reggae")->take, "reggae one drop75");
    EXPECT_EQ(BackingStyle::named("metal")->take, "metal 100");
    EXPECT_EQ(BackingStyle::named("metal")->nativeTempo, 180);
    // Lookups tell upper from lower case and return an empty optional for an unknown or missing id
    // instead of some default style.
    EXPECT_FALSE(BackingStyle::named("Rock"));
    EXPECT_FALSE(BackingStyle::named(std::nullopt));
    EXPECT_FALSE(styleKindNamed("Rock"));
    EXPECT_FALSE(styleKindNamed(""));
    EXPECT_EQ(BackingStyle::blues().id, "blues");

    // Maps a style to the one whose kind it uses as its key, for example metal to rock. A style
    // not listed here has to be its own key, as funk is, so a new style with a family needs an
    // entry.
    const std::map<std::string, std::string> families{
        {"metal", "rock"},   {"punk", "rock"},   {"popBallad", "rock"}, {"trainBeat", "rock"},
        {"neoSoul", "jazz"}, {"hipHop", "jazz"}, {"chaCha", "bossa"}};
    for (const BackingStyle& style : styles) {
        const auto family = families.find(style.id);
        EXPECT_EQ(style.kind, styleKindNamed(style.id)) << style.id;
        EXPECT_EQ(style.key(), styleKindNamed(family == families.end() ? style.id : family->second))
            << style.id;
        EXPECT_EQ(style.waltzTake, style.id == "jazz") << style.id;
        // Together with the check of the kind above this closes the circle: id to kind and back to
        // the same id.
        EXPECT_EQ(styleID(*style.kind), style.id);
        EXPECT_EQ(builtInStyle(style.id)->nativeTempo, style.nativeTempo);
        EXPECT_FALSE(style.comp44.empty()) << style.id;
        EXPECT_GT(style.takeBars, 0) << style.id;
        EXPECT_EQ(style.takeFirstBar, 0);
        // The built-in styles leave these fields unset. They share one check, so a failure names
        // the style but not the field.
        EXPECT_FALSE(style.takeHalfTime || style.takeDerivation || style.brushes || style.drumToneID)
            << style.id;
    }
}

TEST(BuiltInStylesTest, AgreeWithWhatTheBassAndDrumPartsWereBuiltAgainst)
{
    for (const BackingStyle& fixture : test::builtInStyleFixtures()) {
        const auto style = BackingStyle::named(fixture.id);
        // Has to stop the test, since the lines below dereference the style.
        ASSERT_TRUE(style) << fixture.id;
        EXPECT_EQ(style->family, fixture.family) << fixture.id;
        EXPECT_EQ(style->bass, fixture.bass) << fixture.id;
    }
}

TEST(BuiltInStylesTest, MixAndSoundFields)
{
    const auto jazz = *BackingStyle::named("jazz");
    EXPECT_EQ(jazz.drumsUnder, 12);
    EXPECT_EQ(jazz.guitarUnder, 6);
    const auto reggae = *BackingStyle::named("reggae");
    EXPECT_EQ(reggae.keysOctave, 12);
    EXPECT_EQ(reggae.guitarUnder, -7);
    const auto funk = *BackingStyle::named("funk");
    // These are exact comparisons, so the F suffix matters: 0.35F and 0.35 are different numbers.
    // The guitar body further down is compared with a double.
    EXPECT_EQ(funk.guitarWah, 0.35F);
    EXPECT_EQ(funk.keysWah, 0.5F);
    EXPECT_TRUE(funk.anticipates);
    const auto metal = *BackingStyle::named("metal");
    EXPECT_TRUE(metal.leslieFast);
    EXPECT_EQ(metal.organDrive, 1.0F);
    EXPECT_EQ(metal.bassDrive, 0.75F);
    const auto rock = *BackingStyle::named("rock");
    EXPECT_TRUE(rock.guitarLowMid);
    EXPECT_EQ(rock.guitarBody, 1.12);
    EXPECT_EQ(BackingStyle::named("disco")->keysPhaser, 0.6F);
}

TEST(BuiltInStylesTest, CopiesCompareFieldByField)
{
    const BackingStyle a = *BackingStyle::named("disco");
    BackingStyle b = a;
    EXPECT_EQ(a, b);
    b.keysPhaser = 0.5F;
    EXPECT_NE(a, b);
    // Undoes the first change, so that the second inequality rests on one velocity deep inside the
    // pattern alone.
    b = a;
    b.comp44[0][0].velocity = 0.61;
    EXPECT_NE(a, b);
}

// The outer list holds bars and each inner list the hits of one bar, with the position first and
// the velocity last. Bossa in 4/4 therefore has a cycle of two bars. Outside 4/4 the pattern
// follows the meter: 5/4 is hit at 0 and 3, so it splits into 3 + 2, and 7/8 at 0, 2 and 4, so it
// splits into 2 + 2 + 3. A meter of no beats still gives one bar, an empty one, so a caller can
// index the result.
TEST(BuiltInStylesTest, CompPatternsByMeter)
{
    const Meter twoTwo{2, 2, 4, 1};
    const Meter sixFour{6, 4, 6, 1};
    const Meter threeTwo{3, 2, 6, 1};
    const Meter fiveEight{5, 8, 5, 2};
    const Hits everyPulse{{0, 0.9, 0.65}, {1, 0.9, 0.55}, {2, 0.9, 0.55}, {3, 0.9, 0.55}};
    const struct {
        const char* style;
        Meter meter;
        std::vector<Hits> expected;
    } cases[] = {
        {"jazz", Meter::threeFour, {{{1, 0.8, 0.55}, {2, 0.8, 0.5}}}},
        {"rock", Meter::threeFour, {{{1, 0.8, 0.55}, {2, 0.8, 0.5}}}},
        {"bossa",
         Meter::fourFour,
         {{{0, 0.9, 0.6}, {1.5, 0.9, 0.55}, {3, 0.9, 0.6}},
          {{0.5, 0.9, 0.55}, {2, 0.9, 0.6}, {3.5, 0.4, 0.55}}}},
        {"rock", Meter::twelveEight, {everyPulse}},
        {"funk", twoTwo, {everyPulse}},
        {"rock", Meter::sixEight, {{{0, 0.9, 0.65}, {1, 0.9, 0.55}}}},
        {"rock", Meter::fiveFour, {{{0, 1.4, 0.65}, {3, 1.9, 0.55}}}},
        {"rock", sixFour, {{{0, 1.4, 0.65}, {1.5, 0.4, 0.52}, {4, 1.9, 0.55}}}},
        {"rock", Meter::sevenEight, {{{0, 1.9, 0.65}, {2, 1.9, 0.55}, {4, 1.4, 0.55}}}},
        {"rock", threeTwo, {{{0, 1.9, 0.65}, {2, 1.9, 0.55}, {4, 1.9, 0.55}}}},
        {"rock",
         fiveEight,
         {{{0, 0.9, 0.65}, {1, 0.9, 0.55}, {2, 0.9, 0.55}, {3, 0.9, 0.55}, {4, 0.9, 0.55}}}},
        {"rock", Meter{0, 4, 0, 1}, {{}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackingStyle::named(c.style)->compPatterns(c.meter), c.expected)
            << c.style << " in " << c.meter.description();
    }
    // Styles that share another's patterns share them exactly.
    EXPECT_EQ(BackingStyle::named("chaCha")->comp44, BackingStyle::named("bossa")->comp44);
    EXPECT_EQ(BackingStyle::named("hipHop")->comp44, BackingStyle::named("jazz")->comp44);
    EXPECT_EQ(BackingStyle::named("trainBeat")->comp44, BackingStyle::named("rock")->comp44);
}

// Some meters override the style's own bass: 6/8, 7/8 and 12/8 give the compound pattern and 3/4
// the waltz. The others tested, 5/4 and 2/2 among them, keep bossa.
TEST(BuiltInStylesTest, BassPatternByMeter)
{
    const auto bossa = *BackingStyle::named("bossa");
    const struct {
        Meter meter;
        BassPattern expected;
    } cases[] = {
        {Meter::sixEight, BassPattern::compound},   {Meter::twelveEight, BassPattern::compound},
        {Meter::sevenEight, BassPattern::compound}, {Meter::threeFour, BassPattern::waltz},
        {Meter::fourFour, BassPattern::bossa},      {Meter::fiveFour, BassPattern::bossa},
        {Meter{2, 2, 4, 1}, BassPattern::bossa},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bossa.bassPattern(c.meter), c.expected) << c.meter.description();
    }
}

TEST(BuiltInStylesTest, LeadInBarsAreCutFromTheTake)
{
    // At 480 per quarter: a kick in the lead-in bar, then a snare and a kick in the loop bar.
    test::Bytes bytes = test::midiHeader(0, 1, 480);
    test::appendChunk(bytes, {0x00, 0x99, 36, 100, 0x8F, 0x00, 0x99, 38, 90, 0x83, 0x60, 0x99, 36, 80, 0x00,
                              0xFF, 0x2F, 0x00});
    const auto parsed = StandardMIDIFile::parse(bytes);
    BackingStyle style = *BackingStyle::named("rock");
    style.takeBars = 1;
    // Counted from 0, so 1 skips exactly one bar and the loop starts at the second.
    style.takeFirstBar = 1;
    // std::get throws if the bytes were not parsed into a file, so a bad take ends the test here.
    const DrumPerformance cut = style.takePerformance(std::get<StandardMIDIFile>(parsed));
    EXPECT_EQ(cut.bars, 1);
    ASSERT_EQ(cut.hits.size(), 2U);
    // Ticks are counted anew from the loop's first bar: the snare on its downbeat moves to 0 and
    // the kick a quarter later to 480, while the lead-in kick is gone.
    EXPECT_EQ(cut.hits[0].tick, 0);
    EXPECT_EQ(cut.hits[0].voice, DrumVoice::snare);
    EXPECT_EQ(cut.hits[1].tick, 480);
    EXPECT_FALSE(cut.pedal);
}

} // namespace
} // namespace qv
