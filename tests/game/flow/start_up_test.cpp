#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/main_loop.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/startup/initialization_queue.h"
#include "game/battle/level/level_configs.h"
#include "game/flow/app_lifecycle/application_configurator.h"
#include "game/flow/app_lifecycle/configurators.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/flow/helpers/user_progress_helper.h"
#include "game/flow/states/common_states.h"
#include "game/flow/states/launch_states.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/loader_screen.h"
#include "platform/splash.h"
#include "sdk/ab_tests/ab_test_service.h"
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

// Hands out a splash of its own, or none, and keeps what it was given back.
class FakeSplashHelper final : public platform::ISplashHelper {
public:
    FakeSplashHelper(std::shared_ptr<const engine::Sprite> splash,
                     std::vector<const engine::Sprite*>& unloaded)
        : splash(std::move(splash)), unloaded(unloaded) {}
    engine::Vec2 SplashSize() const override { return {600, 360}; }
    std::shared_ptr<const engine::Sprite> LoadSplash() override { return splash; }
    void UnloadSplash(const std::shared_ptr<const engine::Sprite>& texture) override {
        unloaded.push_back(texture.get());
    }

private:
    std::shared_ptr<const engine::Sprite> splash;
    std::vector<const engine::Sprite*>& unloaded;
};

// The loader shows the platform's splash at the size the platform showed it (screen pixels, laid out in the
// canvas's units) over a back the size of the screen, and hands the splash back once gone. Without a splash
// the image stays empty at its laid-out size and the loader still shows and hides.
TEST_F(StartUp, LoaderShowsThePlatformSplashOrNone) {
    for (const bool withSplash : {true, false}) {
        SCOPED_TRACE(withSplash ? "with a splash" : "No splash texture");
        engine::SceneObject& root = engine::Template<>("ui/screens/loader_screen").Instantiate();
        auto& screen = root.RequireComponent<gui::popups::LoaderScreen>();
        const auto splash = withSplash ? std::make_shared<engine::Sprite>() : nullptr;
        std::vector<const engine::Sprite*> unloaded;
        screen.SetSplashHelper(std::make_unique<FakeSplashHelper>(splash, unloaded));
        engine::SceneObject& logo = *root.Find("Back/Logo");
        auto& image = logo.RequireComponent<engine::Image>();
        const engine::Vec2 laidOut = logo.RequireComponent<engine::RectTransform>().Size();
        int hidden = 0;
        screen.OnLoaderHide.Add(&screen, [&] { ++hidden; });

        screen.Show();
        engine::Canvas::ForceUpdateCanvases();
        const float scale = root.RequireComponent<engine::Canvas>().ScaleFactor();
        const engine::Vec2 splashSize = logo.RequireComponent<engine::RectTransform>().Size();
        const engine::Vec2 backSize = root.Find("Back")->RequireComponent<engine::RectTransform>().Size();
        EXPECT_EQ(image.GetSprite().Get(), splash.get());
        EXPECT_TRUE(logo.IsActiveInHierarchy());
        if (withSplash) {
            EXPECT_NEAR(splashSize.x, 600 / scale, 0.01);
            EXPECT_NEAR(splashSize.y, 360 / scale, 0.01);
        } else {
            EXPECT_EQ(splashSize, laidOut);
        }
        EXPECT_NEAR(backSize.x, engine::Global<engine::Screen>().Size().x / scale, 0.01);
        EXPECT_NEAR(backSize.y, engine::Global<engine::Screen>().Size().y / scale, 0.01);

        engine::Ref<gui::popups::LoaderScreen> ref = screen;
        screen.Hide();
        EXPECT_TRUE(RunUntil([&] { return !ref; }, 2));
        EXPECT_EQ(hidden, 1);
        EXPECT_EQ(unloaded, std::vector<const engine::Sprite*>{splash.get()});
    }
}

// A service that cannot start.
class FailingService final : public engine::Owner, public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<> InitQueue{0};
    void InitializeService(framework::IServiceContainer&, OnComplete, OnError onError) override {
        onError(*this, framework::InitializationStatus::Warning);
    }
};

