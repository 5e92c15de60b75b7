/*
 * Queues pipelines and runs them one after another in a single coroutine loop: Add marks and
 * queues a pipeline, Execute starts the loop unless it is running, and RunAll drains the queue.
 */
#include "dormant/platform/foundation/pipeline.h"

#include "engine/core/global.h"
#include "engine/core/log.h"

namespace platform::foundation {

bool PipelineBase::TrySetWaitingToRun() {
    if (status != PipelineStatus::None) {
        return false;
    }
    status = PipelineStatus::WaitingToRun;
    return true;
}

void detail::LogTaskError(const std::exception_ptr& error) {
    engine::LogError("A pipeline task failed: " + engine::MessageOf(error));
}

PipelineExecutor& PipelineExecutor::Instance() {
    return engine::Global<PipelineExecutor>();
}

void PipelineExecutor::Add(std::shared_ptr<PipelineBase> pipeline) {
    if (!pipeline->TrySetWaitingToRun()) {
        throw std::logic_error("The pipeline is already added to another pipeline executor");
    }
    pipelines.push_back(std::move(pipeline));
    Execute();
}

void PipelineExecutor::Execute() {
    if (isRunning || pipelines.empty()) {
        return;
    }
    engine::LogInfo("Executor: Started.");
    // Set before RunAll, so that a pipeline added by a running task only joins the queue and is
    // picked up by the loop under way.
    isRunning = true;
    RunAll();
}

engine::Task<> PipelineExecutor::RunAll() {
    while (!pipelines.empty()) {
        // This copy keeps the pipeline alive while it runs, after the queue has dropped its own.
        const std::shared_ptr<PipelineBase> next = pipelines.front();
        pipelines.pop_front();
        try {
            co_await next->ExecuteAsync();
        } catch (...) {
            detail::LogTaskError(std::current_exception());
        }
    }
    engine::LogInfo("Executor: Finished.");
    isRunning = false;
}

}  // namespace platform::foundation
