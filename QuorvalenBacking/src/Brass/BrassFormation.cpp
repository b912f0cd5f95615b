/*
 * Reduces a full brass voicing to the players of a smaller formation and adapts its level. voice
 * picks the method: a section keeps the voicing, a trumpet plays the top, a duo adds a trombone
 * below it, and horns go through hornsVoicing. The first voice of a voicing is taken as its top.
 */
#include "QuorvalenBacking/Brass/BrassFormation.h"

#include "QuorvalenBacking/Brass/BrassChordSets.h"

#include "Chart/RawValues.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

using Instrument = BrassNote::Instrument;

/// An inner note brought into the horn's 50…69 by whole octaves.
int intoHornRange(int midi)
{
    // From 70 up, the note wraps into 58 to 69: 70 becomes 58, 81 becomes 69. Below 50 it rises by
    // the fewest octaves needed: 49 becomes 61, and 37 needs two and also becomes 61.
    if (midi >= 70) {
        return (midi - 70) % 12 + 58;
    }
    if (midi < 50) {
        return midi + 12 * ((50 - midi + 11) / 12);
    }
    return midi;
}

} // namespace

std::string_view rawValue(BrassFormation formation)
{
    switch (formation) {
    case BrassFormation::section:
        return "section";
    case BrassFormation::trumpet:
        return "trumpet";
    case BrassFormation::duo:
        return "duo";
    case BrassFormation::horns:
        return "horns";
    }
    return "";
}

std::optional<BrassFormation> brassFormationFromRaw(std::string_view raw)
{
    return fromRawValue(allBrassFormations, raw);
}

// A lone trumpet has its level drawn toward 0.82, with under half the swing: 1.0 becomes 0.901,
// and 0.4 would give 0.631 but stops at 0.66.
double BrassFormations::level(BrassFormation formation, double level)
{
    if (formation != BrassFormation::trumpet) {
        return level;
    }
    return std::clamp(0.82 + (level - 0.82) * 0.45, 0.66, 1.0);
}

// Tries the lower note first, so the lower of two equally close tones wins. If nothing lies within
// four semitones, the note comes back unchanged.
int BrassFormations::nearestChordTone(int midi, const std::set<int>& pitchClasses)
{
    for (int distance = 0; distance <= 4; ++distance) {
        if (pitchClasses.contains(brassPitchClass(midi - distance))) {
            return midi - distance;
        }
        if (pitchClasses.contains(brassPitchClass(midi + distance))) {
            return midi + distance;
        }
    }
    return midi;
}

// Looks first for the highest guide tone 3 to 12 semitones below the top, always under 65 and no
// lower than 41. If there is none, the spacing rule is dropped and any such tone below the top
// will do. For a top of 80 the first search runs from 77 to 68 and finds nothing, so the second
// starts at 64.
std::optional<int> BrassFormations::guideToneBelow(int top, const std::set<int>& pitchClasses)
{
    for (int i = top - 3; i >= std::max(top - 12, 41); --i) {
        if (pitchClasses.contains(brassPitchClass(i)) && i < 65) {
            return i;
        }
    }
    for (int j = 64; j >= 41; --j) {
        if (j < top && pitchClasses.contains(brassPitchClass(j))) {
            return j;
        }
    }
    return std::nullopt;
}

BrassVoicing BrassFormations::hornsVoicing(const BrassVoicing& voicing)
{
    if (voicing.empty()) {
        return voicing;
    }
    const int top = voicing.front().midi;
    std::optional<int> horn;
    if (voicing.size() > 1) {
        const auto inner = std::find_if(voicing.begin() + 1, voicing.end(), [top](const BrassVoice& voice) {
            // An inner voice already in the horn's range keeps its pitch. Otherwise the second
            // voice is moved by octaves, and the horn is left out if it does not end up below the
            // top.
            return voice.midi >= 50 && voice.midi <= 69 && voice.midi < top;
        });
        horn = inner != voicing.end() ? inner->midi : intoHornRange(voicing[1].midi);
    }
    const auto trombone = std::find_if(voicing.rbegin(), voicing.rend(), [](const BrassVoice& voice) {
        return voice.instrument == Instrument::trombone;
    });
    BrassVoicing result{{top, Instrument::trumpet}};
    if (horn && *horn < top) {
        result.push_back({*horn, Instrument::horn});
    }
    // A trombone on the pitch chosen for the horn is left out, so the two do not double.
    if (trombone != voicing.rend() && !(voicing.size() > 1 && horn == trombone->midi)) {
        result.push_back({trombone->midi, Instrument::trombone});
    }
    return result;
}

BrassVoicing BrassFormations::voice(BrassFormation formation, const BrassVoicing& voicing,
                                    BrassMaterial material, const ChordTones& chord)
{
    if (voicing.empty() || formation == BrassFormation::section) {
        return voicing;
    }
    const int top = voicing.front().midi;
    switch (formation) {
    case BrassFormation::trumpet: {
        if (material != BrassMaterial::chord) {
            return {{top, Instrument::trumpet}};
        }
        const std::set<int> tones = BrassSection::chordPitchClasses(chord);
        // On a chord the single trumpet has to sound a chord tone, so a top outside the chord
        // moves to a near one.
        const int note = tones.contains(brassPitchClass(top)) ? top : nearestChordTone(top, tones);
        return {{note, Instrument::trumpet}};
    }
    case BrassFormation::duo: {
        if (material == BrassMaterial::line) {
            const auto trombone = std::ranges::find_if(
                voicing, [](const BrassVoice& voice) { return voice.instrument == Instrument::trombone; });
            // A line keeps the trombone's own pitch, or runs an octave below the trumpet if the
            // voicing has no trombone.
            const int low = trombone != voicing.end() ? trombone->midi : top - 12;
            return {{top, Instrument::trumpet}, {low, Instrument::trombone}};
        }
        const std::optional<int> low = guideToneBelow(top, BrassSection::guideTones(chord));
        if (!low) {
            return {{top, Instrument::trumpet}};
        }
        return BrassSection::avoidClashes({{top, Instrument::trumpet}, {*low, Instrument::trombone}}, chord);
    }
    case BrassFormation::horns:
        return hornsVoicing(voicing);
    case BrassFormation::section:
        break;
    }
    return voicing;
}

} // namespace qv
