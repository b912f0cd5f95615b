/*
 * Spells out the notes of a chord and derives its pitch classes, inversion and hash from them or
 * from its fields. Chord::notes feeds a ToneCollector in a fixed order: root, third or suspension,
 * fifth, seventh, ninth, eleventh, thirteenth, added tones. That order carries meaning, because
 * inversion returns the bass note's index in the list.
 */
#include "MusicTheory/Chord.h"

#include "MusicTheory/Hashing.h"

#include <algorithm>

namespace qv {

namespace {

struct ToneCollector {
    // A reference, so the collector must not outlive the root it was built from.
    const Note& root;
    std::vector<Note> notes;
    std::array<bool, 12> used{};

    explicit ToneCollector(const Note& root) : root(root), notes{root}
    {
        used[static_cast<std::size_t>(root.pitchClass())] = true;
    }

    // The earliest tone on a pitch class wins and keeps its spelling. In C minor with ♯9, D♯ is
    // dropped because E♭ already holds class 3. A tone that cannot be spelled is dropped too: the
    // diminished seventh above F♭ would lie at −7 − 9 = −16 on the line of fifths, below −14.
    void add(int number, Quality quality)
    {
        const auto tone = root.transposed(Interval{number, quality});
        if (!tone || used[static_cast<std::size_t>(tone->pitchClass())]) {
            return;
        }
        used[static_cast<std::size_t>(tone->pitchClass())] = true;
        notes.push_back(*tone);
    }
};

// A suspension takes precedence over the quality. Quality none without a suspension adds no third.
void addThird(ToneCollector& tones, const ChordSymbol& symbol)
{
    if (symbol.suspension == SuspensionType::sus4) {
        tones.add(4, Quality::perfect);
    } else if (symbol.suspension == SuspensionType::sus2) {
        tones.add(2, Quality::major);
    } else if (symbol.quality == TriadQuality::diminished || symbol.quality == TriadQuality::minor) {
        tones.add(3, Quality::minor);
    } else if (symbol.quality == TriadQuality::major || symbol.quality == TriadQuality::augmented) {
        tones.add(3, Quality::major);
    }
}

Quality fifthQuality(const ChordSymbol& symbol)
{
    switch (symbol.quality) {
    case TriadQuality::none:
        return Quality::perfect;
    case TriadQuality::diminished:
        return Quality::diminished;
    case TriadQuality::augmented:
        return Quality::augmented;
    case TriadQuality::minor:
    case TriadQuality::major:
        break;
    }
    // Only minor and major triads reach the alterations. If both are set, flat5 wins, since a
    // chord gets one fifth.
    if (symbol.alterations.contains(Alteration::flat5)) {
        return Quality::diminished;
    }
    return symbol.alterations.contains(Alteration::sharp5) ? Quality::augmented : Quality::perfect;
}

void addExtensions(ToneCollector& tones, const ChordSymbol& symbol)
{
    if (symbol.seventh) {
        // Indexed by enumerator value, so the order must follow SeventhType; the ninth's table and
        // the added intervals below depend on their enums in the same way.
        constexpr std::array<Quality, 3> qualities{Quality::diminished, Quality::minor, Quality::major};
        tones.add(7, qualities[static_cast<std::size_t>(*symbol.seventh)]);
    }
    if (symbol.ninth) {
        constexpr std::array<Quality, 3> qualities{Quality::minor, Quality::major, Quality::augmented};
        tones.add(9, qualities[static_cast<std::size_t>(*symbol.ninth)]);
    }
    if (symbol.eleventh) {
        tones.add(11, *symbol.eleventh == EleventhType::natural ? Quality::perfect : Quality::augmented);
    }
    if (symbol.thirteenth) {
        tones.add(13, *symbol.thirteenth == ThirteenthType::flat ? Quality::minor : Quality::major);
    }
    constexpr std::array<Interval, 4> added{Interval{6, Quality::major}, Interval{9, Quality::major},
                                            Interval{11, Quality::perfect}, Interval{13, Quality::major}};
    for (const AddedTone tone : allAddedTones) {
        if (symbol.addedTones.contains(tone)) {
            const auto& interval = added[static_cast<std::size_t>(tone)];
            tones.add(interval.number, interval.quality);
        }
    }
}

} // namespace

std::vector<Note> Chord::notes() const
{
    ToneCollector tones(root);
    addThird(tones, symbol);
    tones.add(5, fifthQuality(symbol));
    addExtensions(tones, symbol);
    // A member of a local is not moved implicitly; without std::move the vector would be copied.
    return std::move(tones.notes);
}

// Covers the chord tones only; a bass outside the chord is not included.
std::set<int> Chord::pitchClasses() const
{
    std::set<int> classes;
    for (const auto& note : notes()) {
        classes.insert(note.pitchClass());
    }
    return classes;
}

// Pitch classes are compared, so a D♯ bass under C minor counts as its E♭ and gives 1. C7 over B♭
// gives 3. C5 over G gives 1, as the list has no third. A bass outside the chord gives none.
std::optional<int> Chord::inversion() const
{
    if (!bass || bass->pitchClass() == root.pitchClass()) {
        return 0;
    }
    const auto tones = notes();
    const auto found = std::find_if(tones.begin(), tones.end(), [this](const Note& note) {
        return note.pitchClass() == bass->pitchClass();
    });
    if (found == tones.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - tones.begin());
}

bool Chord::hasNamedInversion() const
{
    const auto position = inversion();
    // Root position and indices 1 to 3 count as named. C9 over D has index 4 and does not.
    return position && *position < 4;
}

} // namespace qv

std::size_t std::hash<qv::Chord>::operator()(const qv::Chord& chord) const noexcept
{
    std::size_t seed = std::hash<qv::Note>{}(chord.root);
    qv::hashCombine(seed, chord.symbol);
    // Marks whether a bass follows, so C and C/C are mixed differently although both have
    // inversion 0.
    qv::hashCombine(seed, chord.bass.has_value() ? 1 : 0);
    if (chord.bass) {
        qv::hashCombine(seed, *chord.bass);
    }
    return seed;
}
