#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Render/BackingRender.h"

#include <cmath>
#include <optional>

namespace qv {

namespace {

// A render that throws (out of memory on an absurd request, a fault in a reader) must end
// in an error the session shows, never take the whole app down with the service thread.
template <typename Outcome, typename Step> Outcome failedOnThrow(Step&& step, Outcome failed)
{
    try {
        return step();
    } catch (...) {
        return failed;
    }
}

// A request from any caller is checked before it reaches the arranger: a tempo of 1e308 would
// render a loop of no length, and 0 or NaN divide by nothing.
bool playableTempo(double tempo)
{
    return std::isfinite(tempo) && tempo >= ChordChart::minimumTempo && tempo <= ChordChart::maximumTempo;
}

const RenderError unplayableTempo{RenderError::Kind::empty, {}};

// The rate sizes every buffer of a render: an absurd one (1e12) must be refused before any
// buffer is asked for, not found out by running out of memory.
bool playableRate(double rate)
{
    return std::isfinite(rate) && rate >= BackingRenderer::minimumSampleRate
           && rate <= BackingRenderer::maximumSampleRate;
}

const RenderError unplayableRate{RenderError::Kind::sampleRate, {}};

// Why a request is refused before it is arranged, if it is.
std::optional<RenderError> refusal(const BackingRequest& request)
{
    if (!playableTempo(request.tempo))
        return unplayableTempo;
    if (!playableRate(request.sampleRate))
        return unplayableRate;
    return std::nullopt;
}

} // namespace

BackingRenderService::BackingRenderService(std::unique_ptr<Work> work)
    : work_(std::move(work)), thread_([this] { run(); })
{
}

BackingRenderService::~BackingRenderService()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& job : jobs_)
            job.ticket.cancel();
    }
    wake_.notify_all();
    thread_.join();
}

BackingRenderService::Ticket BackingRenderService::render(BackingRequest request, RenderDone done)
{
    Ticket ticket;
    enqueue(ticket, [this, request = std::move(request), done = std::move(done)] {
        if (const auto refused = refusal(request)) {
            done(*refused);
            return;
        }
        done(failedOnThrow<Outcome>([&] { return work_->render(request); },
                                    RenderError{RenderError::Kind::failed, {}}));
    });
    return ticket;
}

BackingRenderService::Ticket BackingRenderService::notesUnchanged(BackingRequest request, NotesDone done)
{
    Ticket ticket;
    enqueue(ticket, [this, request = std::move(request), done = std::move(done)] {
        // Unknown counts as changed: the full render that follows tells the failure.
        if (refusal(request)) {
            done(false);
            return;
        }
        done(failedOnThrow<bool>([&] { return work_->notesUnchanged(request); }, false));
    });
    return ticket;
}

BackingRenderService::Ticket BackingRenderService::renderHead(BackingRequest request, std::int64_t fromBar,
                                                              HeadDone done)
{
    Ticket ticket;
    enqueue(ticket, [this, request = std::move(request), fromBar, done = std::move(done)] {
        if (const auto refused = refusal(request)) {
            done(*refused);
            return;
        }
        done(failedOnThrow<HeadOutcome>([&] { return work_->renderHead(request, fromBar); },
                                        RenderError{RenderError::Kind::failed, {}}));
    });
    return ticket;
}

void BackingRenderService::enqueue(const Ticket& ticket, std::function<void()> job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({ticket, std::move(job)});
    }
    wake_.notify_one();
}

void BackingRenderService::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Cancellation is looked at only here: a job that started runs to its end.
        if (!job.ticket.isCancelled())
            job.run();
    }
}

} // namespace qv
