#include "Backing/PlayerWait.h"

namespace qv {

namespace {

// How often a wait looks at the player's clock: well within a beat at any tempo.
constexpr int pollMs = 5;

} // namespace

PlayerWait::PlayerWait(std::function<std::optional<std::int64_t>()> now) : now_(std::move(now))
{
    timer_.setInterval(pollMs);
    QObject::connect(&timer_, &QTimer::timeout, [this] { check(); });
}

void PlayerWait::start(std::int64_t sample, std::function<void()> action)
{
    sample_ = sample;
    action_ = std::move(action);
    timer_.start();
    check();
}

void PlayerWait::cancel()
{
    timer_.stop();
    action_ = {};
}

void PlayerWait::check()
{
    if (!action_)
        return;
    const auto now = now_();
    if (now && *now < sample_)
        return;
    timer_.stop();
    // The action may start another wait.
    auto action = std::move(action_);
    action_ = {};
    action();
}

} // namespace qv
