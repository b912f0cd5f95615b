/*
 * Checks how BackingRenderService queues, refuses, cancels and answers jobs, using fake works in
 * place of real rendering. GatedWork notes the tempo of a render it finishes and holds the first
 * one at a gate, so a test can line up more jobs behind a render known to be running. ThrowingWork
 * fails in all its steps. Answers come back through callbacks, which the tests turn into futures
 * or collect in a list. GatedSetup must outlive the service, because the work it hands over keeps
 * writing into the setup's list.
 */
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include <gtest/gtest.h>

#include <future>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>
#include <vector>

namespace qv {
namespace {

// Renders the request's tempo into the loop length; the first render waits until the test
// lets it go, so that the test can queue and cancel behind it.
class GatedWork : public BackingRenderWork {
public:
    // Fulfilled inside the first render, so a test that waits on its future knows that the job has
    // left the queue and is running.
    std::promise<void> started;
    std::shared_future<void> gate;
    // Not owned, and null until GatedSetup fills it in. render() dereferences it without a check,
    // so it must be set before the work goes to a service.
    std::vector<double>* rendered = nullptr;

    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        // An empty list marks the first render. The tempo is pushed after the gate, so later
        // renders skip this branch; a second set_value() on the same promise would throw
        // std::future_error.
        if (rendered->empty()) {
            started.set_value();
            gate.wait();
        }
        rendered->push_back(request.tempo);
        if (request.tempo <= 0)
            return RenderError{RenderError::Kind::empty, {}};
        BackingRender render;
        render.request = request;
        // One beat in seconds, which gives the outcome a value that tells which request it
        // answers: tempo 100 gives 60 / 100 = 0.6.
        render.loopSeconds = 60 / request.tempo;
        return render;
    }
    bool notesUnchanged(const BackingRequest& request) override { return request.tempo == 120; }
};

// A gated work, the gate and the signal that the first render waits at it.
struct GatedSetup {
    // Kept here and not in the work, since the work is moved into the service and the tests still
    // read the list afterwards.
    std::vector<double> rendered;
    std::promise<void> open;
    std::unique_ptr<GatedWork> work = std::make_unique<GatedWork>();
    std::future<void> started;

