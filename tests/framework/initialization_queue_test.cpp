/*
 * Drives the start-up queue with small services that write their names into one shared list. A
 * test adds the services, sets the two callbacks and starts the run with Apply. A service then
 * answers through onComplete or onError, which decides whether the next one begins. The outcome is
 * read from the list, the callbacks and the bound services.
 */
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "framework/services.h"
#include "framework/startup/initialization_queue.h"
#include "support/engine_test.h"

namespace {

using framework::InitializationStatus;

std::vector<std::string>& Started() {
    static std::vector<std::string> started;
    return started;
}

class IFirst {
public:
    virtual ~IFirst() = default;
    virtual int Answer() const = 0;
};

// Starts at once.
class FirstService final : public engine::Owner, public framework::IInitializableService, public IFirst {
public:
    // The type argument is the interface the finished service is bound to; 100 is its place in the
    // order, ahead of the 200 of SecondService.
    static constexpr framework::InitQueueService<IFirst> InitQueue{100};
    void InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) override {
        Started().push_back("first");
        onComplete();
    }
    int Answer() const override { return 42; }
};

// Completes a step later, and finds the earlier one bound by then.
class SecondService final : public engine::Owner, public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<> InitQueue{200};
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete, OnError) override {
        Started().push_back("second");
        seenAnswer = container.GetService<IFirst>() ? container.GetService<IFirst>()->Answer() : -1;
        // onComplete is copied into the lambda because the call comes after this method has
        // returned and its parameter is gone.
        engine::DelayedCall(this, 0.05F, [onComplete] { onComplete(); });
    }
    static inline int seenAnswer = 0;
};

// Reports what it was built with.
template <InitializationStatus Status, int Order>
class ReportingService final : public engine::Owner, public framework::IInitializableService {
public:
    // The order is a template argument, so two instantiations are distinct types with their own
    // constant and can stand in one queue.
    static constexpr framework::InitQueueService<> InitQueue{Order};
    void InitializeService(framework::IServiceContainer&, OnComplete, OnError onError) override {
        Started().push_back("reporting");
        onError(*this, Status);
    }
};

class InitializationQueue : public support::EngineTest {
protected:
    // The list is static and outlives a test, so names from an earlier one would otherwise be
    // compared too.
    InitializationQueue() { Started().clear(); }
};

TEST_F(InitializationQueue, StartsByOrderOneAfterAnotherAndBindsEachWhenDone) {
    bool completed = false;
    // SecondService is added first yet starts second: the orders 100 and 200 decide, not the
    // sequence of the calls.
    framework::InitializationQueue::Instance()
        .AddService<SecondService>()
        .AddService<FirstService>()
        .SetOnComplete([&] { completed = true; })
        .SetOnError([](auto&, InitializationStatus status) { FAIL() << static_cast<int>(status); })
        .Apply();

    // FirstService completes inside its own call, so Apply has already gone on to SecondService,
    // whose delayed completion still holds the queue open.
    EXPECT_EQ(Started(), (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(completed);
    ASSERT_TRUE(RunUntil([&] { return completed; }, 5));
    EXPECT_EQ(SecondService::seenAnswer, 42);
    ASSERT_TRUE(framework::Services::GetService<IFirst>());
    EXPECT_EQ(framework::Services::GetService<IFirst>()->Answer(), 42);
}

TEST_F(InitializationQueue, StopsAtAFailureAndGoesOnAfterAWarning) {
    std::vector<InitializationStatus> reported;
    bool completed = false;
    framework::InitializationQueue::Instance()
        .AddService<ReportingService<InitializationStatus::Warning, 10>>()
        .AddService<ReportingService<InitializationStatus::Failed, 20>>()
        .AddService<FirstService>()
        .SetOnComplete([&] { completed = true; })
        .SetOnError([&](auto&, InitializationStatus status) { reported.push_back(status); })
        .Apply();
    // The steps give the queue time to go on. FirstService, at 100 behind the failure at 20, must
    // still not have started.
    Step(5);

    EXPECT_EQ(reported, (std::vector{InitializationStatus::Warning, InitializationStatus::Failed}));
    EXPECT_EQ(Started(), (std::vector<std::string>{"reporting", "reporting"}));
    EXPECT_FALSE(completed);
    EXPECT_FALSE(framework::Services::GetService<IFirst>());
}

}  // namespace
