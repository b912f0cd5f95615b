/*
 * Checks the menus that set how an instrument sounds in one section, as plain data without a
 * widget. A context of style, song plays, meter and sound goes in with the section's stored drums,
 * and a menu comes out with its options, selection, labels and icons. Its choose function writes a
 * choice back into a SectionDrums. An empty choice means that the section follows the song, so
 * choosing it removes what was stored.
 */
#include "BackingEditor/SectionMenus.h"

#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using I = SectionInstrument;
using Choices = std::vector<SectionChoice>;
namespace menus = sectionmenus;

// An unknown name fails the test but still gives a usable style, so the remaining checks can run.
BackingStyle menuStyle(const char* id)
{
    const auto style = BackingStyle::named(id);
    EXPECT_TRUE(style) << id;
    return style.value_or(BackingStyle::blues());
}

// The label of an empty choice: the name of what the song plays, set into the wording for
// following the song.
QString asSong(const char* key)
{
    return localizedFormat("backing.play.asSong", {localized(key).toStdString()});
}

// Takes the drums by value, so the caller's copy stays as it was and can be the start of another
// case.
SectionDrums chosen(const SectionMenu& menu, SectionDrums drums, const SectionChoice& choice)
{
    menu.choose(drums, choice);
    return drums;
}

// Half and double time are stored as a feel, not as a play, yet share one menu with the plays. The
// test follows that merge both ways, from stored settings to the selection and from a choice to
// the settings.
TEST(SectionMenusTest, TheDrumsMenuMergesPlaysWithHalfAndDoubleTime)
{
    const BackingStyle metal = menuStyle("metal");
    SectionSoundContext context{&metal};
    const SectionMenu fourFour = menus::drums(context, {});
    EXPECT_EQ(fourFour.options.front(), std::nullopt);
    EXPECT_EQ(std::ranges::count(fourFour.options, SectionChoice("halfTime")), 0)
        << "half time stands for that play";
    EXPECT_EQ(fourFour.options.back(), SectionChoice("feel.double"));
    EXPECT_EQ(fourFour.options.end()[-2], SectionChoice("feel.half"));
    // Of these meters only 12/8 keeps the half time entry. Counting the entry also shows that it
    // is never offered twice.
    for (const auto& [meter, offered] :
         {std::pair{"3/4", false}, {"6/8", false}, {"7/8", false}, {"12/8", true}}) {
        context.blockMeter = *Meter::parse(meter);
        EXPECT_EQ(std::ranges::count(menus::drums(context, {}).options, SectionChoice("feel.half")),
                  offered ? 1 : 0)
            << meter;
    }
    // Back to four-four, where half time is on offer, because the tables below expect it to be
    // selected.
    context.blockMeter = Meter::fourFour;

    // What is stored against what the menu selects. A feel wins over a stored play, so half over
    // rock shows half time, and a play that metal does not have shows as the song's choice.
    const struct {
        const char* name;
        SectionDrums drums;
        SectionChoice shown;
    } shown[] = {
        {"nothing", {}, std::nullopt},
        {"a stored halfTime play",
         {.plays = std::map<std::string, std::string>{{"drums", "halfTime"}}},
         "feel.half"},
        {"half feel over a play",
         {.feel = DrumFeel::half, .plays = std::map<std::string, std::string>{{"drums", "rock"}}},
         "feel.half"},
        {"double feel", {.feel = DrumFeel::doubleTime}, "feel.double"},
        {"a play the style lacks",
         {.plays = std::map<std::string, std::string>{{"drums", "bossa"}}},
         std::nullopt},
    };
    for (const auto& c : shown)
        EXPECT_EQ(menus::drums(context, c.drums).selection, c.shown) << c.name;

    const SectionMenu menu = menus::drums(context, {});
    // Only the presence of a stored play matters here, so that its removal can be seen.
    const SectionDrums withPlay{.plays = std::map<std::string, std::string>{{"drums", "x"}}};
    // Feel and play exclude each other when written: choosing a feel clears the play, and choosing
    // a play resets the feel. The exception is off, which a play leaves alone, so picking a groove
    // for silent drums does not make them sound.
    const struct {
        const char* name;
        SectionDrums before;
        SectionChoice choice;
        DrumFeel feel;
        std::optional<std::string> play;
    } writes[] = {
        {"half time drops the play", withPlay, "feel.half", DrumFeel::half, std::nullopt},
        {"double time drops the play", withPlay, "feel.double", DrumFeel::doubleTime, std::nullopt},
        {"a play brings the normal feel", {.feel = DrumFeel::half}, "metal", DrumFeel::normal, "metal"},
        {"as the song clears both",
         {.feel = DrumFeel::doubleTime},
         std::nullopt,
         DrumFeel::normal,
         std::nullopt},
        {"silent drums stay silent", {.feel = DrumFeel::off}, "metal", DrumFeel::off, "metal"},
        {"half time replaces silence", {.feel = DrumFeel::off}, "feel.half", DrumFeel::half, std::nullopt},
    };
    for (const auto& c : writes) {
        const SectionDrums after = chosen(menu, c.before, c.choice);
        EXPECT_EQ(after.feel, c.feel) << c.name;
        EXPECT_EQ(after.play(I::drums), c.play) << c.name;
    }
    EXPECT_EQ(menu.label(std::string("feel.half")), localized("backing.drums.half"));
    EXPECT_EQ(menu.label(std::string("double")), localized("backing.drumPlay.metal.double"));
    const BackingStyle bossa = menuStyle("bossa");
    EXPECT_EQ(menus::drums({&bossa}, {}).label(std::nullopt), asSong("backing.style.bossa"))
        << "a single groove is named after its style";
    EXPECT_EQ(menu.icon(std::string("feel.double")), "icone-batteur-double-temps");
}

