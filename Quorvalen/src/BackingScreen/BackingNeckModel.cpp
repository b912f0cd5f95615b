/*
 * Works out what the backing neck shows, without painting anything: where strings and notes stand,
 * how the neck fits its room, which positions get a marker, and each marker's label and role.
 * NeckSizing turns the measured room into a layout width and a scale; BackingNeckContent passes
 * that width to BackingNeckGeometry for the fret width. Markers follow from the scale, optionally
 * narrowed by the chord, and their roles come from the chord first and the scale otherwise.
 * Pitches are compared as pitch classes from 0 to 11.
 */
#include "BackingScreen/BackingNeckModel.h"

#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenModels/Theory/Scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

// The remainder of a negative int is negative in C++, so 12 is added before the second one: -3
// gives 9, and 15 gives 3.
int pitchClassOf(int value)
{
    return ((value % 12) + 12) % 12;
}

} // namespace

BackingNeckGeometry BackingNeckGeometry::make(int stringCount, bool leftHanded, double availableWidth)
{
    // What remains between the two margins of 50 is shared by 20 frets: 780 gives 34 and 1500
    // gives 70, the two limits. NaN is tested by name because std::min would let it through.
    const double quotient = (availableWidth - 2 * startX) / frets;
    const double fretWidth = std::isnan(quotient) || quotient <= 34 ? 34 : std::min(quotient, 70.0);
    return {stringCount, leftHanded, fretWidth};
}

double BackingNeckGeometry::noteX(int fret) const
{
    // A fretted note stands midway between two fret lines: at a fret width of 34, fret 1 is at 50
    // + 17 = 67. The open string sits at 48, just before the nut.
    return fret == 0 ? startX - 2 : startX + (fret - 0.5) * fretWidth;
}

double BackingNeckGeometry::stringY(int string) const
{
    const int row = leftHanded ? stringCount - 1 - string : string;
    return startY + row * stringSpacing;
}

NeckSizing NeckSizing::make(double room)
{
    // A room of 1800 would scale by 1.2 and is held at 1.15; one of 390 would scale by 0.5 and is
    // held at 0.6, so below 468 the neck is wider than its room. A room of zero or less keeps
    // scale 1 until a real width arrives.
    if (room > 1500)
        return {std::min(room / 1500, 1.15), 1500, 1500};
    if (room >= 780)
        return {1, room, room};
    if (room > 0)
        return {std::max(room / 780, 0.6), 780, 780};
    return {1, 780, room};
}

std::optional<double> NeckSizing::headerWidth(double room) const
{
    return room > 0 ? std::optional(std::max(1.0, (baseWidth - 45) * scale)) : std::nullopt;
}

double NeckSizing::tabWidth() const
{
    // The 100 is both side margins of the neck, so at scale 1 a base of 780 leaves 680, exactly 20
    // frets of 34. tabLeading is the left margin alone.
    return std::max((baseWidth - 100) * scale, 100.0);
}

double NeckSizing::tabLeading() const
{
    return 50 * scale;
}

const std::set<int>& neckMarkerFrets()
{
    static const std::set<int> frets{3, 5, 7, 9, 12, 15, 17, 19};
    return frets;
}

double neckStringThickness(int string)
{
    // An index outside the table, such as a sixth string, takes the thickest width.
    static constexpr std::array<double, 5> widths{1.5, 2.0, 2.5, 3.0, 3.4};
    return string >= 0 && string < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(string)]
                                                                   : 3.4;
}

BackingNeckGeometry BackingNeckContent::geometry() const
{
    return BackingNeckGeometry::make(static_cast<int>(tuning.strings.size()), leftHanded, availableWidth);
}

std::vector<NeckSpot> BackingNeckContent::spots() const
{
    std::vector<NeckSpot> result;
    if (!scale)
        return result;
    // The filter needs both the switch and a chord; with the switch on and no chord, the whole
    // scale is shown.
    const std::optional<std::set<int>> filter =
        onlyChordTones && chord ? std::optional(chord->pitchClasses()) : std::nullopt;
    for (std::size_t string = 0; string < tuning.strings.size(); ++string)
        for (int fret = 0; fret <= BackingNeckGeometry::frets; ++fret) {
            const int pc = pitchClassOf(tuning.strings[string] + fret);
            // The chord only narrows the scale: a chord tone outside the scale gets no marker.
            if (Scale::containsForID(pc, scale->scaleID, scale->tonic) && (!filter || filter->contains(pc)))
                result.push_back({static_cast<int>(string), fret, pc});
        }
    return result;
}

std::string BackingNeckContent::label(int pitchClass) const
{
    if (!scale)
        return {};
    switch (display.labels) {
    case DisplayMode::notes: {
        if (const Scale* library = Scale::withID(scale->scaleID)) {
            // The scale's own spelling is preferred, so that sharps and flats suit its tonic. An
            // unknown scale or a pitch class absent from the map falls back to the plain name.
            const auto spelling = library->preferredSpellingMap(pitchClassOf(scale->tonic));
            if (const auto found = spelling.find(pitchClass); found != spelling.end())
                return NoteNaming::noteName(found->second);
        }
        return NoteNaming::pitchClassName(pitchClass, false);
    }
    case DisplayMode::intervals:
        return Scale::degreeLabel(pitchClass, scale->scaleID, scale->tonic).value_or("");
    case DisplayMode::diatonicDegrees:
        return diatonicDegreeLabel(pitchClass, *scale);
    }
    return {};
}

