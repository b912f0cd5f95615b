#include "Shell/Localization/NoteNaming.h"

#include <MusicTheory/NotationCore.h>

namespace qv::NoteNaming {

NotationSystem system(const Localizer& localizer)
{
    return localizer.translation("notation.system") == "latin" ? NotationSystem::latin
                                                               : NotationSystem::anglo;
}

std::string noteName(const Note& note, const Localizer& localizer)
{
    return displayText(note.withoutOctave(), system(localizer));
}

std::string pitchClassName(int pitchClass, bool flats, const Localizer& localizer)
{
    return noteName(Note::makeFromPitchClass(pitchClass, flats), localizer);
}

std::string pitchName(int midiNote, const Localizer& localizer)
{
    const int octave = (midiNote >= 0 ? midiNote / 12 : (midiNote - 11) / 12) - 1;
    return pitchClassName(midiNote, false, localizer) + std::to_string(octave);
}

std::string chordName(const Chord& chord, const Localizer& localizer)
{
    // The Latin syllables stand apart from the suffix ("Re m7"); a chord shown alone keeps no
    // space after a bare root ("Re", not "Re ").
    std::string name = displayText(chord, system(localizer));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

std::string chordSymbol(std::string_view stored, const Localizer& localizer)
{
    if (const auto chord = Chord::parse(stored))
        return chordName(*chord, localizer);
    return std::string(stored);
}

std::vector<std::string> stringNames(const std::vector<std::string>& letters, const Localizer& localizer)
{
    std::vector<std::string> names;
    names.reserve(letters.size());
    for (const std::string& letter : letters) {
        const auto chord = Chord::parse(letter);
        names.push_back(chord ? noteName(chord->root, localizer) : letter);
    }
    return names;
}

std::vector<std::string> tuningStringNames(const Tuning& tuning, const Localizer& localizer)
{
    return stringNames(tuning.displayStringNames(false), localizer);
}

std::string stringRow(const Tuning& tuning, const Localizer& localizer)
{
    const std::string_view gap = system(localizer) == NotationSystem::latin ? " " : "";
    const std::vector<std::string> names = tuningStringNames(tuning, localizer);
    std::string row;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (!row.empty())
            row += gap;
        row += *name;
    }
    return row;
}

} // namespace qv::NoteNaming
