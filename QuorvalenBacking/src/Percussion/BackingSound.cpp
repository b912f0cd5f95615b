/*
 * Turns the user-set levels, damping, brightness and room of a BackingSound into a finished
 * DrumTone. The applying() overload for a whole tone runs the one for a single shell on each drum,
 * then works out the room send.
 */
#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

namespace {

double limitedSend(double amount)
{
    // A NaN fails the comparison and becomes 0, like a negative amount.
    return amount >= 0 ? std::min(amount, BackingSound::maxRoomSend) : 0.0;
}

} // namespace

const BackingSound BackingSound::standard{};

double BackingSound::roomSend(double send) const
{
    return room == RoomKind::dry ? 0.0 : limitedSend(send * roomAmount);
}

bool BackingSound::hasPieceLevels() const
{
    for (const Piece* piece : {&kick, &snare, &toms, &hiHat, &ride, &crash}) {
        // Written as a negation so that a NaN level also counts as set.
        if (!(piece->level == 0))
            return true;
    }
    return false;
}

BackingSound BackingSound::withoutPieceLevels() const
{
    BackingSound copy = *this;
    for (Piece* piece : {&copy.kick, &copy.snare, &copy.toms, &copy.hiHat, &copy.ride, &copy.crash})
        piece->level = 0;
    return copy;
}

double BackingSound::brassFormationTrim() const
{
    if (brassFormation == "trumpet")
        return -1.0;
    if (brassFormation == "duo")
        return -0.5;
    if (brassFormation == "horns")
        return -0.3;
    return 0.0;
}

DrumTone::Shell applying(const DrumTone::Shell& shell, const BackingSound::Piece& piece)
{
    if (piece.isNeutral())
        return shell;
    DrumTone::Shell out = shell;
    if (piece.damp > 0) {
        // Damp 0.5 gives 0.56 * 0.25 + 0.04 = 0.18; from 1 upwards the target stays at 0.04.
        const double target = piece.damp < 1 ? 0.56 * (1 - piece.damp) * (1 - piece.damp) + 0.04 : 0.04;
        // The minimum keeps damping from lengthening a decay that is already shorter. A missing
        // decay counts as infinite, so the target wins.
        out.decay = std::min(target, shell.decay.value_or(std::numeric_limits<double>::infinity()));
    }
    out.tone = std::clamp(shell.tone + piece.bright, -1.0, 1.0);
    out.pitch = shell.pitch + piece.pitch;
    out.gain = piece.level <= BackingSound::muteLevel ? -std::numeric_limits<double>::infinity()
                                                      : shell.gain + piece.level;
    return out;
}

DrumTone applying(const DrumTone& tone, const BackingSound& sound)
{
    DrumTone out = tone;
    out.kick = applying(tone.kick, sound.kick);
    out.snare = applying(tone.snare, sound.snare);
    out.toms = applying(tone.toms, sound.toms);
    out.hiHat = applying(tone.hiHat, sound.hiHat);
    out.ride = applying(tone.ride, sound.ride);
    out.crash = applying(tone.crash, sound.crash);
    // drumsRoom replaces the room of the tone, then goes through the same scaling and limit.
    out.room = static_cast<float>(sound.roomSend(sound.drumsRoom.value_or(static_cast<double>(tone.room))));
    out.roomKind = sound.room;
    return out;
}

} // namespace qv
