/*
 * Turns a chord into MIDI notes in two steps: chordTones reduces it to pitch classes, then
 * bassVoicing picks the lowest fitting bass note and stacks the remaining tones above it.
 */
#include "Audio/ChordVoicing.h"

#include "MusicTheory/Chord.h"

namespace qv {

namespace {

constexpr int bassMidiMin = 28;
constexpr int bassMidiMax = 55;
constexpr int maxVoices = 5;

int pitchClass(int midi)
{
    // The % operator keeps the sign, so -1 % 12 is -1; adding 12 and reducing again gives 11.
    return ((midi % 12) + 12) % 12;
}

} // namespace

BassChordTones chordTones(const Chord& chord)
{
    BassChordTones tones;
    tones.root = chord.root.pitchClass();
    if (chord.bass)
        tones.bass = chord.bass->pitchClass();
    for (const auto& note : chord.notes())
        tones.tones.push_back(note.pitchClass());
    return tones;
}

std::vector<int> bassVoicing(const BassChordTones& chord)
{
    const int bassClass = pitchClass(chord.bass.value_or(chord.root));
    int bass = bassMidiMin;
    // Ends within twelve notes, because 28 to 39 hold each pitch class once.
    while (pitchClass(bass) != bassClass)
        ++bass;
    std::vector<int> voicing{bass};
    auto upper = chord.tones;
    const bool bassIsRoot = !chord.bass || pitchClass(*chord.bass) == pitchClass(chord.root);
    // Relies on the tones coming root first: the first one is dropped, whatever its value.
    if (bassIsRoot && !upper.empty())
        upper.erase(upper.begin());
    for (int tone : upper) {
        if (static_cast<int>(voicing.size()) >= maxVoices)
            break;
        // For root 0 and tones 0, 4, 7 the bass is 36, then 4 lands on 40 and 7 on 43. A tone with
        // no place up to 55 is skipped, and the next one is still tried from the same note.
        for (int midi = voicing.back() + 1; midi <= bassMidiMax; ++midi) {
            if (pitchClass(midi) == pitchClass(tone)) {
                voicing.push_back(midi);
                break;
            }
        }
    }
    return voicing;
}

} // namespace qv
