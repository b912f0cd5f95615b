/*
 * Checks the small brass records: exact raw names, optional fields, which styles have brass, and
 * which samples a note is played from. The sample tests feed a BrassNote and a BrassSampleFolders,
 * the record of what is loaded, to the choosing functions and follow the fallbacks as folders go
 * missing. One function looks at instrument and sustain, the other also weighs mute and vibrato.
 */
#include "QuorvalenBacking/Brass/BrassColor.h"
#include "QuorvalenBacking/Brass/BrassLevel.h"
#include "QuorvalenBacking/Brass/BrassMute.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Brass/BrassSampleChoice.h"
#include "QuorvalenBacking/Brass/BrassStyle.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The kind is derived from the id, so a style built here never has the two disagree.
BackingStyle styleNamed(const char* id)
{
    BackingStyle style;
    style.id = id;
    style.kind = styleKindNamed(id);
    return style;
}

TEST(BrassRecordsTest, RawValuesAreExact)
{
    // Going to the raw value and back must return the same enumerator, which also fails if two
    // colours share a raw name.
    for (const BrassColor color : allBrassColors) {
        EXPECT_EQ(brassColorFromRaw(rawValue(color)), color);
    }
    for (const BrassLevel level : allBrassLevels) {
        EXPECT_EQ(brassLevelFromRaw(rawValue(level)), level);
    }
    // Raw names are separate from the enumerator names and are matched exactly, so "horn-sus" is
    // found while the capital in "Riffs" is enough to be refused.
    EXPECT_EQ(brassColorFromRaw("horn-sus"), BrassColor::hornSustain);
    EXPECT_FALSE(brassColorFromRaw("trumpet"));
    EXPECT_FALSE(brassLevelFromRaw("Riffs"));
    EXPECT_EQ(brassMuteFromRaw("straight"), BrassMute::straight);
    EXPECT_FALSE(brassMuteFromRaw("cup"));
}

TEST(BrassRecordsTest, AnAbsentFallDiffersFromAFallOfNothing)
{
    // `fall` is optional, and an empty optional never equals one that holds 0.0. Code that treats
    // the two alike would lose that difference.
    BrassNote with;
    with.fall = 0.0;
    EXPECT_NE(BrassNote{}, with);
}

TEST(BrassRecordsTest, StylesWithBrass)
{
    struct Case {
        const char* id;
        bool brass;
        std::optional<std::string_view> play;
    };
    // Having brass and having a default play are separate answers: rock and bossa name a play
    // although hasBrass is false, while metal and punk have neither. Ids are case-sensitive, so
    // "Funk" counts as unknown.
    for (const Case& c :
         {Case{"funk", true, "stabs"}, Case{"soul", true, "soul"}, Case{"blues", true, "shout"},
          Case{"samba", true, "latin"}, Case{"reggae", true, "reggae"}, Case{"rock", false, "accent"},
          Case{"bossa", false, "pads"}, Case{"metal", false, std::nullopt}, Case{"punk", false, std::nullopt},
          Case{"Funk", false, std::nullopt}}) {
        EXPECT_EQ(hasBrass(styleNamed(c.id)), c.brass) << c.id;
        EXPECT_EQ(defaultBrassPlay(styleNamed(c.id)), c.play) << c.id;
    }
}

