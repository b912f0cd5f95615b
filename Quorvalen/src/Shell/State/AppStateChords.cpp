// The degree, chord and chord-position queries of the practice state.
#include "Shell/State/AppState.h"
#include "Shell/State/ChordPositionSearch.h"

#include <MusicTheory/PitchClass.h>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// Semitones of the major scale's degrees above its root, indexed by degree - 1; diatonicDegreeName
// measures chord roots against them.
constexpr int majorScaleSteps[] = {0, 2, 4, 5, 7, 9, 11};
constexpr const char* romanNumerals[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
// Shown when a cell lies outside the scale or its degree yields no chord of at least three notes.
constexpr const char* noDegree = "\u2014";

std::string lowercased(std::string text)
{
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Sorts a distance of 0 to 11 semitones above the chord root into a chord role. Altered tones
// count too: 6 and 8 are fifths, and 9 is the seventh of a diminished seventh chord. Distances 0,
// 1, 2 and 5 have no role, so callers deal with the root first.
std::optional<HarmonicImportance> roleOfDistance(int distance)
{
    if (distance == 3 || distance == 4)
        return HarmonicImportance::third;
    if (distance >= 6 && distance <= 8)
        return HarmonicImportance::fifth;
    if (distance >= 9 && distance <= 11)
        return HarmonicImportance::seventh;
    return std::nullopt;
}

} // namespace

std::optional<Chord> seventhTriad(const Chord& chord)
{
    // Symbols are listed by address and compared by value, so the table copies none of them.
    const std::pair<const ChordSymbol*, const ChordSymbol*> table[] = {
        {&ChordSymbol::major7, &ChordSymbol::major},
        {&ChordSymbol::dominant7, &ChordSymbol::major},
        {&ChordSymbol::minor7, &ChordSymbol::minor},
        {&ChordSymbol::minorMajor7, &ChordSymbol::minor},
        {&ChordSymbol::diminished7, &ChordSymbol::diminished},
        {&ChordSymbol::halfDiminished7, &ChordSymbol::diminished},
        {&ChordSymbol::augmented7, &ChordSymbol::augmented},
        {&ChordSymbol::major7Sharp5, &ChordSymbol::augmented},
    };
    for (const auto& [seventh, triad] : table) {
        if (chord.symbol == *seventh)
            return Chord{chord.root, *triad, std::nullopt};
    }
    return std::nullopt;
}

// Built anew on each call, so methods that need several degrees fetch it once and pass it to
// chordOfDegree.
std::optional<MusicScale> AppState::musicScale() const
{
    return libraryMusicScale(selectedScale_.id, selectedScale_.intervals, root(), prefersFlats());
}

std::optional<Chord> AppState::chordOfDegree(const std::optional<MusicScale>& scale, int degree) const
{
    // Rejecting degrees outside 1 to 7 here also protects the callers that index tables with
    // degree - 1.
    if (!scale || degree < 1 || degree > 7)
        return std::nullopt;
    auto chord = scale->seventhChord(degree);
    // The seventh chord is the starting point in both modes. With sevenths off it is reduced to
    // its triad, but a symbol that seventhTriad does not list comes back unreduced.
    if (chord && !showSeventhChords_) {
        if (auto triad = seventhTriad(*chord))
            return triad;
    }
    return chord;
}

std::optional<Chord> AppState::chordOfDegree(int degree) const
{
    return chordOfDegree(musicScale(), degree);
}

std::string AppState::fretNoteLabel(const FretNote& cell) const
{
    switch (displayMode_) {
    case DisplayMode::notes:
        return noteName(cell.note);
    case DisplayMode::intervals: {
        // Seven-note scales use the degree text already in the cell. Others number the tones by
        // position: in {0, 3, 5, 7, 10} the interval 7 has index 3 and is labelled "4".
        if (selectedScale_.intervals.size() == 7)
            return cell.degree.value_or(std::string());
        if (!cell.interval)
            return {};
        const auto& intervals = selectedScale_.intervals;
        const auto found = std::find(intervals.begin(), intervals.end(), *cell.interval);
        return found == intervals.end() ? std::string() : std::to_string(found - intervals.begin() + 1);
    }
    case DisplayMode::diatonicDegrees:
        break;
    }
    return degreeLabel(cell);
}

std::string AppState::degreeLabel(const FretNote& cell) const
{
    const auto& intervals = selectedScale_.intervals;
    const auto found =
        cell.interval ? std::find(intervals.begin(), intervals.end(), *cell.interval) : intervals.end();
    if (found == intervals.end())
        return noDegree;
    // The position in the scale serves as the degree. In a scale of more than seven notes an
    // eighth tone gives degree 8, which has no chord and ends as a dash.
    return diatonicDegreeName(static_cast<int>(found - intervals.begin()) + 1);
}

std::string AppState::diatonicDegreeName(int degree) const
{
    const auto chord = chordOfDegree(degree);
    if (!chord)
        return noDegree;
    const auto notes = chord->notes();
    if (notes.size() < 3)
        return noDegree;
    const int c0 = notes[0].pitchClass();
    // Reduced to 0 to 11 so that a chord crossing the octave still measures correctly: from B (11)
    // to D sharp (3) is -8, which becomes 4.
    const int third = pitchClassOf(notes[1].pitchClass() - c0);
    const int fifth = pitchClassOf(notes[2].pitchClass() - c0);
    const std::string numeral = romanNumerals[degree - 1];
    std::string name;
    // Third and fifth decide the form: 4 and 7 major, 3 and 7 minor, 3 and 6 diminished, 4 and 8
    // augmented. Any other pair keeps the numeral with a question mark.
    if (third == 4 && fifth == 7)
        name = numeral;
    else if (third == 3 && fifth == 7)
        name = lowercased(numeral);
    else if (third == 3 && fifth == 6)
        name = lowercased(numeral) + "\u00B0";
    else if (third == 4 && fifth == 8)
        name = numeral + "+";
    else
        name = numeral + "?";
    // Compares the chord root with the same degree of the major scale on rootNote_. For root 9 and
    // degree 3 the major scale has 4 + 9 = 13, so 1; a chord on 0 differs by -1, which becomes 11
    // and gives a flat.
    const int difference = pitchClassOf(c0 - pitchClassOf(majorScaleSteps[degree - 1] + rootNote_));
    const std::string prefix = difference == 0    ? ""
                               : difference == 1  ? "\u266F"
                               : difference == 11 ? "\u266D"
                                                  : "?";
    return prefix + name;
}

// Decides in a fixed order: outside the scale, then the selected degree's chord, then the scale
// root and the tonic chord. A selected degree without a chord falls through to the last two.
HarmonicImportance AppState::harmonicImportance(const FretNote& cell) const
{
    if (!cell.isInScale)
        return HarmonicImportance::other;
    const auto scale = musicScale();
    if (!scale)
        return cell.isRoot ? HarmonicImportance::root : HarmonicImportance::scaleTone;
    if (selectedDiatonicDegree_) {
        if (const auto chord = chordOfDegree(scale, *selectedDiatonicDegree_)) {
            const int chordRoot = chord->root.pitchClass();
            const auto tones = chord->pitchClasses();
            if (cell.note == chordRoot)
                return HarmonicImportance::root;
            if (tones.count(cell.note) == 0)
                return HarmonicImportance::outsideChord;
            // With G (7) as chord root, a cell on D (2) gives 2 - 7 = -5, so 7, a fifth.
            return roleOfDistance(pitchClassOf(cell.note - chordRoot))
                .value_or(HarmonicImportance::scaleTone);
        }
    }
    if (cell.isRoot)
        return HarmonicImportance::root;
    // With no chord selected, the chord on degree 1 tells which scale tones stand out.
    const auto tonic = chordOfDegree(scale, 1);
    if (!tonic || tonic->pitchClasses().count(cell.note) == 0)
        return HarmonicImportance::scaleTone;
    return roleOfDistance(pitchClassOf(cell.note - tonic->root.pitchClass()))
        .value_or(HarmonicImportance::scaleTone);
}

std::optional<std::string> AppState::chordToneLabel(const FretNote& cell) const
{
    if (!selectedDiatonicDegree_)
        return std::nullopt;
    const auto chord = chordOfDegree(*selectedDiatonicDegree_);
    if (!chord || chord->pitchClasses().count(cell.note) == 0)
        return std::nullopt;
    const int chordRoot = chord->root.pitchClass();
    if (cell.note == chordRoot)
        return "R";
    // A chord tone without a role becomes scaleTone and so reaches the default, which gives no
    // label.
    switch (roleOfDistance(pitchClassOf(cell.note - chordRoot)).value_or(HarmonicImportance::scaleTone)) {
    case HarmonicImportance::third:
        return "3";
    case HarmonicImportance::fifth:
        return "5";
    case HarmonicImportance::seventh:
        return "7";
    default:
        return std::nullopt;
    }
}

std::array<std::optional<Chord>, 7> AppState::diatonicChords() const
{
    std::array<std::optional<Chord>, 7> chords;
    const auto scale = musicScale();
    for (int degree = 1; degree <= 7; ++degree)
        chords[static_cast<std::size_t>(degree - 1)] = chordOfDegree(scale, degree);
    return chords;
}

bool AppState::hasDiatonicChords() const
{
    const auto chords = diatonicChords();
    return std::any_of(chords.begin(), chords.end(), [](const auto& chord) { return chord.has_value(); });
}

std::optional<AppState::ChordPitchClasses> AppState::chordPitchClasses(int degree) const
{
    const auto chord = chordOfDegree(degree);
    if (!chord)
        return std::nullopt;
    return ChordPitchClasses{chord->pitchClasses(), chord->root.pitchClass()};
}

std::vector<ChordPosition> AppState::chordPositions(int degree) const
{
    const auto chord = chordPitchClasses(degree);
    if (!chord)
        return {};
    return findChordPositions(chord->pitchClasses, chord->root, openStringMIDINotes());
}

// Expects the new degree to be in place already and gets the old one as argument. Positions are
// compared by their centre on the neck, so the hand moves as little as possible.
void AppState::selectDiatonicDegree(std::optional<int> previousDegree)
{
    if (previousDegree == selectedDiatonicDegree_ || !selectedChordPosition_)
        return;
    // Coming from or going to no degree leaves nothing to compare, so the position is cleared.
    if (!previousDegree || !selectedDiatonicDegree_) {
        setSelectedChordPosition(std::nullopt);
        return;
    }
    // Recomputed from the current tuning and chord settings, so the stored id may no longer fit;
    // the range check below clears it then.
    const auto previous = chordPositions(*previousDegree);
    const int id = *selectedChordPosition_;
    if (id < 1 || id > static_cast<int>(previous.size())) {
        setSelectedChordPosition(std::nullopt);
        return;
    }
    const double oldCentre = positionCentre(previous[static_cast<std::size_t>(id - 1)]);
    const auto candidates = chordPositions(*selectedDiatonicDegree_);
    if (candidates.empty()) {
        setSelectedChordPosition(std::nullopt);
        return;
    }
    const ChordPosition* choice = &candidates.front();
    for (const auto& candidate : candidates) {
        // The strict comparison keeps the earlier candidate on a tie: with an old centre of 5,
        // centres 3 and 7 are both 2 away and the first listed wins.
        if (std::fabs(positionCentre(candidate) - oldCentre) < std::fabs(positionCentre(*choice) - oldCentre))
            choice = &candidate;
    }
    setSelectedChordPosition(choice->id);
}

// Turns the selected position into sounding MIDI notes in ascending order, and gives none instead
// of an empty list.
std::optional<std::vector<int>> AppState::selectedChordPositions() const
{
    if (!selectedChordPosition_ || !selectedDiatonicDegree_)
        return std::nullopt;
    const auto positions = chordPositions(*selectedDiatonicDegree_);
    const auto found = std::find_if(positions.begin(), positions.end(), [&](const ChordPosition& position) {
        return position.id == *selectedChordPosition_;
    });
    if (found == positions.end())
        return std::nullopt;
    const auto open = openStringMIDINotes();
    std::vector<int> notes;
    for (const auto& placement : found->placements) {
        // Open note plus fret is the pitch: an open 40 at fret 3 sounds 43. Placements on strings
        // the tuning lacks are skipped.
        if (placement.string >= 0 && placement.string < static_cast<int>(open.size()))
            notes.push_back(open[static_cast<std::size_t>(placement.string)] + placement.fret);
    }
    std::sort(notes.begin(), notes.end());
    if (notes.empty())
        return std::nullopt;
    return notes;
}

} // namespace qv
