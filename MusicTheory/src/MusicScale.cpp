/*
 * Builds the notes, seventh chords and name of a scale from its tonic and mode, and finds the
 * scales that suit a chord. The chord methods rest on notes(), which can come back short, so they
 * check its size before indexing.
 */
#include "MusicTheory/MusicScale.h"

#include "MusicTheory/Hashing.h"
#include "MusicTheory/PitchClass.h"

namespace qv {

namespace {
constexpr std::size_t notesPerScale = 7;
} // namespace

std::vector<Note> MusicScale::notes() const
{
    std::vector<Note> result{tonic};
    result.reserve(notesPerScale);
    for (const auto& interval : intervals(mode)) {
        // A tone with no spelling is left out, which shifts the later ones down; positions equal
        // degrees only when all seven are there.
        if (const auto note = tonic.transposed(interval)) {
            result.push_back(*note);
        }
    }
    return result;
}

std::set<int> MusicScale::pitchClasses() const
{
    std::set<int> classes;
    for (const auto& note : notes()) {
        // The set sorts by pitch class number, so scale order is lost.
        classes.insert(note.pitchClass());
    }
    return classes;
}

std::optional<Chord> MusicScale::seventhChord(int degree) const
{
    const auto scaleNotes = notes();
    if (degree < 1 || degree > 7 || scaleNotes.size() != notesPerScale) {
        return std::nullopt;
    }
    const auto note = [&scaleNotes, degree](int step) -> const Note& {
        // Wraps past the seventh note. Degree 5 of C ionian takes indexes 4, 6, 1, 3: G, B, D, F.
        return scaleNotes[static_cast<std::size_t>((degree - 1 + step) % 7)];
    };
    const Note& root = note(0);
    const auto size = [&root](const Note& tone) {
        // Reducing to 0 to 11 measures upward from the root even after the wrap: F over G is 5 - 7
        // = -2, which becomes 10.
        return pitchClassOf(tone.pitchClass() - root.pitchClass());
    };
    const auto symbol = ChordSymbol::fromSeventhIntervals(size(note(2)), size(note(4)), size(note(6)));
    if (!symbol) {
        return std::nullopt;
    }
    return Chord{root, *symbol, std::nullopt};
}

std::vector<Chord> MusicScale::diatonicChords() const
{
    std::vector<Chord> chords;
    for (int degree = 1; degree <= 7; ++degree) {
        // A degree without a chord symbol is skipped, so an entry's index need not match its
        // degree.
        if (auto chord = seventhChord(degree)) {
            chords.push_back(*chord);
        }
    }
    return chords;
}

std::string MusicScale::name() const
{
    std::string text(qv::name(tonic.letter));
    text += signAfterLetter(tonic.accidental);
    text += ' ';
    text += displayName(mode);
    return text;
}

MusicScale Chord::primaryScale() const
{
    // The octave is dropped because the scale stands for pitch classes, not for the chord's
    // register.
    return MusicScale{root.withoutOctave(), symbol.primaryScaleMode()};
}

std::vector<MusicScale> Chord::compatibleScales() const
{
    std::vector<MusicScale> scales;
    for (const ScaleMode mode : symbol.compatibleScaleModes()) {
        scales.push_back(MusicScale{root.withoutOctave(), mode});
    }
    return scales;
}

} // namespace qv

std::size_t std::hash<qv::MusicScale>::operator()(const qv::MusicScale& scale) const noexcept
{
    std::size_t seed = std::hash<qv::Note>{}(scale.tonic);
    qv::hashCombine(seed, qv::rawIndex(scale.mode));
    return seed;
}
