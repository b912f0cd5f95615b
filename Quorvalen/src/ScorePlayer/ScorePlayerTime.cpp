#include "ScorePlayer/ScorePlayerTime.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <chrono>

namespace qv {

double HostPlayerTime::now() const
{
    return std::chrono::duration<double>(HostClock::Clock::now().time_since_epoch()).count();
}

std::int64_t HostPlayerTime::frameHeardAt(double seconds) const
{
    const auto time = HostClock::Clock::time_point(
        std::chrono::duration_cast<HostClock::Clock::duration>(std::chrono::duration<double>(seconds)));
    return host_.clock().frameHeardAt(time);
}

double HostPlayerTime::sampleRate() const
{
    return host_.sampleRate();
}

} // namespace qv
