/*
 * Copies a sound, limits the copy's numbers in place and returns it, so the caller's sound stays
 * as it was. The six drum pieces share one set of ranges, the other fields are limited one by one,
 * and the two optional fields stay absent when they are absent.
 */
#include "BackingSound/SoundRanges.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

void limitToKnob(double& value, double low, double high, double standard)
{
    // NaN is tested first because its comparisons are false and clamp would hand it back
    // unchanged. Infinities do reach the clamp: a pitch of +infinity ends at 6.
    value = std::isnan(value) ? standard : std::clamp(value, low, high);
}

void limitPieceToKnobs(BackingSound::Piece& piece)
{
    limitToKnob(piece.pitch, -6, 6, 0);
    limitToKnob(piece.damp, 0, 1, 0);
    limitToKnob(piece.bright, -1, 1, 0);
    limitToKnob(piece.level, BackingSound::muteLevel, 12, 0);
}

} // namespace

BackingSound soundInKnobRanges(const BackingSound& sound)
{
    const BackingSound standard{};
    BackingSound s = sound;
    for (BackingSound::Piece* piece : {&s.kick, &s.snare, &s.toms, &s.hiHat, &s.ride, &s.crash})
        limitPieceToKnobs(*piece);
    limitToKnob(s.keysBright, -1, 1, standard.keysBright);
    limitToKnob(s.guitarBright, -1, 1, standard.guitarBright);
    limitToKnob(s.guitarSpread, 0.5, 2, standard.guitarSpread);
    limitToKnob(s.roomAmount, 0, 2, standard.roomAmount);
    // NaN becomes absent here, not a number; 80 becomes 50.
    if (s.drumsRoom) {
        if (std::isnan(*s.drumsRoom))
            s.drumsRoom.reset();
        else
            s.drumsRoom = std::clamp(*s.drumsRoom, 0.0, 50.0);
    }
    limitToKnob(s.keysRoom, 0, 50, standard.keysRoom);
    limitToKnob(s.guitarRoom, 0, 50, standard.guitarRoom);
    limitToKnob(s.bassRoom, 0, 50, standard.bassRoom);
    limitToKnob(s.brassOrnaments, 0, 1, standard.brassOrnaments);
    limitToKnob(s.brassActivity, 0, 1, standard.brassActivity);
    if (s.percussionLevels) {
        // Bound by reference, so the copy's own levels change.
        for (auto& [name, level] : *s.percussionLevels)
            limitToKnob(level, -100, 12, 0);
    }
    return s;
}

} // namespace qv
