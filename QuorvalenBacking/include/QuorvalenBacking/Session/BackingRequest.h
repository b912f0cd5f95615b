#pragma once

#include "QuorvalenBacking/Analysis/SongKey.h"
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Bass/BassModeLine.h"
#include "QuorvalenBacking/Bass/CustomBassLine.h"
#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/KeysPlay.h"
#include "QuorvalenBacking/Guitar/GuitarPlay.h"
#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Percussion/BackingSound.h"
#include "QuorvalenBacking/Session/BassSnapshot.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace qv {

/// Everything a backing render depends on. A finished render is still wanted exactly when its
/// request equals the one the session would make now; a tempo that is not a number never
/// equals anything, so such a render is always redone.
struct BackingRequest {
    ChordChart chart{};
    BackingStyle style{};
    double tempo = 120;
    BackingArrangement::CountIn countIn = BackingArrangement::CountIn::hiHat;
    BackingResources::Keys keys = BackingResources::Keys::piano;
    BassMode bassMode = BassMode::style;
    std::int64_t bassVersion = 0;
    std::optional<CustomBassLine> customBass{};
    /// Per chord symbol, the pitch classes a part may use; absent when no scale rule applies
    /// (an empty map is a rule that allows nothing, not the absence of one).
    std::optional<BassScales> bassScales{};
    std::optional<BassScales> brassScales{};
    std::optional<BassScales> guitarScales{};
    GuitarPlay guitarPlay = GuitarPlay::open;
    KeysPlay keysPlay = KeysPlay::chords;
    bool guitarDrive = false;
    BackingSound sound{};
    std::optional<SongKey> key{};
    /// The rate of the audio host the render will play on: a render at another rate cannot
    /// be played.
    double sampleRate = 44100;
    /// The recorded bass notes the bass line plays; none: the bass stays silent. A session
    /// keeps one snapshot, so requests compare it by identity.
    std::shared_ptr<const BassSnapshot> bass{};

    bool operator==(const BackingRequest&) const = default;
};

} // namespace qv
