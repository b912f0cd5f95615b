/*
 * Checks how a section's instrument plays are derived and shown. SongPlays::make turns the song's
 * settings into typed plays, and choices combines an instrument, style, meter and those plays into
 * a list of ids. songPlay, nameKey and iconName then turn a play into the id, text key and icon to
 * display, and a last test maps repeats to the index of their choice. The tests share only the
 * styleNamed lookup.
 */
#include "BackingEditor/SectionPlays.h"
#include "BackingEditor/SectionRepeatChoices.h"

#include <QuorvalenBacking/Catalogue/DrumVersion.h>
#include <QuorvalenBacking/Drums/StyleDrumVersion.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Values = std::vector<std::string>;
namespace plays = sectionplays;
using I = SectionInstrument;

// An unknown id records a failure but does not stop the test: value_or supplies blues, so later
// mismatches in the same test may only follow from that first one.
BackingStyle styleNamed(const char* id)
{
    const auto style = BackingStyle::named(id);
    EXPECT_TRUE(style) << id;
    return style.value_or(BackingStyle::blues());
}

TEST(SectionPlaysTest, SongPlaysReadTheSongsSound)
{
    EXPECT_EQ(SongPlays::make(KeysPlay::sequence, GuitarPlay::arpeggio, true, std::nullopt),
              (SongPlays{KeysPlay::sequence, GuitarPlay::arpeggio, BrassLevel::punctuation, StringPlay::pads,
                         std::nullopt, true}));
    // Brass and strings are matched against known ids exactly, so "Riffs" falls back to
    // punctuation. The drum id is copied as it stands; whether the style has it matters only
    // later, in songPlay.
    BackingSound sound;
    sound.brassLevel = "Riffs";
    sound.stringsPlay = "pizzicato";
    sound.drumPlay = "brushes";
    const SongPlays read = SongPlays::make(KeysPlay::chords, GuitarPlay::open, false, sound);
    EXPECT_EQ(read.brass, BrassLevel::punctuation) << "another letter case is not a level";
    EXPECT_EQ(read.strings, StringPlay::pizzicato);
    EXPECT_EQ(read.drums, "brushes");
    // Fallback works field by field: an unknown strings id gives pads while the valid brass level
    // beside it is still read.
    sound.brassLevel = "melodic";
    sound.stringsPlay = "legato";
    EXPECT_EQ(SongPlays::make(KeysPlay::chords, GuitarPlay::open, false, sound).brass, BrassLevel::melodic);
    EXPECT_EQ(SongPlays::make(KeysPlay::chords, GuitarPlay::open, false, sound).strings, StringPlay::pads);
}

