#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <optional>

namespace qv {

// What a score window's transport asks of the player.
class ScorePlayerControl {
public:
    virtual ~ScorePlayerControl() = default;
    virtual bool isPlaying() const = 0;
    virtual double position() const = 0;
    virtual void play(const Score& score, double from, std::optional<double> end = std::nullopt,
                      std::optional<double> loopStart = std::nullopt) = 0;
    virtual void stop() = 0;
    // The score being played, by id; none when the player does not tell.
    virtual std::optional<Uuid> playingScore() const { return std::nullopt; }
    // Sounds one note now; a player without sound ignores it.
    virtual void previewNote(const TranscribedNote&) {}
};

} // namespace qv
