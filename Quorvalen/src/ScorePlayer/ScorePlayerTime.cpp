#include "ScorePlayer/ScorePlayerTime.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace qv {

double HostPlayerTime::now() const
{
    return std::chrono::duration<double>(HostClock::Clock::now().time_since_epoch()).count();
}

std::int64_t HostPlayerTime::frameHeardAt(double seconds) const
{
    const auto time = HostClock::Clock::time_point(
        std::chrono::duration_cast<HostClock::Clock::duration>(std::chrono::duration<double>(seconds)));
    const std::int64_t stamped = host_.clock().frameHeardAt(time);
    // A stream that has just started has not stamped the clock yet, and one that was
    // stopped left an old stamp: then the frame counter is the better guess.
    const std::int64_t counted = host_.currentFrame() + std::llround((seconds - now()) * host_.sampleRate());
    return std::llabs(stamped - counted) > static_cast<std::int64_t>(host_.sampleRate()) ? counted : stamped;
}

double HostPlayerTime::sampleRate() const
{
    return host_.sampleRate();
}

} // namespace qv