TEST(SectionPlaysTest, ChoicesDependOnInstrumentStyleAndMeter)
{
    const SongPlays song{};
    const BackingStyle rock = styleNamed("rock");
    const BackingStyle jazz = styleNamed("jazz");
    struct Case {
        const char* name;
        I instrument;
        const BackingStyle* style;
        Meter meter;
        Values offered;
    };
    // The lists are compared in order as well as content. Palm muting needs both conditions: rock
    // in 4/4 has it, rock in 3/4 and jazz in 4/4 do not. A null style lifts the meter condition
    // too, so 3/4 then gets all three guitar plays.
    const Case cases[] = {
        {"keys never offer the sequence", I::keys, &rock, Meter::fourFour, {"chords", "arpeggio"}},
        {"rock guitar mutes in 4/4", I::guitar, &rock, Meter::fourFour, {"open", "palmMute", "arpeggio"}},
        {"but not in 3/4", I::guitar, &rock, Meter::threeFour, {"open", "arpeggio"}},
        {"nor in jazz", I::guitar, &jazz, Meter::fourFour, {"open", "arpeggio"}},
        {"without a style every guitar play",
         I::guitar,
         nullptr,
         Meter::threeFour,
         {"open", "palmMute", "arpeggio"}},
        {"brass", I::brass, nullptr, Meter::fourFour, {"punctuation", "riffs", "melodic"}},
        {"strings", I::strings, nullptr, Meter::fourFour, {"pads", "pizzicato"}},
        {"percussion kits",
         I::percussion,
         nullptr,
         Meter::fourFour,
         {"funk", "disco", "soul", "popBallad", "bossa", "samba", "chaCha", "reggae"}},
        {"no drums without a style", I::drums, nullptr, Meter::fourFour, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plays::choices(c.instrument, c.style, c.meter, song), c.offered) << c.name;
}

TEST(SectionPlaysTest, DrumPlaysKeepTheSongsSticksOrBrushes)
{
    for (const auto& style : BackingStyle::builtIn()) {
        const auto versions = drumVersions(style.id);
        for (const auto& version : versions) {
            SongPlays song;
            // The song's own version decides which group is offered, so each version of the style
            // takes a turn as the song's choice.
            song.drums = version.id;
            const Values offered = plays::choices(I::drums, &style, Meter::fourFour, song);
            EXPECT_EQ(plays::songPlay(I::drums, &style, song), version.id);
            for (const auto& id : offered)
                EXPECT_EQ(chosenDrumVersion(style, id)->brushes, version.brushes) << style.id << " " << id;
        }
        // An id the style does not know resolves to the style's first version, or to an empty
        // string when the style has none.
        SongPlays unknown;
        unknown.drums = "nowhere";
        EXPECT_EQ(plays::songPlay(I::drums, &style, unknown), versions.empty() ? "" : versions.front().id)
            << style.id;
    }
    EXPECT_EQ(plays::songPlay(I::drums, nullptr, SongPlays{}), "");
    EXPECT_EQ(plays::nameKey(I::drums, "x", nullptr), "");
}

TEST(SectionPlaysTest, NamesAndIconsOfPlayValues)
{
    struct Case {
        I instrument;
        const char* value;
        const char* key;
        const char* icon;
    };
    // An unknown value such as "loud" still goes into the text key unchanged, while its icon falls
    // back to the punctuation one. An empty percussion value stands for the basic kit.
    const Case cases[] = {
        {I::keys, "sequence", "backing.keysplay.sequence", "icone-jeu-sequence"},
        {I::guitar, "palmMute", "backing.guitarplay.palmMute", "icone-jeu-etouffe"},
        {I::brass, "melodic", "backing.brass.level.melodic", "icone-cuivres-melodique"},
        {I::brass, "loud", "backing.brass.level.loud", "icone-cuivres-ponctuations"},
        {I::strings, "pizzicato", "backing.stringsplay.pizzicato", "icone-cordes-pizz"},
        {I::percussion, "popBallad", "backing.style.popBallad", "icone-perc-ballad"},
        {I::percussion, "", "backing.percussion.kit.basic", "icone-percussions"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plays::nameKey(c.instrument, c.value, nullptr), c.key) << c.value;
        EXPECT_EQ(plays::iconName(c.instrument, c.value), c.icon) << c.value;
    }
    EXPECT_EQ(plays::iconName(I::drums, "oneDrop"), "icone-batteur-one-drop")
        << "drum plays show their drummer";
    // The song may itself play the sequence, and songPlay reports it, although choices never
    // offers it to a section's keys.
    EXPECT_EQ(plays::songPlay(I::keys, nullptr, SongPlays{KeysPlay::sequence}), "sequence");
    EXPECT_EQ(plays::songPlay(I::percussion, nullptr, SongPlays{}), "");
}

TEST(SectionPlaysTest, RepeatChoicesMatchOnlyTheirOwnRepeat)
{
    using R = SectionRepeat;
    // Times matches by its exact count: 2 and 3 have entries, 4 has none and gives no index.
    const std::pair<R, std::optional<std::size_t>> cases[] = {
        {{R::None{}}, 0},
        {{R::Times{2}}, 1},
        {{R::Times{3}}, 2},
        {{R::WithEndings{}}, 3},
        {{R::Times{4}}, std::nullopt},
        {{R::Custom{}}, std::nullopt},
    };
    for (const auto& [repeat, index] : cases)
        EXPECT_EQ(matchingRepeatChoice(repeat), index);
    EXPECT_EQ(sectionRepeatChoices()[3].title, "1. 2.");
}

} // namespace
} // namespace qv
