#pragma once

#include "QuorvalenBacking/Render/HeadBacking.h"
#include "QuorvalenBacking/Session/BackingRender.h"
#include "QuorvalenBacking/Session/BackingRequest.h"
#include "QuorvalenBacking/Session/RenderError.h"
#include "QuorvalenBacking/Session/RenderedNotes.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>

namespace qv {

/// A few seconds of a request's arrangement from one bar, with the timing of the whole
/// arrangement: `timing` has no audio of its own, the caller gives it the stems it plays.
struct HeadRender {
    HeadBacking head{};
    /// The arrangement has the same notes as the last full render.
    bool sameNotes = false;
    BackingRender timing{};
};

/// The heavy work behind the render service: arranging, loading samples and rendering. It is
/// only ever called on the service's thread, one call at a time. [service thread]
class BackingRenderWork {
public:
    virtual ~BackingRenderWork() = default;
    virtual std::variant<BackingRender, RenderError> render(const BackingRequest& request) = 0;
    /// Whether `request` arranges to the same notes as the last full render; false before
    /// any full render.
    virtual bool notesUnchanged(const BackingRequest& request) = 0;
    /// About six seconds of the request's arrangement from arranged bar `fromBar`; a work
    /// that cannot render heads answers with an error and the caller plays no head.
    virtual std::variant<HeadRender, RenderError> renderHead(const BackingRequest& request,
                                                             std::int64_t fromBar)
    {
        (void)request;
        (void)fromBar;
        return RenderError{};
    }
};

/// Arranges and renders backing requests on a thread of its own, one job at a time, so that
/// neither the main thread nor the audio thread ever waits for a render. A job whose ticket
/// was cancelled before it started is skipped; one that started runs to its end and the
/// caller drops what it no longer wants.
class BackingRenderService {
public:
    using Notes = RenderedNotes;
    using Outcome = std::variant<BackingRender, RenderError>;

    using Work = BackingRenderWork;

    /// Cancels a job that has not started yet. [any thread]
    class Ticket {
    public:
        void cancel() { cancelled_->store(true); }
        bool isCancelled() const { return cancelled_->load(); }

    private:
        friend class BackingRenderService;
        std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
    };

    /// Runs on the service thread with the job's answer; it must hand the answer over to
    /// its own thread itself.
    using RenderDone = std::function<void(Outcome)>;
    using NotesDone = std::function<void(bool)>;
    using HeadOutcome = std::variant<HeadRender, RenderError>;
    using HeadDone = std::function<void(HeadOutcome)>;

    explicit BackingRenderService(std::unique_ptr<Work> work);
    /// Cancels every job not yet started and waits for the running one.
    ~BackingRenderService();
    BackingRenderService(const BackingRenderService&) = delete;
    BackingRenderService& operator=(const BackingRenderService&) = delete;

    /// Queues a full render of a copy of `request`. [any thread]
    Ticket render(BackingRequest request, RenderDone done);
    /// Queues the cheap check whether an edit changes any note. [any thread]
    Ticket notesUnchanged(BackingRequest request, NotesDone done);
    /// Queues a head render of a copy of `request` from arranged bar `fromBar`. [any thread]
    Ticket renderHead(BackingRequest request, std::int64_t fromBar, HeadDone done);

private:
    void enqueue(const Ticket& ticket, std::function<void()> job);
    void run();

    struct Job {
        Ticket ticket;
        std::function<void()> run;
    };

    std::unique_ptr<Work> work_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace qv
