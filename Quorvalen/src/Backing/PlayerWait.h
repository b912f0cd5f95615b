#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

namespace qv {

// Runs an action once the backing player has reached a player time, or at once when it no
// longer plays. It looks at the player's own clock, so that a wait follows the audio rather
// than the wall clock; a new wait replaces the one pending. [main thread]
class PlayerWait {
public:
    // `now` gives the player time, none while the player is stopped.
    explicit PlayerWait(std::function<std::optional<std::int64_t>()> now);

    void start(std::int64_t sample, std::function<void()> action);
    void cancel();
    bool isWaiting() const { return static_cast<bool>(action_); }
    // Runs the pending action now when its time has come; the timer calls it too.
    void check();

private:
    std::function<std::optional<std::int64_t>()> now_;
    std::function<void()> action_{};
    std::int64_t sample_ = 0;
    QTimer timer_{};
};

} // namespace qv
