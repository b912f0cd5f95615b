#pragma once

#include "Backing/BackingScaleRule.h"

#include "QuorvalenBacking/Core/KeysPlay.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"

namespace qv {

class DefaultsStore;

// The backing choices the user keeps from one start to the next; the song's own settings
// (style, tempo, sound, mix) are not among them. [main thread]
struct BackingSessionSettings {
    // Master backing volume in dB; minus infinity is silence.
    double volumeDB = 0;
    KeysPlay keysPlay = KeysPlay::chords;
    bool guitarDrive = false;
    GuitarPlay guitarPlay = GuitarPlay::open;
    bool showBassNotes = false;
    BackingScaleRule scaleRule{};

    // Unknown or missing values read as the defaults above; a stored volume at or below
    // -100 dB reads as silence.
    static BackingSessionSettings read(const DefaultsStore& defaults);
};

// Writers of the stored values. Silence is stored as -100 so that it survives a restart.
void storeBackingVolume(DefaultsStore& defaults, double db);
void storeKeysPlay(DefaultsStore& defaults, KeysPlay play);
void storeGuitarDrive(DefaultsStore& defaults, bool drive);
void storeGuitarPlay(DefaultsStore& defaults, GuitarPlay play);
void storeShowBassNotes(DefaultsStore& defaults, bool shows);
void storeScaleRule(DefaultsStore& defaults, const BackingScaleRule& rule);

} // namespace qv
