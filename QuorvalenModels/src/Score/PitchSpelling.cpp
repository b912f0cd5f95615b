/*
 * Spells single pitches from the key alone, converts spellings to staff steps and transposes note
 * lists. Neighbouring notes play no part here: a natural keeps its letter, and other pitches
 * become flats in flat keys and sharps in the rest.
 */
#include "QuorvalenModels/Score/PitchSpelling.h"

#include "QuorvalenModels/Score/KeySignature.h"

#include <algorithm>

namespace qv {

namespace {

int letterOfPitchClass(int pitchClass)
{
    const auto& classes = PitchSpelling::naturalPitchClasses;
    const auto found = std::find(classes.begin(), classes.end(), pitchClass);
    return found == classes.end() ? -1 : static_cast<int>(found - classes.begin());
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    // Division in C++ rounds towards zero; this rounds down, so -1 by 12 gives -1 and not 0.
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

std::optional<SpelledPitch::Accidental> SpelledPitch::accidentalFromRaw(std::int64_t raw)
{
    if (raw < -1 || raw > 1) {
        return std::nullopt;
    }
    return static_cast<Accidental>(raw);
}

std::int64_t SpelledPitch::diatonicStep(std::int64_t midi) const
{
    // Undoing the alteration first finds the octave of the written letter: MIDI 60 as C gives 4 *
    // 7 + 0 = 28, but as B sharp it counts from 59 and gives 3 * 7 + 6 = 27.
    return (floorDivide(midi - alteration, 12) - 1) * 7 + letter;
}

SpelledPitch PitchSpelling::spell(std::int64_t pitch, std::int64_t fifths)
{
    const int pc = static_cast<int>(((pitch % 12) + 12) % 12);
    SpelledPitch spelled;
    if (const int letter = letterOfPitchClass(pc); letter >= 0) {
        spelled.letter = letter;
    } else if (fifths < 0) {
        // Only pitch classes 1, 3, 6, 8 and 10 get past the first test, and each has a natural on
        // either side, so neither lookup gives -1.
        spelled.letter = letterOfPitchClass((pc + 1) % 12);
        spelled.alteration = -1;
    } else {
        spelled.letter = letterOfPitchClass(pc - 1);
        spelled.alteration = 1;
    }
    const int keyAlteration = KeySignature(fifths).alteration(static_cast<int>(spelled.letter));
    if (spelled.alteration != keyAlteration) {
        spelled.accidentalToDraw = SpelledPitch::accidentalFromRaw(spelled.alteration);
    }
    return spelled;
}

std::int64_t PitchSpelling::diatonicStep(std::int64_t midi, std::int64_t fifths)
{
    return spell(midi, fifths).diatonicStep(midi);
}

std::vector<TranscribedNote> transposeNotes(const std::vector<TranscribedNote>& notes, std::int64_t semitones)
{
    if (semitones == 0) {
        return notes;
    }
    std::vector<TranscribedNote> result;
    result.reserve(notes.size());
    for (const TranscribedNote& note : notes) {
        if (note.isRest()) {
            result.push_back(note);
            continue;
        }
        TranscribedNote::Fields fields = note.fields();
        fields.midiNote += semitones;
        // The grace note moves by the same amount, which keeps its interval to the main note.
        if (fields.grace) {
            fields.grace = fields.grace->withMidiNote(fields.grace->midiNote() + semitones);
        }
        result.emplace_back(std::move(fields));
    }
    return result;
}

} // namespace qv
