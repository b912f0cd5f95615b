#include "BackingEditor/ChordChooserModel.h"

#include "QuorvalenBacking/Editing/SongKeys.h"
#include "Shell/Localization/NoteNaming.h"

#include <MusicTheory/ChordSymbol.h>
#include <MusicTheory/NotationCore.h>
#include <MusicTheory/Note.h>
#include <QuorvalenModels/Theory/Scale.h>

namespace qv::chordchooser {

int tonicPitchClass(const KeySignature& key)
{
    return key.tonicPitchClass();
}

KeySignature simplestKey(int pitchClass, bool minor)
{
    const KeySignature origin(0, minor);
    return transposedSimplest(origin, pitchClass - origin.tonicPitchClass());
}

KeySignature toggledMode(const KeySignature& key)
{
    return simplestKey(key.tonicPitchClass(), !key.isMinor());
}

std::vector<std::string> rootNames(const KeySignature& key)
{
    std::vector<std::string> names;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        names.push_back(NoteNaming::pitchClassName(pitchClass, key.fifths() < 0));
    return names;
}

std::vector<std::string> tonicNames(bool minor)
{
    std::vector<std::string> names;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        names.push_back(NoteNaming::pitchClassName(pitchClass, simplestKey(pitchClass, minor).fifths() < 0));
    return names;
}

std::vector<std::string> suggestions(const KeySignature& key)
{
    const Scale* scale = Scale::withID(key.isMinor() ? "minorNatural" : "major");
    if (scale == nullptr)
        return {};
    const auto music = scale->musicScale(key.tonicPitchClass(), key.fifths() < 0);
    if (!music)
        return {};
    std::vector<std::string> chords;
    for (const auto& chord : music->diatonicChords())
        chords.push_back(displayText(chord, NotationSystem::anglo));
    return chords;
}

std::vector<std::string> qualities(int root, const KeySignature& key)
{
    const Note note = Note::makeFromPitchClass(root, key.fifths() < 0).withoutOctave();
    std::vector<std::string> chords;
    for (const auto& symbol : ChordSymbol::all())
        chords.push_back(displayText(Chord{note, symbol, std::nullopt}, NotationSystem::anglo));
    return chords;
}

std::string shownChord(std::string_view symbol)
{
    return NoteNaming::chordSymbol(symbol);
}

std::vector<std::string> beatTexts(const std::vector<std::optional<std::string>>& beats)
{
    std::vector<std::string> texts;
    for (const auto& beat : beats)
        texts.push_back(beat ? shownChord(*beat) : "·");
    return texts;
}

} // namespace qv::chordchooser
