#include <gtest/gtest.h>

#include <string>

#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "framework/startup/initialization_queue.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/flow/states/launch_states.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "support/game/game_test.h"

namespace {

using game::flow::LoaderScreenManager;

class StartUp : public support::GameTest {
protected:
    LoaderScreenManager& MakeLoader() {
        return *engine::Template<>("ui/screens/loader_screen")
                    .Instantiate()
                    .GetComponent<LoaderScreenManager>();
    }
};

// The bar's value is the mean of three shares: begun, services started (through a linear curve) and complete.
TEST_F(StartUp, LoaderBarAddsItsThreeShares) {
    LoaderScreenManager& loader = MakeLoader();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), 0);
    loader.StartLoad();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), 1.f / 3);

    framework::InitializationQueue queue;
    loader.SetInitQueueSize(4);
    loader.SubscribeOnInitQueue(queue);
    queue.OnServicePostInit.Raise();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), (1 + 0.25f) / 3);
    loader.UnsubscribeFromInitQueue(queue);
    queue.OnServicePostInit.Raise();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), (1 + 0.25f) / 3);

    loader.CompleteLoad();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), (2 + 0.25f) / 3);
}

TEST_F(StartUp, LoaderWithoutQueuedServicesDividesByNothing) {
    LoaderScreenManager& loader = MakeLoader();
    loader.SetInitQueueSize(0);
    loader.StartLoad();
    loader.CompleteLoad();
    EXPECT_FLOAT_EQ(loader.ProgressValue(), 2.f / 3);
}

TEST_F(StartUp, LoaderDestroysItselfOnceFadedOut) {
    LoaderScreenManager& loader = MakeLoader();
    engine::Ref<LoaderScreenManager> ref = loader;
    int hidden = 0;
    loader.OnHidden.Add(&loader, [&](LoaderScreenManager&) { ++hidden; });
    loader.Hide();
    EXPECT_TRUE(RunUntil([&] { return !ref; }, 2));
    EXPECT_EQ(hidden, 1);
}

// A service that cannot start.
class FailingService final : public engine::Owner, public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<> InitQueue{0};
    void InitializeService(framework::IServiceContainer&, OnComplete, OnError onError) override {
        onError(*this, framework::InitializationStatus::Warning);
    }
};

TEST_F(StartUp, AServiceWarningStopsTheLauncher) {
    game::flow::ApplicationConfigurator configurator(
        engine::LoadAsset<game::flow::ApplicationConfig>("settings/application_config"), nullptr);
    auto flow = game::services::FlowSequencer::Create("Game Flow");
    auto& launcher = flow->CreateState<game::flow::LauncherState>("app_launch");
    launcher.SetAppConfigurator(&configurator);
    framework::InitializationQueue::Instance().AddService<FailingService>();
    // The services before it may start a step or more later, so the stop can come inside a later step.
    std::vector<std::string> errors;
    try {
        flow->SetState(launcher);
        ASSERT_TRUE(RunUntil(
            [&] {
                errors = TakeErrors();
                return !errors.empty();
            },
            5))
            << "the launcher went on";
        EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(
                                "Service FailingService initialization failed with status Warning")));
    } catch (const game::flow::InitQueueException& error) {
        EXPECT_STREQ(error.what(), "Service FailingService initialization failed with status Warning");
    }
    EXPECT_TRUE(configurator.IsConfigured());
    EXPECT_THROW(configurator.Configure(), game::flow::InitQueueException);
}

}  // namespace
