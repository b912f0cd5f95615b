/*
 * Turns a section's settings and its song's sound into the menus and percussion choices that an
 * instrument card offers. Each menu builder fills in the options, the current selection and the
 * callbacks for icon, label and choosing. An empty choice means that the section follows the song,
 * and its icon and label are worked out from the song's own value. Choosing writes into the
 * settings handed to the callback and nowhere else, so storing them is up to the caller. The last
 * two functions do the same work for percussion chips, resolving the set in use and turning a tap
 * into the list of names to store.
 */
#include "BackingEditor/SectionMenus.h"

#include "BackingSound/SoundLabels.h"
#include "Shell/Localization/Localizer.h"

#include <QuorvalenBacking/Brass/BrassFormation.h>
#include <QuorvalenBacking/Brass/BrassSchool.h>
#include <QuorvalenBacking/Guitar/GuitarSchool.h>
#include <QuorvalenBacking/Guitar/GuitarTone.h>
#include <QuorvalenBacking/Keys/KeysSchool.h>
#include <QuorvalenBacking/Percussion/PercussionKit.h>

#include <algorithm>

namespace qv::sectionmenus {

namespace {

// These two values exist in the drums menu alone. They sit among the real plays as options, and
// choosing one sets the feel instead of being stored as a play.
constexpr std::string_view halfTime = "feel.half";
constexpr std::string_view doubleTime = "feel.double";
// A drum version some styles list; the half-time choice stands for it.
constexpr std::string_view halfTimePlay = "halfTime";

QString asSong(const QString& name)
{
    return localizedFormat("backing.play.asSong", {name.toStdString()});
}

// An empty key gives an empty name, so the caller's label has no play name to show.
QString playName(SectionInstrument instrument, const std::string& value, const SectionSoundContext& context)
{
    const std::string key = sectionplays::nameKey(instrument, value, context.style);
    if (key.empty())
        return {};
    // A style with a single groove has no name for it: the style's name stands for it.
    if (instrument == SectionInstrument::drums && !Localizer::shared().translation(key))
        return localized(std::string("backing.style.") + context.style->id);
    return localized(key);
}

// The field is picked by a member pointer. A song without a sound and a sound without this field
// both come back as no value, so callers need one fallback for the two cases.
std::optional<std::string> soundField(const SectionSoundContext& context,
                                      std::optional<std::string> BackingSound::*field)
{
    return context.sound ? (*context.sound).*field : std::nullopt;
}

bool contains(const std::vector<std::string>& values, const std::string& value)
{
    return std::ranges::find(values, value) != values.end();
}

// The empty choice comes first: two values give three options, and no values still leave the one
// that follows the song.
std::vector<SectionChoice> withAsSong(const std::vector<std::string>& values)
{
    std::vector<SectionChoice> options{std::nullopt};
    options.insert(options.end(), values.begin(), values.end());
    return options;
}

// Without the removal, a style that lists the half-time version would show half time twice, once
// as a play and once as a feel.
std::vector<std::string> offeredDrumPlays(const SectionSoundContext& context)
{
    auto plays =
        sectionplays::choices(SectionInstrument::drums, context.style, context.chartMeter, context.songPlays);
    std::erase(plays, std::string(halfTimePlay));
    return plays;
}

// The song's percussion kit: its sound's, else the kit named like its style.
std::string songKit(const SectionSoundContext& context)
{
    if (const auto kit = soundField(context, &BackingSound::percussionKit))
        return *kit;
    if (context.style != nullptr)
        if (const auto kit = percussionKitFromRawValue(context.style->id))
            return std::string(rawValue(*kit));
    return {};
}

// Anything but "sober" counts as rich, a missing density included, because an empty optional never
// equals a string.
bool richDensity(const std::optional<std::string>& density)
{
    return density != "sober";
}

std::string densityIcon(bool rich)
{
    return rich ? "icone-perc-etoffe" : "icone-perc-sobre";
}

QString densityName(bool rich)
{
    return SoundLabels::percussionDensityName(rich ? PercussionDensity::rich : PercussionDensity::sober);
}

std::string formationIcon(BrassFormation formation)
{
    switch (formation) {
    case BrassFormation::section:
        return "icone-formation-section";
    case BrassFormation::trumpet:
        return "icone-formation-trompette";
    case BrassFormation::duo:
        return "icone-formation-duo";
    case BrassFormation::horns:
        return "icone-formation-cor";
    }
    // Reached only by a value that matches none of the cases.
    return "icone-formation-section";
}

QString formationName(BrassFormation formation)
{
    return localized(std::string("backing.brass.formation.") + std::string(rawValue(formation)));
}

} // namespace

// Folds two settings, the play and the feel, into a single menu, so both the selection and the
// choose callback have to translate between the two.
SectionMenu drums(const SectionSoundContext& context, const SectionDrums& drums)
{
    const auto plays = offeredDrumPlays(context);
    SectionMenu menu;
    menu.name = localized("backing.sound.drumPlay");
    menu.options = withAsSong(plays);
    // The block's own meter decides whether half time is offered, while the plays above depend on
    // the chart's meter. Double time is offered in any meter.
    if (context.blockMeter.pulses == 4 && context.blockMeter.pulseDivisor == 1)
        menu.options.emplace_back(halfTime);
    menu.options.emplace_back(doubleTime);
    const auto stored = drums.play(SectionInstrument::drums);
    // The feel outranks the play: with a half feel and another play stored, half time is selected.
    // A stored half-time version selects the same entry even when the feel is normal. A stored
    // play the style doesn't offer leaves the selection empty, which reads as following the song.
    if (drums.feel == DrumFeel::half || stored == halfTimePlay)
        menu.selection = std::string(halfTime);
    else if (drums.feel == DrumFeel::doubleTime)
        menu.selection = std::string(doubleTime);
    else if (stored && contains(plays, *stored))
        menu.selection = stored;
    const std::string song =
        sectionplays::songPlay(SectionInstrument::drums, context.style, context.songPlays);
    menu.icon = [song](const SectionChoice& choice) -> std::string {
        if (choice == halfTime)
            return "icone-batteur-demi-temps";
        if (choice == doubleTime)
            return "icone-batteur-double-temps";
        return SoundLabels::drumPlayIconName(choice.value_or(song));
    };
    // The context is captured by value, but its style is a pointer, so the style must outlive the
    // menu.
    menu.label = [song, context](const SectionChoice& choice) {
        if (choice == halfTime)
            return localized("backing.drums.half");
        if (choice == doubleTime)
            return localized("backing.drums.doubleTime");
        if (choice)
            return playName(SectionInstrument::drums, *choice, context);
        return asSong(playName(SectionInstrument::drums, song, context));
    };
    // Half and double time clear the stored play. Any other choice, the empty one included,
    // returns a half or double feel to normal, since the feel would otherwise still win the
    // selection. A feel of off is kept when a play is picked, but half or double time replaces it.
    menu.choose = [](SectionDrums& settings, const SectionChoice& choice) {
        SectionChoice play = choice;
        if (choice == halfTime) {
            settings.feel = DrumFeel::half;
            play.reset();
        } else if (choice == doubleTime) {
            settings.feel = DrumFeel::doubleTime;
            play.reset();
        } else if (settings.feel != DrumFeel::off) {
            settings.feel = DrumFeel::normal;
        }
        settings.setPlay(play, SectionInstrument::drums);
    };
    return menu;
}

// For percussion the values are kits, so the song's value comes from songKit and the menu has
// another title. A stored value that isn't among the choices shows as following the song, and
// stays in the settings until something is chosen.
SectionMenu play(const SectionSoundContext& context, SectionInstrument instrument, const SectionDrums& drums)
{
    const auto values =
        sectionplays::choices(instrument, context.style, context.chartMeter, context.songPlays);
    const bool kits = instrument == SectionInstrument::percussion;
    const std::string song =
        kits ? songKit(context) : sectionplays::songPlay(instrument, context.style, context.songPlays);
    SectionMenu menu;
    menu.name = localized(kits ? "backing.percussion.kit" : "backing.instruments.play");
    menu.options = withAsSong(values);
    if (const auto stored = drums.play(instrument); stored && contains(values, *stored))
        menu.selection = stored;
    menu.icon = [instrument, song](const SectionChoice& choice) {
        return sectionplays::iconName(instrument, choice.value_or(song));
    };
    menu.label = [instrument, song, context](const SectionChoice& choice) {
        return choice ? playName(instrument, *choice, context) : asSong(playName(instrument, song, context));
    };
    menu.choose = [instrument](SectionDrums& settings, const SectionChoice& choice) {
        settings.setPlay(choice, instrument);
    };
    return menu;
}

// Keys and guitar have their own branches; any other instrument gets the brass schools. Just the
// keys list depends on the kind of style.
SectionMenu school(const SectionSoundContext& context, SectionInstrument instrument,
                   const SectionDrums& drums)
{
    std::vector<std::string> ids;
    std::string prefix;
    std::optional<std::string> song;
    if (instrument == SectionInstrument::keys) {
        ids = KeysSchools::ids(context.style != nullptr ? context.style->kind : std::nullopt);
        prefix = "backing.keys.school";
        song = soundField(context, &BackingSound::keysSchool);
    } else if (instrument == SectionInstrument::guitar) {
        ids = GuitarSchools::ids();
        prefix = "backing.guitar.school";
        song = soundField(context, &BackingSound::guitarSchool);
    } else {
        ids = BrassSchools::ids();
        prefix = "backing.brass.school";
        song = soundField(context, &BackingSound::brassSchool);
    }
    // Automatic is a choice of its own, not the empty one: storing it sets this section to
    // automatic even if the song names a school, while the empty choice takes whatever the song
    // has.
    const std::string automatic(SectionDrums::automaticSchool);
    const auto name = [prefix, automatic](const std::string& id) {
        // Automatic has one text for the three instruments; the other ids are looked up under the
        // instrument's prefix.
        return localized(id == automatic ? std::string("backing.brass.school.auto") : prefix + "." + id);
    };
    SectionMenu menu;
    menu.name = localized("backing.brass.school");
    menu.options = {std::nullopt, automatic};
    menu.options.insert(menu.options.end(), ids.begin(), ids.end());
    if (drums.schools)
        if (const auto found = drums.schools->find(std::string(rawValue(instrument)));
            found != drums.schools->end())
            menu.selection = found->second;
    menu.icon = [](const SectionChoice&) { return std::string("icone-ecole"); };
    // A song that names no school is labelled as automatic.
    menu.label = [name, songID = song.value_or(automatic)](const SectionChoice& choice) {
        return choice ? name(*choice) : asSong(name(songID));
    };
    // The list of options isn't empty here, as it still holds the song's and the automatic choice,
    // so the test is on the ids.
    if (ids.empty())
        menu.unavailable = localized("backing.keys.school.none");
    menu.choose = [instrument](SectionDrums& settings, const SectionChoice& choice) {
        settings.setSchool(choice, instrument);
    };
    return menu;
}

// Some styles impose heavy drive. The menu then shows drive as the song's value, whatever the
// song's plays say, and gives the reason it can't be used.
SectionMenu drive(const SectionSoundContext& context, const SectionDrums& drums)
{
    const bool forced = context.style != nullptr
                        && (context.style->kind && GuitarTone::forStyle(*context.style->kind).heavyDrive);
    const bool songDrives = forced || context.songPlays.drive;
    SectionMenu menu;
    menu.name = localized("backing.guitardrive");
    menu.options = {std::nullopt, std::string("off"), std::string("on")};
    // Under a forced style the section's stored drive is passed over. With a stored false, the
    // selection stays empty and the icon and label still show drive on.
    if (!forced && drums.drive)
        menu.selection = std::string(*drums.drive ? "on" : "off");
    menu.icon = [songDrives](const SectionChoice& choice) {
        return std::string(choice.value_or(songDrives ? "on" : "off") == "on" ? "icone-disto"
                                                                              : "icone-guitare");
    };
    menu.label = [songDrives](const SectionChoice& choice) {
        const auto name = [](bool on) { return localized(on ? "backing.drive.on" : "backing.drive.clean"); };
        return choice ? name(*choice == "on") : asSong(name(songDrives));
    };
    if (forced)
        menu.unavailable = localized("backing.drive.always");
    // Three states are kept apart: "on" stores true, "off" stores false, and the empty choice
    // removes the section's value so that the song decides again.
    menu.choose = [](SectionDrums& settings, const SectionChoice& choice) {
        settings.drive = choice ? std::optional(*choice == "on") : std::nullopt;
    };
    return menu;
}

SectionMenu formation(const SectionSoundContext& context, const SectionDrums& drums)
{
    // A song formation that can't be read counts as the full section.
    const BrassFormation song =
        brassFormationFromRaw(soundField(context, &BackingSound::brassFormation).value_or(""))
            .value_or(BrassFormation::section);
    // Shared by icon and label so that they agree: the empty choice and an unreadable one both
    // resolve to the song's formation.
    const auto shown = [song](const SectionChoice& choice) {
        return choice ? brassFormationFromRaw(*choice).value_or(song) : song;
    };
    SectionMenu menu;
    menu.name = localized("backing.brass.formation");
    menu.options = {std::nullopt};
    for (const auto formation : allBrassFormations)
        menu.options.emplace_back(std::string(rawValue(formation)));
    if (drums.formation && brassFormationFromRaw(*drums.formation))
        menu.selection = drums.formation;
    menu.icon = [shown](const SectionChoice& choice) { return formationIcon(shown(choice)); };
    menu.label = [shown](const SectionChoice& choice) {
        const QString name = formationName(shown(choice));
        return choice ? name : asSong(name);
    };
    menu.choose = [](SectionDrums& settings, const SectionChoice& choice) { settings.formation = choice; };
    return menu;
}

// When neither the section nor the song gives a density, the song's entry shows as rich, following
// richDensity.
SectionMenu density(const SectionSoundContext& context, const SectionDrums& drums)
{
    const bool songRich = richDensity(soundField(context, &BackingSound::percussionDensity));
    const auto rich = [songRich](const SectionChoice& choice) {
        return choice ? *choice == "rich" : songRich;
    };
    SectionMenu menu;
    menu.name = localized("backing.percussion.density");
    menu.options = {std::nullopt, std::string("sober"), std::string("rich")};
    // Only the two known words select an entry; any other stored text shows as following the song.
    // chosenPercussion makes the same test, so the menu and the chips agree.
    if (drums.percussionDensity == "sober" || drums.percussionDensity == "rich")
        menu.selection = drums.percussionDensity;
    menu.icon = [rich](const SectionChoice& choice) { return densityIcon(rich(choice)); };
    menu.label = [rich](const SectionChoice& choice) {
        const QString name = densityName(rich(choice));
        return choice ? name : asSong(name);
    };
    menu.choose = [](SectionDrums& settings, const SectionChoice& choice) {
        settings.percussionDensity = choice;
    };
    return menu;
}

// Finds the instruments in use. A list stored by the section wins outright, and an empty list is a
// real choice of no instruments, unlike a missing one, which leads on to the kit and density.
// Stored names that aren't known are skipped.
PercussionInstrumentSet chosenPercussion(const SectionSoundContext& context, const SectionDrums& drums)
{
    if (drums.percussion) {
        PercussionInstrumentSet chosen;
        for (const auto& name : *drums.percussion)
            if (const auto instrument = percussionInstrumentFromRawValue(name))
                chosen.insert(*instrument);
        return chosen;
    }
    if (context.style == nullptr)
        return {};
    // The section's kit goes before the song's. If neither can be read, the kit is passed on
    // empty.
    auto kit = percussionKitFromRawValue(drums.play(SectionInstrument::percussion).value_or(""));
    if (!kit)
        kit = percussionKitFromRawValue(soundField(context, &BackingSound::percussionKit).value_or(""));
    // A section set to "sober" gives false even if the song is rich; a section with no density
    // under a song without one gives true.
    const bool rich = drums.percussionDensity == "sober" || drums.percussionDensity == "rich"
                          ? drums.percussionDensity == "rich"
                          : richDensity(soundField(context, &BackingSound::percussionDensity));
    return context.sound.value_or(BackingSound::standard).percussionInstruments(*context.style, kit, rich);
}

// Works on its own copy of the set, so the caller's is unchanged. Names come out in chip order,
// not in the order of the taps, so the same set gives the same list. With A and B chosen, tapping
// A leaves B, and tapping B after that gives an empty list, which chosenPercussion reads as none
// chosen once it is stored.
std::vector<std::string> toggledPercussion(PercussionInstrumentSet chosen, PercussionInstrument tapped)
{
    if (chosen.contains(tapped))
        chosen.erase(tapped);
    else
        chosen.insert(tapped);
    std::vector<std::string> names;
    for (const auto instrument : chipOrder)
        if (chosen.contains(instrument))
            names.emplace_back(rawValue(instrument));
    return names;
}

} // namespace qv::sectionmenus
