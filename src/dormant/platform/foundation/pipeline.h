#pragma once

#include <deque>
#include <exception>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/owner.h"
#include "engine/core/task.h"

namespace platform::foundation {

enum class PipelineStatus { None, WaitingToRun, Running, Succeeded, Failed, Canceled };
enum class PipelineTaskStatus { None, Succeeded, Failed, Canceled };

// When a task still runs: after an earlier one failed, after cancellation was asked for, or both.
enum class PipelineTaskRunCase { None = 0, OnSuccess = 1, OnFailure = 2, OnCancel = 4, Always = 7 };
constexpr bool Has(PipelineTaskRunCase runCase, PipelineTaskRunCase flag) {
    return (static_cast<int>(runCase) & static_cast<int>(flag)) != 0;
}

// The base of what a pipeline's tasks share.
struct IPipelineContext {
    virtual ~IPipelineContext() = default;
};
// The context of a pipeline whose tasks share nothing.
struct NullPipelineContext final : IPipelineContext {};

// A run of tasks, as its tasks see it.
class IPipeline {
public:
    virtual ~IPipeline() = default;
    virtual PipelineStatus Status() const = 0;
    virtual bool IsCompleted() const = 0;
    virtual bool IsCancellationRequested() const = 0;
    virtual bool HasFailedTasks() const = 0;
    virtual void RegisterException(std::exception_ptr error) = 0;
    virtual void Cancel() = 0;
};

// One task of a pipeline, and the cases in which it runs.
template <class Context>
class IPipelineTask {
public:
    virtual ~IPipelineTask() = default;
    virtual PipelineTaskRunCase RunCase() const = 0;
    virtual PipelineTaskStatus Status() const = 0;
    virtual void Prepare(IPipeline& pipeline) = 0;
    virtual engine::Task<PipelineTaskStatus> ExecuteAsync(std::shared_ptr<IPipeline> pipeline,
                                                          std::shared_ptr<Context> context) = 0;
};

// What every pipeline shares, whatever its context.
class PipelineBase : public engine::Owner, public IPipeline {
public:
    PipelineStatus Status() const override { return status; }
    bool IsCompleted() const override {
        return status == PipelineStatus::Succeeded || status == PipelineStatus::Failed ||
               status == PipelineStatus::Canceled;
    }
    bool IsCancellationRequested() const override { return isCancellationRequested; }
    bool HasFailedTasks() const override { return hasFailedTasks; }
    void RegisterException(std::exception_ptr error) override { exceptions.push_back(std::move(error)); }
    // Only decides which later tasks run and how the pipeline ends; a running task goes on.
    void Cancel() override { isCancellationRequested = true; }
    const std::vector<std::exception_ptr>& Exceptions() const { return exceptions; }
    bool TrySetWaitingToRun();

    virtual engine::Task<PipelineStatus> ExecuteAsync() = 0;

protected:
    PipelineStatus status = PipelineStatus::None;
    bool hasFailedTasks = false;

private:
    std::vector<std::exception_ptr> exceptions;
    bool isCancellationRequested = false;
};

namespace detail {
void LogTaskError(const std::exception_ptr& error);
}

// Runs one task unless the pipeline's state excludes it; a task's error is logged, kept and counts as a
// failure.
template <class Context>
engine::Task<PipelineTaskStatus> ExecuteTaskAsync(std::shared_ptr<IPipeline> pipeline,
                                                  std::shared_ptr<IPipelineTask<Context>> task,
                                                  std::shared_ptr<Context> context) {
    if ((pipeline->HasFailedTasks() && !Has(task->RunCase(), PipelineTaskRunCase::OnFailure)) ||
        (pipeline->IsCancellationRequested() && !Has(task->RunCase(), PipelineTaskRunCase::OnCancel))) {
        co_return PipelineTaskStatus::None;
    }
    try {
        co_return co_await task->ExecuteAsync(pipeline, context);
    } catch (...) {
        detail::LogTaskError(std::current_exception());
        pipeline->RegisterException(std::current_exception());
        co_return PipelineTaskStatus::Failed;
    }
}

// Tasks that share one context and run one after another.
template <class Context>
class Pipeline final : public PipelineBase, public std::enable_shared_from_this<Pipeline<Context>> {
public:
    using TaskQueue = std::deque<std::shared_ptr<IPipelineTask<Context>>>;

    Pipeline(std::shared_ptr<Context> context, TaskQueue tasks)
        : context(std::move(context)), tasksQueue(std::move(tasks)) {}

    // A Prepare that throws fails the pipeline and the returned task.
    engine::Task<PipelineStatus> ExecuteAsync() override { return Run(this->shared_from_this()); }

private:
    static engine::Task<PipelineStatus> Run(std::shared_ptr<Pipeline> self) {
        if (self->status != PipelineStatus::None && self->status != PipelineStatus::WaitingToRun) {
            throw std::logic_error("The pipeline is already awaiting execution.");
        }
        self->status = PipelineStatus::Running;
        try {
            for (const auto& task : self->tasksQueue) {
                task->Prepare(*self);
            }
        } catch (...) {
            self->status = PipelineStatus::Failed;
            throw;
        }
        while (!self->tasksQueue.empty()) {
            const auto task = self->tasksQueue.front();
            self->tasksQueue.pop_front();
            const PipelineTaskStatus result = co_await ExecuteTaskAsync<Context>(self, task, self->context);
            if (result == PipelineTaskStatus::Failed) {
                self->hasFailedTasks = true;
            }
        }
        self->status = self->IsCancellationRequested() ? PipelineStatus::Canceled
                       : self->hasFailedTasks          ? PipelineStatus::Failed
                                                       : PipelineStatus::Succeeded;
        co_return self->status;
    }

    std::shared_ptr<Context> context;
    TaskQueue tasksQueue;
};

// Runs the pipelines given to it one at a time, in the order given.
class PipelineExecutor final : public engine::Owner {
public:
    static PipelineExecutor& Instance();

    bool IsRunning() const { return isRunning; }
    // Throws std::logic_error for a pipeline that was given to an executor before.
    void Add(std::shared_ptr<PipelineBase> pipeline);

private:
    void Execute();
    engine::Task<> RunAll();

    std::deque<std::shared_ptr<PipelineBase>> pipelines;
    bool isRunning = false;
};

// Puts a pipeline together from its tasks, context and executor.
template <class Context>
class PipelineBuilder {
public:
    explicit PipelineBuilder(std::shared_ptr<Context> context = std::make_shared<Context>())
        : context(std::move(context)) {}

    PipelineBuilder& SetExecutor(PipelineExecutor& value) {
        executor = &value;
        return *this;
    }
    PipelineBuilder& AddTask(std::shared_ptr<IPipelineTask<Context>> task) {
        tasks.push_back(std::move(task));
        return *this;
    }
    // Hands the builder's tasks over.
    std::shared_ptr<Pipeline<Context>> Build() {
        return std::make_shared<Pipeline<Context>>(context, std::exchange(tasks, {}));
    }
    std::shared_ptr<Pipeline<Context>> BuildAndSubmit() {
        auto pipeline = Build();
        (executor ? *executor : PipelineExecutor::Instance()).Add(pipeline);
        return pipeline;
    }

private:
    std::shared_ptr<Context> context;
    typename Pipeline<Context>::TaskQueue tasks;
    PipelineExecutor* executor = nullptr;
};

}  // namespace platform::foundation