TEST(BrassRecordsTest, SampleSourceFallsBackToWhatIsLoaded)
{
    using I = BrassNote::Instrument;
    using P = BrassSampleSource::Plain;
    const BrassSampleFolders bare{};
    const BrassSampleFolders sustains{.trumpetSustain = true, .tromboneSustain = true, .colors = {}};
    // Sustained trombone and the horn colour are both loaded here, which shows that a sustained
    // horn prefers its own short colour to a borrowed trombone sustain.
    const BrassSampleFolders hornOnly{
        .trumpetSustain = false, .tromboneSustain = true, .colors = {BrassColor::horn}};
    const BrassSampleFolders all{.trumpetSustain = true,
                                 .tromboneSustain = true,
                                 .colors = {allBrassColors.begin(), allBrassColors.end()}};
    struct Case {
        I instrument;
        bool sustained;
        const BrassSampleFolders* folders;
        BrassSampleSource expected;
    };
    const auto plain = [](P p) { return BrassSampleSource{.color = std::nullopt, .plain = p}; };
    // A colour source is expected with `plain` at trumpet, even for horn and tuba, because the
    // comparison covers both fields.
    const auto color = [](BrassColor c) { return BrassSampleSource{.color = c, .plain = P::trumpet}; };
    for (const Case& c : {
             // A sustained horn tries the sustained horn colour, then the horn colour, then the
             // trombone sustain, then the plain trombone. The tuba likewise ends on the trombone
             // when it has no colour of its own, and a trumpet without sustain samples uses its
             // plain ones.
             Case{I::trumpet, true, &bare, plain(P::trumpet)},
             Case{I::trumpet, true, &sustains, plain(P::trumpetSustain)},
             Case{I::trombone, false, &sustains, plain(P::trombone)},
             Case{I::horn, true, &sustains, plain(P::tromboneSustain)},
             Case{I::horn, true, &bare, plain(P::trombone)},
             Case{I::horn, true, &hornOnly, color(BrassColor::horn)},
             Case{I::horn, true, &all, color(BrassColor::hornSustain)},
             Case{I::tuba, false, &bare, plain(P::trombone)},
             Case{I::tuba, true, &all, color(BrassColor::tuba)},
         }) {
        BrassNote note;
        note.instrument = c.instrument;
        note.sustained = c.sustained;
        EXPECT_EQ(brassInstrumentSource(note, *c.folders), c.expected)
            << static_cast<int>(c.instrument) << " sustained " << c.sustained;
    }
}

TEST(BrassRecordsTest, MuteThenVibratoColourThenPlain)
{
    // The note asks for mute, vibrato and sustain at once, so the result shows which wish wins.
    BrassNote muted;
    muted.mute = BrassMute::harmon;
    muted.vibrato = true;
    muted.sustained = true;
    // The trumpet sustain is loaded as well, so picking the vibrato colour shows that it goes
    // before the plain sustain.
    const BrassSampleFolders vibratoOnly{
        .trumpetSustain = true, .tromboneSustain = false, .colors = {BrassColor::trumpetVibrato}};
    const BrassSampleFolders withHarmon{.trumpetSustain = false,
                                        .tromboneSustain = false,
                                        .colors = {BrassColor::trumpetHarmon, BrassColor::trumpetVibrato}};
    // With both colours loaded the mute wins over the vibrato, and only this choice carries the
    // -1.5; the other complete comparisons expect 0.
    EXPECT_EQ(
        brassSampleChoice(muted, withHarmon),
        (BrassSampleChoice{{BrassColor::trumpetHarmon, BrassSampleSource::Plain::trumpet}, false, -1.5}));
    EXPECT_EQ(brassSampleChoice(muted, vibratoOnly),
              (BrassSampleChoice{{BrassColor::trumpetVibrato, BrassSampleSource::Plain::trumpet}, true, 0}));

    // A straight mute without matching samples does not silence the horn or move it to another
    // instrument: it keeps its own colour.
    BrassNote horn;
    horn.instrument = BrassNote::Instrument::horn;
    horn.mute = BrassMute::straight;
    const BrassSampleFolders hornOnly{
        .trumpetSustain = false, .tromboneSustain = false, .colors = {BrassColor::horn}};
    EXPECT_EQ(brassSampleChoice(horn, hornOnly),
              (BrassSampleChoice{{BrassColor::horn, BrassSampleSource::Plain::trumpet}, false, 0}));

    // The loaded colours belong to the trumpet, so the tuba must pass them by despite its vibrato.
    // Checking `plain` is enough to tell, since a colour source would hold trumpet there, and
    // without a trombone sustain the sustained note gets the plain trombone.
    BrassNote tuba;
    tuba.instrument = BrassNote::Instrument::tuba;
    tuba.vibrato = tuba.sustained = true;
    EXPECT_EQ(brassSampleChoice(tuba, withHarmon).source.plain, BrassSampleSource::Plain::trombone);
}

} // namespace
} // namespace qv
