#pragma once

#include "Audio/Scheduler.h"

#include <functional>
#include <map>
#include <utility>

namespace qv::test {

// A scheduler driven by hand: steps run when the test advances time past them, in
// order of their due time, then of scheduling.
class FakeScheduler final : public Scheduler {
public:
    void after(double seconds, std::function<void()> step) override
    {
        steps_.emplace(std::make_pair(now_ + seconds, next_++), std::move(step));
    }

    // Runs every step due up to `now + seconds`, including steps scheduled meanwhile.
    // `beforeStep(time)` runs before each step, to render audio up to its time.
    void advance(double seconds, const std::function<void(double)>& beforeStep = {})
    {
        const double end = now_ + seconds;
        while (!steps_.empty() && steps_.begin()->first.first <= end + 1e-12) {
            auto node = steps_.extract(steps_.begin());
            if (beforeStep)
                beforeStep(node.key().first);
            now_ = std::max(now_, node.key().first);
            node.mapped()();
        }
        if (beforeStep)
            beforeStep(end);
        now_ = end;
    }

    double now() const { return now_; }
    std::size_t pendingSteps() const { return steps_.size(); }

private:
    std::map<std::pair<double, long>, std::function<void()>> steps_;
    double now_ = 0;
    long next_ = 0;
};

} // namespace qv::test
