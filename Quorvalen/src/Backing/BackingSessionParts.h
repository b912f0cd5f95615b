#pragma once

#include "Backing/BackingSession.h"
#include "BackingPlayer/BackingPlayer.h"

#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace qv {

// The render service, the installed render and the running job.
struct BackingSession::Rendering {
    std::unique_ptr<BackingRenderService> service{};
    std::optional<BackingRender> render{};
    std::optional<BackingRenderService::Ticket> job{};
};

// The points among which a head render is swapped in: loop frames with the played bar of
// each, at every beat or at bar starts only, and the bar starts themselves.
struct BackingSession::HeadPoints {
    std::vector<std::int64_t> frames{};
    std::vector<std::int64_t> bars{};
    std::vector<std::int64_t> barFrames{};
    bool beats = false;
};

// A render the player swaps into the running loop; it becomes the installed one when the
// swap sounds.
struct BackingSession::Transition {
    BackingRender render;
    BackingPlayer::Swap swap;
};

// The loop frames of bar starts given in seconds, halves away from zero.
inline std::vector<std::int64_t> barFramesOf(const std::vector<double>& starts, double sampleRate)
{
    std::vector<std::int64_t> frames;
    frames.reserve(starts.size());
    for (const double start : starts)
        frames.push_back(static_cast<std::int64_t>(std::round(start * sampleRate)));
    return frames;
}

// What the session keeps of a render's audio once the player holds the stems.
inline PreparedBacking lightPrepared(double sampleRate, std::vector<double> gains)
{
    PreparedBacking prepared;
    prepared.sampleRate = sampleRate;
    prepared.gains = std::move(gains);
    return prepared;
}

} // namespace qv
