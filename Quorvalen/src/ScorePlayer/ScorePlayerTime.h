#pragma once

#include <cstdint>

namespace qv {

class AudioHost;

// The player's two clocks: seconds on a steady clock for the playhead, and the host frame
// heard at such a time for the schedule.
class ScorePlayerTime {
public:
    virtual ~ScorePlayerTime() = default;
    // [main thread] Seconds on a steady clock.
    virtual double now() const = 0;
    // [main thread] The host frame heard at `seconds` on that clock.
    virtual std::int64_t frameHeardAt(double seconds) const = 0;
    virtual double sampleRate() const = 0;
};

// The clocks of the running host: its stream's latency included.
class HostPlayerTime final : public ScorePlayerTime {
public:
    explicit HostPlayerTime(const AudioHost& host) : host_(host) {}
    double now() const override;
    std::int64_t frameHeardAt(double seconds) const override;
    double sampleRate() const override;

private:
    const AudioHost& host_;
};

} // namespace qv