// A configurator builds its record once; the record cannot be read before.
TEST_F(StartUp, AConfiguratorBuildsItsRecordOnce) {
    game::flow::AbTestConfigurator configurator("harbour");
    EXPECT_FALSE(configurator.IsConfigured());
    EXPECT_THAT([&] { configurator.Config(); },
                testing::ThrowsMessage<game::flow::ConfiguratorException>("Configurator not configured"));
    configurator.Configure();
    EXPECT_TRUE(configurator.IsConfigured());
    EXPECT_EQ(configurator.Config()->projectName, "harbour");
    EXPECT_THAT([&] { configurator.Configure(); }, testing::ThrowsMessage<game::flow::ConfiguratorException>(
                                                       "Configurator has already configured"));
}

TEST_F(StartUp, ACallbackStateRunsItsCallbackAndCloses) {
    const auto flow = game::services::FlowSequencer::Create("Callbacks");
    auto& call = flow->CreateState<game::flow::CallbackState>("call");
    auto& empty = flow->CreateState<game::flow::CallbackState>("without_callback");
    auto& last = flow->CreateState<game::flow::CallbackState>("last");
    int calls = 0;
    call.Initialize([&] { ++calls; });
    last.Initialize([&] { calls += 10; });
    call.GoesTo(empty);
    empty.GoesTo(last);
    flow->SetState(call);
    Step(3);
    EXPECT_EQ(calls, 11);
}

TEST_F(StartUp, OnlyAModeWithAServiceCanBeAvailable) {
    EXPECT_THAT(
        [] { game::flow::UserProgressHelper::IsGameModeAvailable(game::GameMode::None); },
        testing::ThrowsMessage<game::level::GameModeException>(testing::HasSubstr("Invalid game mode")));
}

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

class StartUpGame : public support::GameTest {};

// While the loading screen shows, an exception that nobody handles means that start-up cannot go on: the run
// ends with the reason, where the screen would otherwise stay for ever. Once start-up is over, the game goes
// on as after any other such exception.
TEST_F(StartUpGame, AnExceptionWhileLoadingEndsTheRunWithItsReason) {
    app::StartGame();
    engine::MainLoop loop;
    loop.Advance();
    engine::ReportUnhandled("Harbour master", std::make_exception_ptr(std::runtime_error("no berth")));
    EXPECT_THAT([&] { loop.Advance(); }, testing::ThrowsMessage<engine::FatalError>(testing::StrEq(
                                             "The game cannot start: Harbour master: no berth")));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Harbour master: no berth"));
}

// A shipped settings document that does not load ends the run with its own error, naming the file and the
// place, rather than only the service that read it.
TEST_F(StartUpGame, ASettingsDocumentThatDoesNotLoadEndsTheRunNamingItsFileAndPlace) {
    const std::string file = "settings/store/soft_currency.json";
    engine::Json json = engine::ParseJson(engine::ReadContentFile(file), file);
    json[engine::Json::json_pointer("/Settings/1/Price")] = -20;
    WriteContent(file, engine::PrintJson(json));
    app::StartGame();
    engine::MainLoop loop;
    std::string reason;
    for (int step = 0; step < 600 && reason.empty(); ++step) {
        try {
            loop.Advance();
        } catch (const engine::FatalError& error) {
            reason = error.what();
        }
    }
    EXPECT_THAT(reason, testing::StartsWith("The game cannot start: "));
    EXPECT_THAT(
        reason,
        testing::EndsWith(
            ": settings/store/soft_currency.json: Settings[1].Price: must be from 0 to 1000000, not -20"));
    TakeErrors();
}

TEST_F(StartUpGame, AnExceptionAfterLoadingDoesNotEndTheRun) {
    app::StartGame();
    Play("wait-for In_Game_Screen 90\nwait-gone Loader 10");
    engine::ReportUnhandled("Harbour master", std::make_exception_ptr(std::runtime_error("no berth")));
    engine::MainLoop loop;
    EXPECT_NO_THROW(loop.Advance());
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Harbour master: no berth"));
}

