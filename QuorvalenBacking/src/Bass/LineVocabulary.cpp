/*
 * Supplies a set of line-building weights and flags for each bass pattern, and turns its choice of
 * passing tones into concrete notes for a chord. forPattern picks the row, passingIntervals
 * expands its passing kind into intervals above the root, and passingPitchClasses converts those
 * to pitch classes, using the chord's own scale when no interval list is given.
 */
#include "QuorvalenBacking/Bass/LineVocabulary.h"

namespace qv {
namespace {

std::vector<int> chordToneIntervals(const ChordTones& tones)
{
    // The root is always present, so the list is never empty even when the chord lacks its other
    // tones.
    std::vector<int> intervals{0};
    for (const auto& tone : {tones.third, tones.fifth, tones.seventh}) {
        if (tone) {
            intervals.push_back(*tone);
        }
    }
    return intervals;
}

std::vector<int> pentatonic(const ChordTones& tones)
{
    // A minor seventh is enough to choose the minor set, so a dominant chord with third 4 and
    // seventh 10 gets 3, 5, 7, 10. The root is left out because chordToneIntervals already adds
    // it.
    if (tones.third == 3 || tones.seventh == 10) {
        return {3, 5, 7, 10};
    }
    return {2, 4, 7, 9};
}

} // namespace

LineVocabulary LineVocabulary::forPattern(BassPattern pattern)
{
    using P = Passing;
    // The values are positional and must follow the member order. Bossa, waltz and tumbao share
    // the row after the switch, which differs from samba's just in the third value.
    switch (pattern) {
    case BassPattern::roots8:
        return {2.5, 0.25, 1.4, 0.6, P::chordTones, 0.3, 3.0, true, true, true};
    case BassPattern::boogie:
    case BassPattern::compound:
        return {2.0, 1.2, 1.5, 1.2, P::chordTonesNinthBlueThird, 1.0, 0.3, false, true, true};
    case BassPattern::funk:
        return {2.5, 0.6, 1.3, 1.4, P::chordTonesPentatonic, 0.8, 0.6, true, true, true};
    case BassPattern::walking:
        return {1.0, 1.0, 1.0, 1.0, P::chordScale, 1.0, 0.0, false, true, false};
    case BassPattern::reggae:
        return {2.5, 1.2, 1.6, 0.5, P::chordTones, 0.4, 1.0, true, false, true};
    case BassPattern::samba:
        return {2.5, 0.4, 2.6, 0.3, P::chordTones, 0.2, 0.8, false, false, true};
    case BassPattern::bossa:
    case BassPattern::waltz:
    case BassPattern::tumbao:
        break;
    }
    return {2.5, 0.4, 2.4, 0.3, P::chordTones, 0.2, 0.8, false, false, true};
}

std::optional<std::vector<int>> LineVocabulary::passingIntervals(const ChordTones& tones) const
{
    std::vector<int> intervals = chordToneIntervals(tones);
    switch (passing) {
    case Passing::chordTones:
        return intervals;
    case Passing::chordTonesNinthBlueThird:
        intervals.push_back(9);
        // With a minor third, 3 is already among the chord tones.
        if (tones.third == 4) {
            intervals.push_back(3);
        }
        return intervals;
    case Passing::chordTonesPentatonic: {
        const std::vector<int> scale = pentatonic(tones);
        // Duplicates are kept: for 0, 4, 7, 10 the scale adds 3, 5, 7, 10, so 7 and 10 appear
        // twice.
        intervals.insert(intervals.end(), scale.begin(), scale.end());
        return intervals;
    }
    case Passing::chordScale:
        break;
    }
    // Empty means the chord's full scale, as distinct from an empty list.
    return std::nullopt;
}

std::vector<int> LineVocabulary::passingPitchClasses(const ChordTones& tones) const
{
    std::vector<int> pitchClasses;
    for (const int interval : passingIntervals(tones).value_or(tones.scaleIntervals())) {
        pitchClasses.push_back(tones.pitchClass(interval));
    }
    return pitchClasses;
}

} // namespace qv