// The song's own play is offered once, as the empty choice. It is left out of the named options,
// where it would be a second entry with the same sound.
TEST(SectionMenusTest, PlayMenusShowTheSongsOwnPlayAsTheFirstChoice)
{
    const BackingStyle samba = menuStyle("samba");
    const BackingStyle metal = menuStyle("metal");
    SectionSoundContext context{&samba};
    context.songPlays.keys = KeysPlay::sequence;

    const SectionMenu keys = menus::play(context, I::keys, {});
    EXPECT_EQ(keys.options, (Choices{std::nullopt, "chords", "arpeggio"}));
    EXPECT_EQ(keys.label(std::nullopt), asSong("backing.keysplay.sequence"));
    EXPECT_EQ(keys.icon(std::nullopt), "icone-jeu-sequence");
    // This section stores the play that the song itself now uses. That play is missing from the
    // options, so the menu falls back to the empty choice and draws no outline.
    const SectionDrums stale{.plays = std::map<std::string, std::string>{{"keys", "sequence"}}};
    EXPECT_EQ(menus::play(context, I::keys, stale).selection, std::nullopt)
        << "a value no longer offered shows as the song";
    EXPECT_FALSE(menus::play(context, I::keys, stale).outlined());

    const SectionMenu kit = menus::play(context, I::percussion, {});
    EXPECT_EQ(kit.label(std::nullopt), asSong("backing.style.samba")) << "the kit named like the style";
    EXPECT_EQ(kit.icon(std::nullopt), "icone-perc-samba");
    EXPECT_EQ(kit.icon(std::string("popBallad")), "icone-perc-ballad");
    // Metal names its kit by a general label and icon, where samba has both of its own.
    context.style = &metal;
    EXPECT_EQ(menus::play(context, I::percussion, {}).label(std::nullopt),
              asSong("backing.percussion.kit.basic"));
    EXPECT_EQ(menus::play(context, I::percussion, {}).icon(std::nullopt), "icone-percussions");

    const SectionMenu brass = menus::play(context, I::brass, {});
    const SectionDrums riffs = chosen(brass, {}, "riffs");
    EXPECT_EQ(riffs.play(I::brass), "riffs");
    // Starts from the drums that already hold the riffs, so the result is default only if the
    // entry is really taken out.
    EXPECT_TRUE(chosen(brass, riffs, std::nullopt).isDefault()) << "as the song removes the entry";
}