// The real game on a save with one stored value that it cannot read.
class DamagedSave : public gui::menus::MenuTest {
protected:
    // Each damage in turn, on the save as it stands now, must leave the game at `screen` with the value gone,
    // the rest of the save kept and the ship still dressed and armed; `then` is played after.
    void StartOnEachDamage(const std::string& screen, const std::string& then = "") {
        struct Case {
            const char* key;
            const char* stored;
        };
        const Case damages[] = {
            {"ferrowind_equipped_skin_sloop", "garbage"},
            {"ferrowind_equipped_skin_sloop", R"({"Id":"sloop_bl)"},
            // Read well, but a skin that the game does not have.
            {"ferrowind_equipped_skin_sloop", R"({"Id":"nope","UniqId":"a"})"},
            {"ferrowind_last_time_charges_changed", "garbage"},
            {"ferrowind_last_rewards_refresh_date", "garbage"},
            {"ferrowind_reward_available_amount", "garbage"},
            {"ferrowind_reward_available_amount", R"({"default_coins":0,"defa)"},
            {"ferrowind_equipped_weapons_sloop", R"([{"Id":"deck_gun","UniqId)"},
            // Read well, but weapons and artifacts that the game does not have, or at a level or rarity
            // that its tables lack.
            {"ferrowind_equipped_weapons_sloop",
             R"([{"Id":"nope","UniqId":"u","WeaponLevel":1,"WeaponRarity":1}])"},
            {"ferrowind_equipped_weapons_sloop",
             R"([{"Id":"deck_gun","UniqId":"u","WeaponLevel":99,"WeaponRarity":1}])"},
            {"ferrowind_equipped_weapons_sloop",
             R"([{"Id":"deck_gun","UniqId":"u","WeaponLevel":0,"WeaponRarity":1}])"},
            {"ferrowind_equipped_weapons_sloop",
             R"([{"Id":"deck_gun","UniqId":"u","WeaponLevel":1,"WeaponRarity":77}])"},
            {"ferrowind_equipped_weapons_sloop",
             R"([{"Id":"deck_gun","UniqId":"u","WeaponLevel":1,"WeaponRarity":0}])"},
            {"ferrowind_equipped_weapons_sloop", R"([{"Id":"deck_gun","UniqId":"u"}])"},
            {"ferrowind_all_weapons", R"([{"Id":"nope","UniqId":"u","WeaponLevel":1,"WeaponRarity":1}])"},
            {"ferrowind_equipped_artifacts_sloop", R"([{"Id":"nope","UniqId":"b","ArtifactRarity":1}])"},
            {"ferrowind_equipped_artifacts_sloop",
             R"([{"Id":"manual_of_admiral","UniqId":"b","ArtifactRarity":77}])"},
        };
        const engine::PreferenceMap saved = engine::Preferences().Values();
        const int battles =
            engine::Preferences().GetInt("ferrowind_battle_statistic_total_battles_count", -1);
        for (const Case& damage : damages) {
            SCOPED_TRACE(fmt::format("{} = {}", damage.key, damage.stored));
            Restart();
            engine::Preferences().DeleteAll();
            for (const auto& [key, value] : saved) {
                engine::Preferences().Set(key, value);
            }
            engine::Preferences().SetString(damage.key, damage.stored);
            app::StartGame();
            EXPECT_NO_THROW(Play(fmt::format("wait-for {} 90\n{}", screen, then)));
            EXPECT_NE(engine::Preferences().GetString(damage.key), damage.stored);
            EXPECT_EQ(engine::Preferences().GetInt("ferrowind_battle_statistic_total_battles_count", -1),
                      battles);
            // A ship with no skin or no weapons could be neither shown nor sailed.
            EXPECT_TRUE(engine::Preferences().HasKey("ferrowind_equipped_skin_sloop"));
            EXPECT_TRUE(engine::Preferences().HasKey("ferrowind_equipped_weapons_sloop"));
        }
    }
};

TEST_F(DamagedSave, APlayerWhoHasPlayedStillReachesTheHarbour) {
    Play(gui::menus::TutorialBattles());
    StartOnEachDamage("Main_Screen", "tap \"Battle!\"\nwait-for In_Game_Screen 120");
}

TEST_F(DamagedSave, ANewPlayerStillReachesTheFirstTutorialBattle) {
    StartOnEachDamage("In_Game_Screen");
}

// The player's host.json only overrides what the game carries: one that cannot be read costs its changes.
TEST_F(DamagedSave, AHostFileThatCannotBeReadIsIgnored) {
    for (const char* text :
         {R"({ "networkStatus": 1, })", R"({ "contentServerTimeout": "ten" })", "garbage"}) {
        SCOPED_TRACE(text);
        Restart();
        std::ofstream(DataFolder() / "host.json") << text;
        app::StartGame();
        EXPECT_NO_THROW(Play("wait-for In_Game_Screen 90"));
    }
}

}  // namespace
