#pragma once

#include "ScorePlayer/ScorePlayerControl.h"

#include "QuorvalenModels/Score/PlaybackRegion.h"
#include "QuorvalenModels/Score/Score.h"

#include <optional>

namespace qv {

// The transport of one score window: where the stopped playhead stands and whether it
// shows, whether the region loops, and the region played or looped. Its operations are
// the window's play/pause button and loop switch. [main thread]
struct ScorePlayback {
    double playhead = 0;
    bool showsPlayhead = false;
    bool looping = false;
    std::optional<PlaybackRegion> region;

    // Whether some note is left to play from time x: within the region when there is one.
    bool hasNotesFrom(const Score& score, double x) const;
    // Starts playback from the playhead, or from the region's start (0 without one) when
    // nothing is left to play from it.
    void play(const Score& score, ScorePlayerControl& player);
    // Pause keeps the playhead where the player was; at the end it starts over.
    void togglePlayback(const Score& score, ScorePlayerControl& player);
    // Flips the loop; a playing score goes on from where it was with the new setting.
    void toggleLooping(const Score& score, ScorePlayerControl& player);
};

} // namespace qv
