/*
 * Runs pipelines of small tasks that write their names into a shared journal, so the journal shows
 * which tasks ran and in what order. Each task has a run case that decides whether it still runs
 * after a failure or a cancel. The tests step the engine until the pipeline ends, then compare
 * journal and status. The last one hands two pipelines to an executor, which runs them in turn.
 */
#include <string>
#include <vector>

#include "dormant/platform/foundation/pipeline.h"
#include "support/engine_test.h"

namespace platform::foundation {
namespace {

// One journal is shared by all tasks of a test, and by both pipelines in the executor test.
struct Journal final : IPipelineContext {
    std::vector<std::string> ran;
};

// Writes its name down when it runs; it may throw instead, or while being prepared.
class NamedTask final : public engine::Owner, public IPipelineTask<Journal> {
public:
    NamedTask(std::string name, PipelineTaskRunCase runCase, bool throws = false,
              bool throwsInPrepare = false)
        : name(std::move(name)), runCase(runCase), throws(throws), throwsInPrepare(throwsInPrepare) {}

    PipelineTaskRunCase RunCase() const override { return runCase; }
    PipelineTaskStatus Status() const override { return PipelineTaskStatus::None; }
    void Prepare(IPipeline&) override {
        // Thrown while the pipeline is being prepared, before any task has run.
        if (throwsInPrepare) {
            throw std::runtime_error("not ready");
        }
    }
    engine::Task<PipelineTaskStatus> ExecuteAsync(std::shared_ptr<IPipeline>,
                                                  std::shared_ptr<Journal> journal) override {
        // Ends in a later frame, so a pipeline is still running when the call that started it
        // returns. The journal is passed as a shared pointer by value, which keeps it alive across
        // the wait.
        co_await engine::NextFrame();
        // Written before the throw, so a task that breaks still shows up as having run.
        journal->ran.push_back(name);
        if (throws) {
            throw std::runtime_error(name + " broke");
        }
        co_return PipelineTaskStatus::Succeeded;
    }

private:
    std::string name;
    PipelineTaskRunCase runCase;
    bool throws;
    bool throwsInPrepare;
};

class Pipelines : public support::EngineTest {
protected:
    using Case = PipelineTaskRunCase;

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();

    PipelineStatus Run(const std::shared_ptr<Pipeline<Journal>>& pipeline) {
        engine::Task<PipelineStatus> run = pipeline->ExecuteAsync();
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(RunUntil([&] { return run.IsDone(); }, 5));
        return run.Result();
    }
};

TEST_F(Pipelines, AFailureSkipsTheTasksThatDoNotRunAfterOne) {
    auto pipeline = PipelineBuilder<Journal>(journal)
                        .AddTask(std::make_shared<NamedTask>("A", Case::OnSuccess))
                        .AddTask(std::make_shared<NamedTask>("B", Case::None, true))
                        .AddTask(std::make_shared<NamedTask>("C", Case::OnSuccess))
                        .AddTask(std::make_shared<NamedTask>("D", Case::OnFailure))
                        .AddTask(std::make_shared<NamedTask>("E", Case::Always))
                        .Build();
    EXPECT_EQ(Run(pipeline), PipelineStatus::Failed);
    // B breaks after writing its name. C wants success and is skipped, while D, which runs on
    // failure, and E, which always runs, still get their turn.
    EXPECT_EQ(journal->ran, (std::vector<std::string>{"A", "B", "D", "E"}));
    EXPECT_EQ(pipeline->Exceptions().size(), 1U);
    // A pipeline runs once; starting it again is refused with an exception.
    EXPECT_THROW(pipeline->ExecuteAsync().Result(), std::logic_error);
}

TEST_F(Pipelines, ACancelledPipelineRunsOnlyWhatRunsOnCancel) {
    auto pipeline = PipelineBuilder<Journal>(journal)
                        .AddTask(std::make_shared<NamedTask>("plain", Case::None))
                        .AddTask(std::make_shared<NamedTask>("always", Case::Always))
                        .Build();
    // Cancelled before it starts: the plain task is skipped, but the pipeline still goes through
    // its list and runs the other one.
    pipeline->Cancel();
    EXPECT_EQ(Run(pipeline), PipelineStatus::Canceled);
    EXPECT_EQ(journal->ran, std::vector<std::string>{"always"});
}

TEST_F(Pipelines, APrepareThatThrowsFailsThePipeline) {
    auto pipeline = PipelineBuilder<Journal>(journal)
                        .AddTask(std::make_shared<NamedTask>("never", Case::Always, false, true))
                        .Build();
    // Started directly and not through Run(), because asking for the result throws here. The task
    // has already failed when the call returns, with no frame stepped.
    engine::Task<PipelineStatus> run = pipeline->ExecuteAsync();
    EXPECT_EQ(run.Status(), engine::TaskStatus::Faulted);
    EXPECT_THROW(run.Result(), std::runtime_error);
    EXPECT_EQ(pipeline->Status(), PipelineStatus::Failed);
    // Even a task that always runs does not run when preparing fails.
    EXPECT_TRUE(journal->ran.empty());
}

TEST_F(Pipelines, AnExecutorRunsThemOneAfterAnotherAndOnlyOnce) {
    PipelineExecutor executor;
    auto first = PipelineBuilder<Journal>(journal)
                     .SetExecutor(executor)
                     .AddTask(std::make_shared<NamedTask>("first", Case::None))
                     .BuildAndSubmit();
    auto second = PipelineBuilder<Journal>(journal)
                      .SetExecutor(executor)
                      .AddTask(std::make_shared<NamedTask>("second", Case::None))
                      .BuildAndSubmit();
    // Submitting starts the executor at once, and the first task is still waiting for its next
    // frame.
    EXPECT_TRUE(executor.IsRunning());
    // The executor refuses a pipeline that it was already given.
    EXPECT_THROW(executor.Add(first), std::logic_error);
    ASSERT_TRUE(RunUntil([&] { return !executor.IsRunning(); }, 5));
    EXPECT_EQ(journal->ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(second->Status(), PipelineStatus::Succeeded);
}

}  // namespace
}  // namespace platform::foundation