HarmonicImportance BackingNeckContent::role(int pitchClass) const
{
    if (chord) {
        const auto tones = chord->pitchClasses();
        if (!tones.contains(pitchClass))
            return HarmonicImportance::scaleTone;
        const int root = chord->root.pitchClass();
        // Tones are sorted by semitones above the chord's root, so altered thirds, fifths and
        // sevenths keep their role: with root 2, pitch class 0 is 10 above and counts as the
        // seventh.
        switch (pitchClassOf(pitchClass - root)) {
        case 0:
            return HarmonicImportance::root;
        case 3:
        case 4:
            return HarmonicImportance::third;
        case 6:
        case 7:
        case 8:
            return HarmonicImportance::fifth;
        case 10:
        case 11:
            return HarmonicImportance::seventh;
        // Nine semitones is a seventh only in a diminished seventh chord, recognised by its tones
        // at 3 and 6; in a sixth chord it is a mere scale tone.
        case 9:
            return tones.contains(pitchClassOf(root + 3)) && tones.contains(pitchClassOf(root + 6))
                       ? HarmonicImportance::seventh
                       : HarmonicImportance::scaleTone;
        default:
            return HarmonicImportance::scaleTone;
        }
    }
    if (!scale)
        return HarmonicImportance::scaleTone;
    if (pitchClassOf(pitchClass) == scale->tonic)
        return HarmonicImportance::root;
    const auto tones = Scale::pitchClassesForID(scale->scaleID, scale->tonic);
    if (tones.size() != 7)
        return HarmonicImportance::scaleTone;
    // The index stands for the degree, so this relies on the tones coming in degree order: in 0,
    // 2, 4, 5, 7, 9, 11 the 4 has index 2, the third. The tonic has already returned above.
    static constexpr std::array<HarmonicImportance, 7> byIndex{
        HarmonicImportance::scaleTone, HarmonicImportance::scaleTone, HarmonicImportance::third,
        HarmonicImportance::scaleTone, HarmonicImportance::fifth,     HarmonicImportance::scaleTone,
        HarmonicImportance::seventh};
    const auto found = std::find(tones.begin(), tones.end(), pitchClassOf(pitchClass));
    return found == tones.end() ? HarmonicImportance::scaleTone
                                : byIndex[static_cast<std::size_t>(found - tones.begin())];
}

HarmonicImportance BackingNeckContent::shownRole(int pitchClass) const
{
    // With colours off the chord no longer counts: the root marked is the scale's tonic, not the
    // chord's root.
    if (!display.colors)
        return isRoot(pitchClass) ? HarmonicImportance::root : HarmonicImportance::scaleTone;
    const auto importance = role(pitchClass);
    return importance == HarmonicImportance::seventh && !display.sevenths ? HarmonicImportance::scaleTone
                                                                          : importance;
}

bool BackingNeckContent::isRoot(int pitchClass) const
{
    return scale && pitchClassOf(pitchClass) == scale->tonic;
}

std::string diatonicDegreeLabel(int pitchClass, const ScaleChoice& scale)
{
    const auto tones = Scale::pitchClassesForID(scale.scaleID, scale.tonic);
    const auto found = std::find(tones.begin(), tones.end(), pitchClass);
    if (tones.size() != 7 || found == tones.end())
        return Scale::degreeLabel(pitchClass, scale.scaleID, scale.tonic).value_or("");
    const auto degree = static_cast<std::size_t>(found - tones.begin());
    static constexpr std::array<int, 7> majorSteps{0, 2, 4, 5, 7, 9, 11};
    static constexpr std::array<std::string_view, 7> numerals{"I", "II", "III", "IV", "V", "VI", "VII"};
    // Compares the tone with the major scale's tone of the same degree: 3 as the third degree of
    // tonic 0 gives 3 - 4 = -1, a flat. The wrap keeps the result within -6 to 6, so -11 becomes
    // 1.
    int shift = pitchClassOf(pitchClass - scale.tonic) - majorSteps[degree];
    if (shift >= 7)
        shift -= 12;
    else if (shift < -6)
        shift += 12;
    const std::string prefix = shift < 0 ? "♭" : shift > 0 ? "♯" : "";
    // Stacks two thirds within the scale to find the triad on this degree. For 11 in the major
    // scale on 0 the tones are 2 and 5, which lie 3 and 6 above it: "vii°". Pairs not matched
    // below, 4 and 7 among them, keep the plain capital numeral.
    const int third = pitchClassOf(tones[(degree + 2) % 7] - pitchClass);
    const int fifth = pitchClassOf(tones[(degree + 4) % 7] - pitchClass);
    std::string numeral(numerals[degree]);
    std::string lower = numeral;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (third == 4 && fifth == 8)
        return prefix + numeral + "+";
    if (third == 3 && fifth == 6)
        return prefix + lower + "°";
    if (third == 3 && fifth == 7)
        return prefix + lower;
    return prefix + numeral;
}

} // namespace qv
