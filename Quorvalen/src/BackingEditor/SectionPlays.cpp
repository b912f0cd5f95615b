/*
 * Answers, for each instrument of a section, which plays a menu offers, which one the song uses,
 * and the localisation key and image of a value. Values travel as raw text, so menus can treat all
 * instruments alike; for drums the text is a version id of the style. SongPlays::make() gathers
 * the song-wide side, which choices() and songPlay() then read. The functions keep no state
 * between calls apart from a constant image table.
 */
#include "BackingEditor/SectionPlays.h"

#include "BackingSound/SoundLabels.h"

#include <QuorvalenBacking/Catalogue/DrumVersion.h>
#include <QuorvalenBacking/Drums/StyleDrumVersion.h>
#include <QuorvalenBacking/Percussion/PercussionKit.h>

#include <algorithm>
#include <map>

namespace qv {

namespace {

// Keeps the order of the input, so the order of the arrays passed in below is the order of the
// menu.
template <typename Values> std::vector<std::string> rawTexts(const Values& values)
{
    std::vector<std::string> texts;
    for (const auto value : values)
        texts.emplace_back(rawValue(value));
    return texts;
}

// Both conditions must hold: a meter of four undivided pulses over 4, and a rock, blues or soul
// style. A rock style in a meter over 8 fails, as does another style in 4/4.
bool drivesPalmMute(const BackingStyle& style, const Meter& meter)
{
    const auto family = style.key();
    return meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1
           && (family == StyleKind::rock || family == StyleKind::blues || family == StyleKind::soul);
}

// Offers only versions played like the song's current one, with brushes or without. If A and C use
// sticks, B uses brushes and A is playing, the result is A and C. Without a playing version there
// is nothing to compare with, and the list is empty.
std::vector<std::string> drumChoices(const BackingStyle& style, const SongPlays& song)
{
    const DrumVersion* playing = chosenDrumVersion(style, song.drums);
    if (playing == nullptr)
        return {};
    std::vector<std::string> ids;
    for (const auto& version : drumVersions(style.id))
        if (version.brushes == playing->brushes)
            ids.push_back(version.id);
    return ids;
}

} // namespace

SongPlays SongPlays::make(KeysPlay keys, GuitarPlay guitar, bool drive,
                          const std::optional<BackingSound>& sound)
{
    // The values are given by position, so they must follow the order of the struct's members.
    SongPlays plays{keys, guitar, BrassLevel::punctuation, StringPlay::pads, std::nullopt, drive};
    if (!sound)
        return plays;
    // The brass text goes through a parser and falls back when that gives nothing, while strings
    // are compared exactly, so "Pizzicato" gives pads. The drum text is taken over unchecked and
    // is only resolved against a style later, by chosenDrumVersion().
    plays.brass = brassLevelFromRaw(sound->brassLevel.value_or("")).value_or(BrassLevel::punctuation);
    plays.strings = sound->stringsPlay == "pizzicato" ? StringPlay::pizzicato : StringPlay::pads;
    plays.drums = sound->drumPlay;
    return plays;
}

namespace sectionplays {

std::vector<std::string> choices(SectionInstrument instrument, const BackingStyle* style, const Meter& meter,
                                 const SongPlays& song)
{
    switch (instrument) {
    case SectionInstrument::keys:
        return rawTexts(std::array{KeysPlay::chords, KeysPlay::arpeggio});
    case SectionInstrument::guitar:
        // Without a style the restriction does not apply and all guitar plays are offered.
        if (style != nullptr && !drivesPalmMute(*style, meter))
            return rawTexts(std::array{GuitarPlay::open, GuitarPlay::arpeggio});
        return rawTexts(allGuitarPlays);
    case SectionInstrument::brass:
        return rawTexts(allBrassLevels);
    case SectionInstrument::strings:
        return rawTexts(std::array{StringPlay::pads, StringPlay::pizzicato});
    case SectionInstrument::percussion:
        return rawTexts(allPercussionKits);
    case SectionInstrument::drums:
        return style == nullptr ? std::vector<std::string>{} : drumChoices(*style, song);
    }
    // Reached only if the value is none of the listed enumerators, since each case returns.
    return {};
}

std::string songPlay(SectionInstrument instrument, const BackingStyle* style, const SongPlays& song)
{
    switch (instrument) {
    case SectionInstrument::keys:
        return std::string(rawValue(song.keys));
    case SectionInstrument::guitar:
        return std::string(rawValue(song.guitar));
    case SectionInstrument::brass:
        return std::string(rawValue(song.brass));
    case SectionInstrument::strings:
        return std::string(rawValue(song.strings));
    case SectionInstrument::percussion:
        return {};
    case SectionInstrument::drums:
        if (style == nullptr)
            return {};
        // The id comes from the version found for the style, not straight from the song's stored
        // text.
        const DrumVersion* version = chosenDrumVersion(*style, song.drums);
        return version == nullptr ? std::string{} : version->id;
    }
    return {};
}

std::string nameKey(SectionInstrument instrument, const std::string& value, const BackingStyle* style)
{
    switch (instrument) {
    case SectionInstrument::keys:
        return "backing.keysplay." + value;
    case SectionInstrument::guitar:
        return "backing.guitarplay." + value;
    case SectionInstrument::brass:
        return "backing.brass.level." + value;
    case SectionInstrument::strings:
        return "backing.stringsplay." + value;
    case SectionInstrument::percussion:
        // Kits are named with the style keys. A text that is no known kit gets the name of the
        // basic kit.
        if (const auto kit = percussionKitFromRawValue(value))
            return "backing.style." + std::string(rawValue(*kit));
        return "backing.percussion.kit.basic";
    case SectionInstrument::drums:
        // Drum names belong to a style: style id "x" and value "y" give "backing.drumPlay.x.y".
        return style == nullptr ? std::string{} : "backing.drumPlay." + style->id + "." + value;
    }
    return {};
}

std::string iconName(SectionInstrument instrument, const std::string& value)
{
    // Drums must leave here, because the table below has no entry for them and at() would throw
    // std::out_of_range.
    if (instrument == SectionInstrument::drums)
        return SoundLabels::drumPlayIconName(value);
    using Icons = std::map<std::string, std::string, std::less<>>;
    // Built once, on the first call that gets this far. Each instrument maps its values to images
    // and adds a fallback; a new instrument needs an entry here or a return above.
    static const std::map<SectionInstrument, std::pair<Icons, std::string>> table{
        {SectionInstrument::keys,
         {{{"chords", "icone-jeu-accords"},
           {"arpeggio", "icone-jeu-arpege"},
           {"sequence", "icone-jeu-sequence"}},
          "icone-jeu-accords"}},
        {SectionInstrument::guitar,
         {{{"open", "icone-jeu-accords"},
           {"palmMute", "icone-jeu-etouffe"},
           {"arpeggio", "icone-jeu-arpege"}},
          "icone-jeu-accords"}},
        {SectionInstrument::brass,
         {{{"punctuation", "icone-cuivres-ponctuations"},
           {"riffs", "icone-cuivres-riffs"},
           {"melodic", "icone-cuivres-melodique"}},
          "icone-cuivres-ponctuations"}},
        {SectionInstrument::strings,
         {{{"pads", "icone-cordes-nappes"}, {"pizzicato", "icone-cordes-pizz"}}, "icone-cordes-nappes"}},
        {SectionInstrument::percussion,
         {{{"funk", "icone-perc-funk"},
           {"disco", "icone-perc-disco"},
           {"soul", "icone-perc-soul"},
           {"popBallad", "icone-perc-ballad"},
           {"bossa", "icone-perc-bossa"},
           {"samba", "icone-perc-samba"},
           {"chaCha", "icone-perc-chacha"},
           {"reggae", "icone-perc-reggae"}},
          "icone-percussions"}},
    };
    const auto& [icons, fallback] = table.at(instrument);
    const auto found = icons.find(value);
    // An unlisted value is no error: for keys, an unknown text gives "icone-jeu-accords".
    return found == icons.end() ? fallback : found->second;
}

} // namespace sectionplays
} // namespace qv