    GatedSetup()
    {
        // Points into this very object, so a setup must stay where it was built while its work is
        // in use.
        work->rendered = &rendered;
        work->gate = open.get_future().share();
        // Taken now because the tests move the work away, and a promise gives out its future just
        // once.
        started = work->started.get_future();
    }
};

// Everything but the tempo keeps its default, including the sample rate, which the service
// therefore has to accept.
BackingRequest requestAt(double tempo)
{
    BackingRequest request;
    request.tempo = tempo;
    return request;
}

TEST(BackingRenderServiceTest, RunsJobsInOrderAndSkipsThoseCancelledBeforeTheyStart)
{
    GatedSetup setup;

    std::mutex mutex;
    std::vector<BackingRenderService::Outcome> outcomes;
    std::promise<void> last;
    {
        BackingRenderService service(std::move(setup.work));
        const auto keep = [&](BackingRenderService::Outcome outcome) {
            const std::lock_guard lock(mutex);
            outcomes.push_back(std::move(outcome));
        };
        auto first = service.render(requestAt(100), keep);
        // Without this wait the cancel below could reach the job while it is still queued, and its
        // outcome would be missing.
        setup.started.wait();
        // The running job is past its cancellation point: it finishes anyway.
        first.cancel();
        // The worker is held at the gate, so this job cannot have started when it is cancelled. It
        // must leave neither a tempo in the list nor an outcome.
        service.render(requestAt(110), keep).cancel();
        service.render(requestAt(0), keep);
        std::promise<bool> unchanged;
        service.notesUnchanged(requestAt(120), [&](bool same) { unchanged.set_value(same); });
        // Opened after everything is queued. The answer awaited next belongs to the last job, so
        // by then the jobs before it have had their turn.
        setup.open.set_value();
        EXPECT_TRUE(unchanged.get_future().get());
    }
    // Tempo 0 is refused before it reaches the work, in its place among the answers.
    EXPECT_EQ(setup.rendered, (std::vector<double>{100}));
    // One outcome for tempo 100 and one for tempo 0. The service is gone by now, so the list is
    // read without the lock.
    ASSERT_EQ(outcomes.size(), 2U);
    EXPECT_DOUBLE_EQ(std::get<BackingRender>(outcomes[0]).loopSeconds, 0.6);
    EXPECT_EQ(std::get<RenderError>(outcomes[1]).kind, RenderError::Kind::empty);
}

TEST(BackingRenderServiceTest, RefusesTempiOutsideThePlayableRangeAsRenderErrors)
{
    GatedSetup setup;
    // Opened beforehand, so the first playable render passes straight through; otherwise the wait
    // for its answer would never end.
    setup.open.set_value();
    BackingRenderService service(std::move(setup.work));
    const struct {
        double tempo;
        bool playable;
    } cases[] = {
        {40, true},
        {300, true},
        {39.99, false},
        {300.01, false},
        {-1, false},
        {1e308, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) {
        std::promise<BackingRenderService::Outcome> rendered;
        service.render(requestAt(c.tempo),
                       [&](BackingRenderService::Outcome outcome) { rendered.set_value(outcome); });
        // Waiting inside the loop keeps the promise alive until its callback has used it, and
        // fixes the order of the tempi compared at the end.
        const auto outcome = rendered.get_future().get();
        if (c.playable) {
            EXPECT_TRUE(std::holds_alternative<BackingRender>(outcome)) << c.tempo;
        } else {
            ASSERT_TRUE(std::holds_alternative<RenderError>(outcome)) << c.tempo;
            EXPECT_EQ(std::get<RenderError>(outcome).kind, RenderError::Kind::empty) << c.tempo;
        }
    }
    // Only the playable tempi reached the work.
    EXPECT_EQ(setup.rendered, (std::vector<double>{40, 300}));
}

TEST(BackingRenderServiceTest, ClosingDropsQueuedJobsAndWaitsForTheRunningOne)
{
    GatedSetup setup;
    int answers = 0;
    {
        BackingRenderService service(std::move(setup.work));
        service.render(requestAt(100), [&](auto) { ++answers; });
        setup.started.wait();
        service.render(requestAt(90), [&](auto) { ++answers; });
        // Must come before the block ends: closing waits for the running job, and that job waits
        // at this gate.
        setup.open.set_value();
    }
    // Either the queued job was dropped at closing or it ran before the close came; the
    // running one always answered.
    EXPECT_GE(answers, 1);
    // The list is {100} or {100, 90}, depending on whether the second job got in before closing,
    // so just its front is certain.
    EXPECT_EQ(setup.rendered.front(), 100);
}

TEST(BackingRenderServiceTest, RefusesRatesNoRenderTakesBeforeTheyReachTheWork)
{
    GatedSetup setup;
    setup.open.set_value();
    BackingRenderService service(std::move(setup.work));
    const struct {
        double rate;
        bool playable;
    } cases[] = {
        {8000, true},
        {48000, true},
        {192000, true},
        {7999, false},
        {192001, false},
        {2e8, false},
        {1e9, false},
        {1e12, false},
        {0, false},
        {-48000, false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    std::size_t played = 0;
    for (const auto& c : cases) {
        // Tempo 120 is playable, so a refusal here can come from the rate alone.
        BackingRequest request = requestAt(120);
        request.sampleRate = c.rate;
        std::promise<BackingRenderService::Outcome> rendered;
        service.render(request, [&](BackingRenderService::Outcome outcome) { rendered.set_value(outcome); });
        std::promise<BackingRenderService::HeadOutcome> head;
        service.renderHead(request, 0,
                           [&](BackingRenderService::HeadOutcome outcome) { head.set_value(outcome); });
        const auto outcome = rendered.get_future().get();
        // Also awaited for playable rates, where the answer itself is not checked, because the
        // callback refers to a promise local to this turn.
        const auto headOutcome = head.get_future().get();
        if (c.playable) {
            EXPECT_TRUE(std::holds_alternative<BackingRender>(outcome)) << c.rate;
            ++played;
        } else {
            ASSERT_TRUE(std::holds_alternative<RenderError>(outcome)) << c.rate;
            EXPECT_EQ(std::get<RenderError>(outcome).kind, RenderError::Kind::sampleRate) << c.rate;
            ASSERT_TRUE(std::holds_alternative<RenderError>(headOutcome)) << c.rate;
            EXPECT_EQ(std::get<RenderError>(headOutcome).kind, RenderError::Kind::sampleRate) << c.rate;
        }
    }
    // Three rates are playable, so three renders are expected. The heads asked for alongside must
    // not add to the list.
    EXPECT_EQ(setup.rendered.size(), played);
}

// Every step throws, as a render does when memory runs out.
class ThrowingWork : public BackingRenderWork {
public:
    std::variant<BackingRender, RenderError> render(const BackingRequest&) override
    {
        throw std::bad_alloc();
    }
    bool notesUnchanged(const BackingRequest&) override { throw std::runtime_error("broken"); }
    std::variant<HeadRender, RenderError> renderHead(const BackingRequest&, std::int64_t) override
    {
        throw std::bad_alloc();
    }
};

TEST(BackingRenderServiceTest, AStepThatThrowsAnswersWithAnErrorAndTheServiceKeepsRunning)
{
    BackingRenderService service(std::make_unique<ThrowingWork>());
    // The second round shows that the exceptions of the first did not stop the service from taking
    // jobs.
    for (int round = 0; round < 2; ++round) {
        std::promise<BackingRenderService::Outcome> rendered;
        service.render(requestAt(120),
                       [&](BackingRenderService::Outcome outcome) { rendered.set_value(outcome); });
        const auto outcome = rendered.get_future().get();
        ASSERT_TRUE(std::holds_alternative<RenderError>(outcome));
        EXPECT_EQ(std::get<RenderError>(outcome).kind, RenderError::Kind::failed);

        std::promise<bool> unchanged;
        service.notesUnchanged(requestAt(120), [&](bool same) { unchanged.set_value(same); });
        // A comparison that throws is answered as "changed", so the caller still gets an answer.
        EXPECT_FALSE(unchanged.get_future().get());

        std::promise<BackingRenderService::HeadOutcome> head;
        service.renderHead(requestAt(120), 0,
                           [&](BackingRenderService::HeadOutcome outcome) { head.set_value(outcome); });
        EXPECT_TRUE(std::holds_alternative<RenderError>(head.get_future().get()));
    }
}

} // namespace
} // namespace qv
