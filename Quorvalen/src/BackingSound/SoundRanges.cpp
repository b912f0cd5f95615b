#include "BackingSound/SoundRanges.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

void limit(double& value, double low, double high, double standard)
{
    value = std::isnan(value) ? standard : std::clamp(value, low, high);
}

void limitPiece(BackingSound::Piece& piece)
{
    limit(piece.pitch, -6, 6, 0);
    limit(piece.damp, 0, 1, 0);
    limit(piece.bright, -1, 1, 0);
    limit(piece.level, BackingSound::muteLevel, 12, 0);
}

} // namespace

BackingSound soundInKnobRanges(const BackingSound& sound)
{
    const BackingSound standard{};
    BackingSound s = sound;
    for (BackingSound::Piece* piece : {&s.kick, &s.snare, &s.toms, &s.hiHat, &s.ride, &s.crash})
        limitPiece(*piece);
    limit(s.keysBright, -1, 1, standard.keysBright);
    limit(s.guitarBright, -1, 1, standard.guitarBright);
    limit(s.guitarSpread, 0.5, 2, standard.guitarSpread);
    limit(s.roomAmount, 0, 2, standard.roomAmount);
    if (s.drumsRoom) {
        if (std::isnan(*s.drumsRoom))
            s.drumsRoom.reset();
        else
            s.drumsRoom = std::clamp(*s.drumsRoom, 0.0, 50.0);
    }
    limit(s.keysRoom, 0, 50, standard.keysRoom);
    limit(s.guitarRoom, 0, 50, standard.guitarRoom);
    limit(s.bassRoom, 0, 50, standard.bassRoom);
    limit(s.brassOrnaments, 0, 1, standard.brassOrnaments);
    limit(s.brassActivity, 0, 1, standard.brassActivity);
    if (s.percussionLevels) {
        for (auto& [name, level] : *s.percussionLevels)
            limit(level, -100, 12, 0);
    }
    return s;
}

} // namespace qv