// These menus differ in how they treat a stored value they do not list: a school stays selected, a
// formation shows as the song's, and a density from the sound counts as rich.
TEST(SectionMenusTest, SchoolDriveFormationAndDensityMenus)
{
    const BackingStyle metal = menuStyle("metal");
    const BackingStyle soul = menuStyle("soul");
    SectionSoundContext context{&soul};

    const SectionMenu keys = menus::school(context, I::keys, {});
    EXPECT_EQ(keys.options[0], std::nullopt);
    EXPECT_EQ(keys.options[1], SectionChoice("auto"));
    // Beyond the empty choice and auto there has to be at least one real school for this style.
    EXPECT_GT(keys.options.size(), 2U);
    EXPECT_FALSE(keys.unavailable);
    // The keys menu borrows the wording that brass uses for the automatic school.
    EXPECT_EQ(keys.label(std::nullopt), asSong("backing.brass.school.auto"));
    const SectionDrums schooled = chosen(keys, {}, "auto");
    EXPECT_EQ(schooled.schools->at("keys"), "auto");
    EXPECT_TRUE(chosen(keys, schooled, std::nullopt).isDefault())
        << "the last school gone, nothing is stored";
    const SectionDrums unknown{.schools = std::map<std::string, std::string>{{"guitar", "nowhere"}}};
    EXPECT_EQ(menus::school(context, I::guitar, unknown).selection, SectionChoice("nowhere"))
        << "a school outside the list still counts as the section's";

    // The unavailable field carries the reason to show, and is unset while the menu can be used.
    // Under metal the keys have no schools, but brass still does.
    context.style = &metal;
    EXPECT_EQ(menus::school(context, I::keys, {}).unavailable, localized("backing.keys.school.none"));
    EXPECT_FALSE(menus::school(context, I::brass, {}).unavailable) << "the brass catalogue is whole";

    // Drive has three states: on, off and unset. Metal overrides a stored off, so its menu selects
    // nothing and shows the distortion icon, while soul honours it and selects off.
    const SectionDrums clean{.drive = false};
    const SectionMenu forced = menus::drive(context, clean);
    EXPECT_EQ(forced.selection, std::nullopt) << "a heavy guitar ignores the stored drive";
    EXPECT_EQ(forced.unavailable, localized("backing.drive.always"));
    EXPECT_EQ(forced.icon(std::nullopt), "icone-disto");
    context.style = &soul;
    const SectionMenu drive = menus::drive(context, clean);
    EXPECT_EQ(drive.selection, SectionChoice("off"));
    EXPECT_EQ(drive.label(std::nullopt), asSong("backing.drive.clean"));
    EXPECT_EQ(drive.icon(std::nullopt), "icone-guitare");
    EXPECT_EQ(chosen(drive, {}, "on").drive, true);
    // Following the song unsets the drive. Storing false instead would pin the section to a clean
    // guitar.
    EXPECT_EQ(chosen(drive, clean, std::nullopt).drive, std::nullopt);

    // The unknown formation is hidden from the selection but stays stored until a choice
    // overwrites it.
    const SectionDrums odd{.formation = "choir"};
    const SectionMenu formation = menus::formation(context, odd);
    EXPECT_EQ(formation.selection, std::nullopt);
    EXPECT_EQ(formation.label(std::nullopt), asSong("backing.brass.formation.section"));
    EXPECT_EQ(formation.icon(std::string("trumpet")), "icone-formation-trompette");
    EXPECT_EQ(chosen(formation, odd, "duo").formation, "duo");

    context.sound = BackingSound{};
    context.sound->percussionDensity = "thin";
    const SectionMenu density = menus::density(context, {});
    EXPECT_EQ(density.icon(std::nullopt), "icone-perc-etoffe") << "any text but sober is rich";
    EXPECT_EQ(density.options, (Choices{std::nullopt, "sober", "rich"}));
    EXPECT_EQ(chosen(density, {}, "sober").percussionDensity, "sober");
}

// The section stores its percussion as a complete list, not as changes to the style's default.
// Toggling one chip therefore writes out all the chosen instruments.
TEST(SectionMenusTest, PercussionChipsStoreWholeListsInChipOrder)
{
    const BackingStyle samba = menuStyle("samba");
    const SectionSoundContext context{&samba};
    const PercussionInstrumentSet defaults = menus::chosenPercussion(context, {});
    ASSERT_FALSE(defaults.empty());
    EXPECT_TRUE(menus::chosenPercussion({}, {}).empty()) << "no style, no default instruments";

    // Toggles each chip once from the same defaults. Content and order are checked apart: the
    // stored names are read back into a set, then their positions in the chip order must rise.
    for (const auto tapped : menus::chipOrder) {
        PercussionInstrumentSet expected = defaults;
        defaults.contains(tapped) ? expected.erase(tapped) : expected.insert(tapped);
        const auto stored = menus::toggledPercussion(defaults, tapped);
        PercussionInstrumentSet read;
        for (const auto& name : stored)
            read.insert(*percussionInstrumentFromRawValue(name));
        EXPECT_EQ(read, expected) << rawValue(tapped);
        // Sorts by each name's position in the chip order, not by its letters.
        EXPECT_TRUE(std::ranges::is_sorted(stored, {}, [](const std::string& name) {
            return std::ranges::find(menus::chipOrder, *percussionInstrumentFromRawValue(name))
                   - menus::chipOrder.begin();
        }));
    }

    // The name bell matches no instrument and is dropped on reading. Adding cabasa to the two left
    // gives shaker, cabasa, congas, which is chip order and not the order stored before.
    const SectionDrums listed{.percussion = std::vector<std::string>{"congas", "bell", "shaker"}};
    const PercussionInstrumentSet shown = menus::chosenPercussion(context, listed);
    EXPECT_EQ(shown, (PercussionInstrumentSet{PercussionInstrument::congas, PercussionInstrument::shaker}));
    EXPECT_EQ(menus::toggledPercussion(shown, PercussionInstrument::cabasa),
              (std::vector<std::string>{"shaker", "cabasa", "congas"}));
    // An empty list is still a choice of the section, whereas an unset one brings the style's
    // instruments.
    EXPECT_EQ(menus::toggledPercussion({PercussionInstrument::shaker}, PercussionInstrument::shaker),
              std::vector<std::string>{})
        << "the last chip off stores an empty list";
}

} // namespace
} // namespace qv
