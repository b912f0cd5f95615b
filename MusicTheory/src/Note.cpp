/*
 * Converts notes between their spelling and numbers: pitch class, MIDI number and position on the
 * line of fifths. Transposition picks the target letter from the interval number first, then looks
 * for the accidental that reaches the exact pitch, so the spelling follows the interval. The
 * octave is optional, and notes without one act as pitch classes.
 */
#include "MusicTheory/Note.h"

#include "MusicTheory/Hashing.h"
#include "MusicTheory/PitchClass.h"

namespace qv {

namespace {
constexpr int transposeOctaveForPitchClass = 4;
} // namespace

int Note::pitchClass() const
{
    // Reduction is needed because an accidental can cross the octave: C♭ is 0 - 1 = -1, which
    // becomes 11.
    return pitchClassOf(semitones(letter) + offset(accidental));
}

std::optional<int> Note::midiNumber() const
{
    if (!octave) {
        return std::nullopt;
    }
    // C4 is 12 * 5 = 60. The octave belongs to the letter, so C♭4 is 59 and B♯4 is 72.
    return 12 * (*octave + 1) + semitones(letter) + offset(accidental);
}

int Note::fifthsPosition() const
{
    // A sharp moves a letter seven fifths up: F is 0 and F♯ is 7.
    return qv::fifthsPosition(letter) + 7 * offset(accidental);
}

std::optional<Note> Note::fromFifthsPosition(int position)
{
    // A remainder that is never negative makes the division below exact. Position -2 gives
    // remainder 5, which is E, and (-2 - 5) / 7 = -1, a flat: E♭.
    const int remainder = positiveModulo(position, 7);
    const auto accidental = accidentalFromOffset((position - remainder) / 7);
    if (!accidental) {
        return std::nullopt;
    }
    for (const Letter letter : allLetters) {
        if (qv::fifthsPosition(letter) == remainder) {
            return Note{letter, *accidental, std::nullopt};
        }
    }
    return std::nullopt;
}

std::optional<Note> Note::transposedInOctave(Interval interval) const
{
    const auto start = midiNumber();
    if (!start) {
        return std::nullopt;
    }
    const int target = *start + interval.semitones();
    const int letterSteps = rawValue(letter) + interval.number - 1;
    const Letter targetLetter = letterFromIndex(letterSteps);
    // Counts the octaves the letter climbs past B. For A4 up a diminished fifth, 5 + 4 = 9 gives
    // letter E and carry 1.
    const int carry = floorDivide(letterSteps, 7);
    // The computed octave is tried first, its neighbours after it.
    for (const int octaveOffset : {0, -1, 1}) {
        const int candidateOctave = *octave + carry + octaveOffset;
        for (const Accidental candidate : allAccidentals) {
            const Note note{targetLetter, candidate, candidateOctave};
            // In the same example the target is 69 + 6 = 75. E5 is 76, so the flat matches and E♭5
            // is returned.
            if (note.midiNumber() == target) {
                return note;
            }
        }
    }
    return std::nullopt;
}

std::optional<Note> Note::transposed(Interval interval) const
{
    if (octave) {
        return transposedInOctave(interval);
    }
    // transposedInOctave needs a MIDI number, so a note without an octave borrows one, which is
    // removed again from the result.
    const Note placed{letter, accidental, transposeOctaveForPitchClass};
    const auto result = placed.transposedInOctave(interval);
    if (!result) {
        return std::nullopt;
    }
    return result->withoutOctave();
}

Note Note::makeFromPitchClass(int pitchClass, bool preferFlats)
{
    struct Spelling {
        Letter sharpLetter;
        Accidental sharpAccidental;
        Letter flatLetter;
        Accidental flatAccidental;
    };
    constexpr Accidental natural = Accidental::natural;
    constexpr Accidental sharp = Accidental::sharp;
    constexpr Accidental flat = Accidental::flat;
    // White keys have the same note in both halves of a row, so preferFlats changes nothing for
    // them.
    constexpr std::array<Spelling, 12> spellings{{
        {Letter::c, natural, Letter::c, natural},
        {Letter::c, sharp, Letter::d, flat},
        {Letter::d, natural, Letter::d, natural},
        {Letter::d, sharp, Letter::e, flat},
        {Letter::e, natural, Letter::e, natural},
        {Letter::f, natural, Letter::f, natural},
        {Letter::f, sharp, Letter::g, flat},
        {Letter::g, natural, Letter::g, natural},
        {Letter::g, sharp, Letter::a, flat},
        {Letter::a, natural, Letter::a, natural},
        {Letter::a, sharp, Letter::b, flat},
        {Letter::b, natural, Letter::b, natural},
    }};
    // Any integer is accepted: 13 reads as 1 and -1 as 11.
    const auto& spelling = spellings[static_cast<std::size_t>(pitchClassOf(pitchClass))];
    return preferFlats ? Note{spelling.flatLetter, spelling.flatAccidental, std::nullopt}
                       : Note{spelling.sharpLetter, spelling.sharpAccidental, std::nullopt};
}

} // namespace qv

std::size_t std::hash<qv::Note>::operator()(const qv::Note& note) const noexcept
{
    std::size_t seed = 0;
    qv::hashCombine(seed, qv::rawValue(note.letter));
    qv::hashCombine(seed, qv::offset(note.accidental));
    // Whether there is an octave is hashed apart from its value, so the hash input differs between
    // a note without an octave and one in octave 0.
    qv::hashCombine(seed, note.octave ? 1 : 0);
    if (note.octave) {
        qv::hashCombine(seed, *note.octave);
    }
    return seed;
}
