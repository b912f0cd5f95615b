#pragma once

#include <QuorvalenBacking/Brass/BrassLevel.h>
#include <QuorvalenBacking/Chart/SectionEnums.h>
#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Core/KeysPlay.h>
#include <QuorvalenBacking/Guitar/GuitarPlay.h>
#include <QuorvalenBacking/Percussion/BackingSound.h>
#include <QuorvalenBacking/Strings/StringNote.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {

// What "as the song" means in the section menus: the song-wide manner of playing of each
// instrument and the guitar drive. Keys, guitar and drive are the session's listening
// settings; brass, strings and drums come from the edited song's sound.
struct SongPlays {
    KeysPlay keys = KeysPlay::chords;
    GuitarPlay guitar = GuitarPlay::open;
    BrassLevel brass = BrassLevel::punctuation;
    StringPlay strings = StringPlay::pads;
    std::optional<std::string> drums{};
    bool drive = false;

    bool operator==(const SongPlays&) const = default;

    // Unknown stored texts, even in another letter case, give the first value.
    static SongPlays make(KeysPlay keys, GuitarPlay guitar, bool drive,
                          const std::optional<BackingSound>& sound);
};

// The play choices a section's instrument menus offer, their song-wide value, and the
// localisation key and image of every value. [any thread]
namespace sectionplays {

// The values offered in a section, in menu order; drums need a style.
std::vector<std::string> choices(SectionInstrument instrument, const BackingStyle* style, const Meter& meter,
                                 const SongPlays& song);
// The song-wide value; empty for percussion, and for drums without a style or versions.
std::string songPlay(SectionInstrument instrument, const BackingStyle* style, const SongPlays& song);
// The localisation key naming a value; empty for drums without a style.
std::string nameKey(SectionInstrument instrument, const std::string& value, const BackingStyle* style);
// The image of a value: drum plays show the sound panel's drummer pictures, any other text
// the instrument's first image.
std::string iconName(SectionInstrument instrument, const std::string& value);

} // namespace sectionplays
} // namespace qv
