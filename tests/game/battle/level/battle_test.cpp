/*
 * Plays complete common-mode battles on the game's own services and checks the turn flow, results,
 * teardown, matchmaking, analytics and aiming. The Battle fixture queues the services, steps the
 * updater with the engine and sets both sides up as emulated. A battle test usually adjusts the
 * developer overrides, calls StartBattle to get a level waiting in its first player_action, acts
 * on teams or events, runs the engine until a condition holds, and closes with EndBattle.
 * Overrides that shape the columns must be set before StartBattle, because matchmaking reads them
 * there. Handlers added by StartBattle gather finishes and entered flow states in two vectors that
 * last for the whole test.
 */
#include <cmath>
#include <memory>
#include <tuple>

#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/task.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/rect_transform.h"
#include "framework/container/service_container.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/level/common_level.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/common_matchmaking.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/observers/experience_observer.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/battle/level/observers/perfect_observer.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/team_placer.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/content/assets_loader.h"
#include "game/content/settings_service.h"
#include "game/flow/analytics/data_collector_service.h"
#include "game/flow/analytics/event_data_mediator.h"
#include "game/flow/level_sequence/level_states.h"
#include "game/flow/states/common_states.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/battle/aim_controller.h"
#include "support/game/battle_services.h"
#include "tools/emulator/battle_emulator_config.h"
#include "tools/emulator/battle_emulator_manager.h"

namespace game::level {
namespace {

// The common mode as its settings record has it.
class CommonMode final : public engine::Owner, public level::ICommonModeService {
public:
    static constexpr framework::InitQueueService<level::ICommonModeService> InitQueue{3100};

    const engine::Asset<CommonModeConfig>& Config() const override { return config; }
    bool IsAvailable() const override { return true; }

private:
    // Built in code rather than read from content. Members left out of the designated initializer
    // keep the defaults that CommonModeConfig gives them.
    engine::Asset<CommonModeConfig> config{
        std::make_shared<CommonModeConfig>(CommonModeConfig{.winSoftCurrencyBonusMin = 20,
                                                            .winSoftCurrencyBonusMax = 41,
                                                            .loseSoftCurrencyBonusMin = 5,
                                                            .loseSoftCurrencyBonusMax = 16})};
};

// Whole common battles on the game's own scene, two computer columns against each other as the emulator sets
// them up, from the level manager's creation to its teardown.
class Battle : public support::MetaTest {
protected:
    // The argument is the content path of the tanks service to load. The single-ship variant is
    // written for every fixture, but it matters only to one that passes its path; it extends the
    // default service and replaces the fields under "set".
    explicit Battle(const char* tanksService = "services/tanks_service") {
        WriteContent("services/single_ship_tanks_service.json", R"({ "extends": "services/tanks_service",
            "set": { "TanksService": { "tanksStorage": { "defaultSelectedTankId": "sloop", "debugTankIds": [],
                                                         "configs": ["ships/sloop/config"] } } } })");
        // The completion callback writes to this local by reference, so the constructor has to
        // wait for it below before going on. The code after the wait relies on the services being
        // up.
        bool started = false;
        support::QueueBattleServices(tanksService)
            .AddService<CommonMode>()
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 10));
        // As the application steps its services.
        support::StepUpdaterWithEngine(GetEngine(), this);
        // Comes last, so a test body starts with two complete emulated sides and changes only the
        // values it cares about.
        support::SetUpEmulatedSides();
    }

    // The cache hands out an interface, while the tests need members of the concrete manager. The
    // cast is unchecked, so it relies on the queued services having registered a LevelManager.
    LevelManager& Levels() const {
        return static_cast<LevelManager&>(*services::CachedServices::LevelManager());
    }

    // The battle's first turn is waiting for the left column's action.
    CommonLevel& StartBattle(const std::string& terrain = "OpenSea") {
        const LevelManager& levels = Levels();
        // A new matchmaking manager is made for each battle and asked for its data below, so the
        // overrides as they stand at this call decide both columns. Changing them after
        // StartBattle does not reach ships already described.
        CommonMatchmakingManager matchmaking(levels.GetMatchmakingConfig());
        const arena::ColorSchemesStorage& schemes = levels.GetColorSchemesStorage();
        // One id selects both the terrain and the colour scheme, so a caller can only pass a name
        // that both storages know. The colour scheme config is copied into an asset of its own,
        // apart from the object in the storage; the terrain config is passed on as the storage
        // returns it.
        LevelConfigData config{
            .currentColorSchemeId = terrain,
            .currentTerrainId = terrain,
            .colorSchemeConfig = engine::Asset<arena::ColorSchemeConfig>(
                std::make_shared<arena::ColorSchemeConfig>(*schemes.GetConfig(LevelType::Common))),
            .terrainConfig = levels.GetTerrainsStorage().GetConfig(LevelType::Common),
        };
        auto initData = std::make_shared<CommonLevelInitData>(config, matchmaking.GetMatchmakingData(),
                                                              std::make_shared<LevelCallbackSettings>());
        // Creation is a task that moves on only while the engine is stepped, hence the wait on
        // IsDone before Result is asked for and the current level is read.
        engine::Task<> creation = Levels().CreateLevel(initData, {});
        EXPECT_TRUE(RunUntil([&]() -> bool { return creation.IsDone(); }, 20));
        creation.Result();
        auto* level = dynamic_cast<CommonLevel*>(Levels().CurrentLevel());
        EXPECT_NE(level, nullptr);
        // The handlers are added after creation but before the wait for player_action, so the
        // states vector holds the first turn from its first state on. Both handlers append and
        // nothing here clears the vectors: a test that plays several battles and looks at one of
        // them has to clear them itself.
        level->GetLevelFlowEvents().OnLevelFinished.Add(
            this, [this](LevelResultType result) { results.push_back(result); });
        level->TurnFlow()->OnEnterState.Add(
            this, [this](services::SequencerState& state) { states.push_back(state.StateAlias()); });
        // Names the state that was reached instead if the wait runs out, which tells a stuck flow
        // from one that never started.
        EXPECT_TRUE(RunUntil([&] { return CurrentState() == "player_action"; }, 30)) << CurrentState();
        return *level;
    }

    // Gives an empty string when there is no level or the flow has no current state, so it can be
    // polled in RunUntil and printed in failure messages at any moment of a battle.
    std::string CurrentState() const {
        const BaseLevel* level = Levels().CurrentLevel();
        const services::SequencerState* state = level ? level->TurnFlow()->CurrentState() : nullptr;
        return state ? state->StateAlias() : std::string();
    }

    // Passes on the last reported finish, or Exit when the battle never reported one, as in tests
    // that stop in mid-turn. References into the level, its teams or its ships are dead after this
    // call. A failed ASSERT leaves only this method, and the calling test continues.
    void EndBattle() {
        engine::Task<> destruction =
            Levels().DestroyCurrentLevel(results.empty() ? LevelResultType::Exit : results.back(), {});
        ASSERT_TRUE(RunUntil([&]() -> bool { return destruction.IsDone(); }, 20));
        destruction.Result();
        EXPECT_EQ(Levels().CurrentLevel(), nullptr);
    }

    // Applies fatal damage ship by ship within one call, with no engine step between ships, so the
    // flow next runs with the whole column gone. Ships that are already sunk are skipped and take
    // no second fatal blow.
    static void Sink(Team& team) {
        for (VehicleEntity* entity : team.VehicleEntities()) {
            if (entity->Controller().IsAlive()) {
                entity->Controller().ApplyFatalDamage();
            }
        }
    }

    // What the world holds besides the services and their pools: objects, tweens, waiting tasks, per-frame
    // registrations, and handlers on the developer panel's events, which outlive every battle.
    struct Census {
        int objects = 0;
        int tweens = 0;
        int tasks = 0;
        int updated = 0;
        // Counts only handlers whose owner is still alive; a subscription left behind by a
        // destroyed owner does not add to it.
        int cheatHandlers = 0;
        bool operator==(const Census&) const = default;
    };

    // Counts the object itself and then its descendants by recursion: a root with two childless
    // children gives 3.
    static int CountObjects(const engine::SceneObject& object) {
        int count = 1;
        for (const engine::SceneObject* child : object.Children()) {
            count += CountObjects(*child);
        }
        return count;
    }

    // The numbers mean little alone, since the services have objects and registrations of their
    // own. Tests take one census before a battle and compare later ones against it field by field,
    // so a failure tells which kind of thing was left behind.
    Census TakeCensus() const {
        int cheatHandlers = 0;
        const overrides::GameplayTabEvents& cheats = overrides::GameplayTab();
        // The casts bring the five events to their common base, because an initializer list needs
        // a single pointer type.
        for (const engine::EventCore* event :
             {static_cast<const engine::EventCore*>(&cheats.OnCurrentTankKillRequested),
              static_cast<const engine::EventCore*>(&cheats.OnCurrentTankSetLowHPRequested),
              static_cast<const engine::EventCore*>(&cheats.OnOpponentTankKillRequested),
              static_cast<const engine::EventCore*>(&cheats.OnOpponentTanksKillRequested),
              static_cast<const engine::EventCore*>(&cheats.OnOpponentTanksSetLowHPRequested)}) {
            for (const auto& subscription : event->Subscriptions()) {
                cheatHandlers += subscription.owner.IsAlive() ? 1 : 0;
            }
        }
        // The pools keep what a battle gave back for the next one: that is theirs, not the battle's.
        int objects = 0;
        // The pool's root is left out with everything below it. Otherwise the first battle to fill
        // the pools would look like a leak.
        for (const engine::SceneObject* root : engine::GetScene().Roots()) {
            if (root->Name() != "PoolManager") {
                objects += CountObjects(*root);
            }
        }
        // The values follow the declaration order of Census. All five are ints, so a swapped pair
        // would still compile and would report the wrong kind of leak.
        return {objects, engine::RunningTweenCount(), engine::WaitingTaskCount(),
                static_cast<services::UpdaterService&>(*services::CachedServices::Updater())
                    .LiveRegistrationsCount(),
                cheatHandlers};
    }

    // One entry for each finish the level reports, oldest first. An empty vector means that no
    // finish has been heard, and EndBattle reads the last entry.
    std::vector<LevelResultType> results;
    // The alias of each state entered since StartBattle added its handler, in order and with
    // repeats, so a second turn adds its states after those of the first.
    std::vector<std::string> states;
};

// The columns face each other across a strait about one column long, with room to sail backwards, on every
// battlefield: each field's surface line is as long as puts the leaders there.
TEST_F(Battle, TheColumnsStandOneColumnApartOnEveryBattlefield) {
    // Each field gets a battle of its own, ended before the next begins, because the manager holds
    // one current level at a time.
    for (const char* id : {"OpenSea", "HighIsland", "Archipelago", "Canyon", "Ice"}) {
        SCOPED_TRACE(id);
        CommonLevel& level = StartBattle(id);
        TeamManager& teams = level.GetTeamManager();
        // A reference into the level's terrain, valid until EndBattle at the bottom of the loop.
        const engine::Bounds& motion = level.Terrain().BoundsHolder().motionBounds;
        EXPECT_NEAR(teams.LeftTeamEntity()->Controller().CenterPosition().x, -108, 2);
        EXPECT_NEAR(teams.RightTeamEntity()->Controller().CenterPosition().x, 108, 2);
        // With leaders near 108 and about 21 units between neighbours, the ships of a side stand
        // at distances of roughly 66, 87, 108, 129 and 150 from the middle. The innermost
        // therefore clears the limit of 60 by only about 6 units, and a wider spacing or a nearer
        // leader would break this check.
        for (const auto& side : {teams.LeftTeamEntities(), teams.RightTeamEntities()}) {
            for (const VehicleEntity* entity : side) {
                const float x = entity->Controller().CenterPosition().x;
                EXPECT_GT(std::abs(x), 60) << "a ship stands by the islands in the middle";
                EXPECT_LT(std::abs(x), motion.Max().x) << "a ship stands where it may not sail";
            }
        }
        EndBattle();
    }
}

// With the log on, the level manager writes the steps of making the level once it stands.
TEST(LevelManagerFailures, CarryTheirTexts) {
    EXPECT_STREQ(IncorrectLevelSceneException().what(), "Level scene cannot be loaded.");
    EXPECT_STREQ(WrongTypeOfLevelException().what(), "Wrong type of Level for this script.");
}

TEST_F(Battle, TheLevelManagerLogsHowTheLevelWasMade) {
    // Has to be on before StartBattle, since the lines of interest are written while the level is
    // being created.
    GetEngine().SetLogEnabled(true);
    std::vector<std::string> steps;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) {
        // Keeps the text before the first " - ", or the whole line when there is none. The prefix
        // "LevelManager : " is 15 characters long, so "LevelManager : Scene loaded - x" is stored
        // as "Scene loaded". The lines ending in Delta and Total are dropped, which leaves just
        // the named steps.
        const std::string_view step = line.substr(0, line.find(" - "));
        if (line.starts_with("LevelManager : ") && !step.ends_with("Delta") && !step.ends_with("Total")) {
            steps.emplace_back(step.substr(15));
        }
    });
    StartBattle();
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Level creation started", "Scene loading started", "Scene loaded",
                                        "Level initialization started", "Level initialized"}));
    // The handler holds a reference to the local vector, while the engine goes on logging during
    // the fixture's teardown. It has to be removed before the vector goes out of scope.
    GetEngine().OnLog.RemoveAll(this);
}

TEST_F(Battle, AFlowCanWaitForTheLevelToStart) {
    StartBattle();
    const auto flow = services::FlowSequencer::Create("Waiting");
    auto& wait = flow->CreateState<flow::WaitForLevelStartState>("wait_for_level_start");
    auto& next = flow->CreateState<flow::EmptyState>("next");
    wait.GoesTo(next);
    flow->SetState(wait);
    // A level that is loaded and already waiting for its first action does not release the wait.
    // The state must still be current after this step.
    Step();
    EXPECT_EQ(flow->CurrentState(), &wait);
    // The wait ends on this event, not on the level's existence. The flow moves on when it is
    // stepped next.
    Levels().CurrentLevel()->GetLevelFlowEvents().StartLevel();
    Step();
    EXPECT_NE(flow->CurrentState(), &wait);
}

// The gameplay state's level-loaded callback runs at the end of every entry.
TEST_F(Battle, TheGameplayStateCallsItsLevelLoadedCallbackOnEachEntry) {
    StartBattle();
    const auto flow = services::FlowSequencer::Create("Gameplay");
    auto& gameplay = flow->CreateState<flow::GameplayState>("gameplay_common");
    auto& next = flow->CreateState<flow::EmptyState>("next");
    int loaded = 0;
    // The expectations follow SetState with no engine step between, so the callback has to run
    // inside the state's entry, not on a later step.
    gameplay.OnLevelLoaded = [&] { ++loaded; };
    flow->SetState(gameplay);
    EXPECT_EQ(loaded, 1);
    // Leaving for the empty state makes the next SetState a real second entry into the gameplay
    // state.
    flow->SetState(next);
    flow->SetState(gameplay);
    EXPECT_EQ(loaded, 2);
    // The gameplay state is left while the level still stands; only then is the battle destroyed.
    flow->SetState(next);
    EndBattle();
}

// The kit's level-finish event knows no draw: it reports one as a failure.
TEST(GameplayStates, ReportEachResultOfABattleToTheKitsLevelFinish) {
    using LevelResult = sdk::analytics::CommonEvents::LevelResult;
    const auto reported = &flow::GameplayState::LevelResultByLevelResult;
    EXPECT_EQ(reported(LevelResultType::Success), LevelResult::Complete);
    EXPECT_EQ(reported(LevelResultType::Fail), LevelResult::Fail);
    EXPECT_EQ(reported(LevelResultType::Draw), LevelResult::Fail);
    EXPECT_EQ(reported(LevelResultType::Exit), LevelResult::Exit);
    // None has no counterpart in the kit and throws instead of being reported as some result.
    EXPECT_THROW(reported(LevelResultType::None), std::out_of_range);
}

TEST_F(Battle, OpensWithTwoColumnsOfFiveAndTheLeftActingFirst) {
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    EXPECT_EQ(teams.ActingTeamType(), TeamType::Left);
    EXPECT_EQ(teams.LeftTeamEntities().size(), 5u);
    EXPECT_EQ(teams.RightTeamEntities().size(), 5u);
    // Positions run from 0 to 4, so index 2 is the middle of five.
    EXPECT_EQ(teams.LeftTeamEntity(), teams.LeftTeamEntities()[2]) << "the middle ship leads";
    // The comparison is exact: it fails if a state is added, skipped or entered twice before the
    // first action, and also if StartBattle subscribed too late to see drop_bonus_box.
    EXPECT_EQ((std::vector<std::string>(states.begin(), states.end())),
              (std::vector<std::string>{"drop_bonus_box", "pre_turn", "affects", "player_action"}));
    EndBattle();
}

TEST_F(Battle, EndsInAWinALossAndADraw) {
    struct Case {
        bool sinkLeft;
        bool sinkRight;
        LevelResultType result;
    };
    // The two flags say which columns are sunk, and the result is seen from the left side: sinking
    // the right column is a success, sinking the left a failure, sinking both a draw.
    for (const Case& c :
         {Case{false, true, LevelResultType::Success}, Case{true, false, LevelResultType::Fail},
          Case{true, true, LevelResultType::Draw}}) {
        // Both vectors still hold the previous case's entries. Without clearing them, the wait for
        // a result below would be over at once.
        results.clear();
        states.clear();
        // Gives work put off by the fixture's set-up or by the previous case time to finish before
        // the baseline is counted.
        Step(2);
        const Census before = TakeCensus();
        CommonLevel& level = StartBattle();
        TeamManager& teams = level.GetTeamManager();
        // Both columns of the draw case are sunk with no engine step between them, so the flow
        // finds them gone together and does not end the battle on the first.
        if (c.sinkRight) {
            Sink(teams.RightTeam());
        }
        if (c.sinkLeft) {
            Sink(teams.LeftTeam());
        }
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 60)) << CurrentState();
        EXPECT_EQ(results, std::vector<LevelResultType>{c.result});
        EXPECT_NE(std::find(states.begin(), states.end(), "death"), states.end());
        EXPECT_EQ(states.back(), "final");

        // Torn down, but still loaded: nothing of it may still be stepped or hear the developer panel.
        level.Deinitialize();
        Step(2);
        // Objects and waiting tasks are not compared yet, because the level's scene is still
        // loaded at this point. They are checked once EndBattle has destroyed it.
        const Census tornDown = TakeCensus();
        EXPECT_EQ(tornDown.updated, before.updated) << "per-frame registrations after the teardown";
        EXPECT_EQ(tornDown.cheatHandlers, before.cheatHandlers);
        EXPECT_EQ(tornDown.tweens, before.tweens) << "tweens after the teardown";

        EndBattle();
        Step(2);
        // A wreck's last sound may still ring out under the sound service; a loop left running never does.
        (void)RunUntil([&] { return TakeCensus().objects == before.objects; }, 5);
        // The result of the wait above is deliberately dropped: if the count never comes back to
        // the baseline, the object check below fails with both numbers.
        const Census after = TakeCensus();
        EXPECT_EQ(after.objects, before.objects) << "objects left by the battle";
        EXPECT_EQ(after.tweens, before.tweens) << "tweens left by the battle";
        EXPECT_EQ(after.tasks, before.tasks) << "tasks left by the battle";
        EXPECT_EQ(after.updated, before.updated) << "per-frame registrations left by the battle";
        EXPECT_EQ(after.cheatHandlers, before.cheatHandlers);
    }
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// Matches by the owner's lifetime handle, so it counts the subscriptions made for exactly this
// object. An owner that subscribed again without letting go of its first subscription gives 2, one
// that unsubscribed gives 0.
int SubscriptionsOf(const engine::EventCore& event, const engine::Owner& owner) {
    int count = 0;
    for (const auto& subscription : event.Subscriptions()) {
        count += subscription.owner == engine::LifetimeOf(&owner) ? 1 : 0;
    }
    return count;
}

TEST_F(Battle, ATornDownBattleNeverReportsItsFinish) {
    CommonLevel& level = StartBattle();
    Sink(level.GetTeamManager().RightTeam());
    // Entering final and reporting the finish are separate moments. The wait stops as soon as the
    // state is entered, which puts the teardown between the two.
    ASSERT_TRUE(RunUntil([&] { return CurrentState() == "final"; }, 60)) << CurrentState();
    level.Deinitialize();
    // Runs past the time when the finish would have been reported; checking right after
    // Deinitialize would prove nothing. As results stays empty, EndBattle then destroys the level
    // with Exit.
    RunFor(5);
    EXPECT_TRUE(results.empty()) << "the finish was due after the teardown";
    EndBattle();
}

// The player sails the left column. Its first action ends without a shot; the computer's turn follows, then
// the player's again, and the observers must hear the opponent once.
TEST_F(Battle, ObserversHearEachTurnOnceAndNothingAfterTheirTeardown) {
    // Set before StartBattle, because the side's controller is chosen when matchmaking describes
    // its ships.
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    CommonLevelContentController& content = level.Content();
    auto* perfectObserver = level.Object().FindDescendant("Observers")->GetComponent<PerfectObserver>();
    auto* experienceObserver = level.Object().FindDescendant("Observers")->GetComponent<ExperienceObserver>();
    ASSERT_NE(perfectObserver, nullptr);
    ASSERT_NE(experienceObserver, nullptr);
    std::vector<std::string> perfects;
    content.GetPerfectEvents().OnPerfectCreated.Add(this,
                                                    [&](const std::string& id) { perfects.push_back(id); });

    // The whole living column finishes its action, not only the leader, and the turn passes on
    // without a shot.
    for (VehicleEntity* entity : teams.LeftTeam().GetAliveTeamEntities()) {
        entity->Controller().FinishAction();
    }
    // The wait for the right side has to come first. The second condition, left acting in
    // player_action, describes where the battle stood a moment ago and could be met before the
    // turn has moved at all.
    ASSERT_TRUE(RunUntil([&] { return teams.ActingTeamType() == TeamType::Right; }, 30)) << CurrentState();
    ASSERT_TRUE(RunUntil(
        [&] { return teams.ActingTeamType() == TeamType::Left && CurrentState() == "player_action"; }, 120))
        << CurrentState();

    vehicles::VehicleController& opponent = teams.OpponentVehicleEntity()->Controller();
    // Read after a full round, when the observers have gone through a change of turns and back.
    // Exactly one subscription each shows that the earlier turn's hooks were let go before new
    // ones were taken; a leftover would make it 2.
    const engine::EventCore& damaged = opponent.ReadOnlyVehicleEvents().OnVehicleDamaged;
    EXPECT_EQ(SubscriptionsOf(damaged, *perfectObserver), 1);
    EXPECT_EQ(SubscriptionsOf(damaged, *experienceObserver), 1)
        << "the player's turns count whichever ship of the column leads";
    // Drops whatever was praised during the computer's turn, so that only the blow below is
    // counted.
    perfects.clear();
    weapons::DamageData blow = weapons::DamageData::From("test");
    blow.clampedDamage = blow.fullDamage = 5;
    opponent.ApplyDamage(blow);
    EXPECT_EQ(perfects, std::vector<std::string>{PerfectIds::Hit}) << "one hit, praised once";

    // Deinitialize leaves the ships in place, so the event can still be inspected for handlers.
    // After EndBattle the reference would be dead.
    level.Deinitialize();
    EXPECT_EQ(SubscriptionsOf(damaged, *perfectObserver), 0);
    EXPECT_EQ(SubscriptionsOf(damaged, *experienceObserver), 0);
    EndBattle();
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

using MatchmakingInGarage = Battle;

// Casting to a reference throws std::bad_cast when the record is of another kind, which fails the
// test at that spot. The result points into the record and lives only as long as its shared
// pointer keeps it.
const TankCreationData& Tank(const std::shared_ptr<VehicleCreationData>& record) {
    return dynamic_cast<const TankCreationData&>(*record);
}

TEST_F(MatchmakingInGarage, BuildsTheEmulatorsSidesAsConfigured) {
    // Only the right side is changed, so the checks further down can tell an override that reached
    // its own side from one that reached both.
    overrides::DevOverrides().right.tankPromotion = 3;
    overrides::DevOverrides().right.aiDifficulty = 6;
    CommonMatchmakingManager matchmaking(Levels().GetMatchmakingConfig());
    const MatchmakingData data = matchmaking.GetMatchmakingData();
    ASSERT_EQ(data.at(TeamType::Left).size(), 5u);
    ASSERT_EQ(data.at(TeamType::Right).size(), 5u);
    for (const auto& [side, records] : data) {
        for (const auto& record : records) {
            EXPECT_EQ(record->ToString(), records.front()->ToString()) << "five copies of one ship";
            // This field and promotion, checked further down, are separate. The override of 3
            // lands in promotion, while tankPromotion stays 0 on both sides.
            EXPECT_EQ(Tank(record).tankPromotion, 0) << "copies start unpromoted";
            EXPECT_TRUE(Tank(record).canUseLockedWeapons);
            EXPECT_EQ(record->actorType, ActorType::Ai);
            ASSERT_EQ(record->weapons.size(), 1u);
            EXPECT_EQ(record->weapons.front().WeaponLevel(), 1);
            EXPECT_EQ(record->rank, 1);
        }
    }
    EXPECT_EQ(data.at(TeamType::Left).front()->id, "sloop");
    const auto& right = *data.at(TeamType::Right).front();
    EXPECT_EQ(right.id, "tug");
    EXPECT_EQ(right.aiDifficulty, 6);
    EXPECT_EQ(right.promotion, 3) << "the overrides have the last word";

    // The manager made above is used again: overrides are read at each GetMatchmakingData call,
    // not when the manager is constructed.
    overrides::DevOverrides().left.aiRank.reset();
    try {
        matchmaking.GetMatchmakingData();
        // Reached only if nothing was thrown. The catch is written out so the message can be
        // compared; an exception of another type escapes it and fails the test as well.
        ADD_FAILURE() << "an emulator side without a rank";
    } catch (const MatchmakingException& error) {
        EXPECT_STREQ(error.what(), "Left Ai rank was not set");
    }
}

TEST_F(MatchmakingInGarage, SaysWhatItGeneratesAndWhichOverridesItTakesWhenTurnedOn) {
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) {
        // The prefix is 16 characters long, trailing space included, and substr(16) drops it.
        // Lines from other parts of the game are ignored.
        if (line.starts_with("Matchmaking >>> ")) {
            lines.emplace_back(line.substr(16));
        }
    });
    GetEngine().SetLogEnabled(true);
    CommonMatchmakingManager matchmaking(Levels().GetMatchmakingConfig());
    matchmaking.GetMatchmakingData();
    // Two switches have to be on for a line to appear: the engine's log, already enabled here, and
    // matchmaking's own logger, which starts turned off.
    EXPECT_THAT(lines, testing::IsEmpty()) << "held back until the logger is turned on";

    matchmaking.Logger().SetLoggingEnabled(true);
    const MatchmakingData data = matchmaking.GetMatchmakingData();
    // One line on the player's statistics, four for generating each side, and one summary for each
    // side: 1 + 2 x 4 + 2 = 11.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_THAT(lines[0], testing::StartsWith("PlayerStats: Rank - "));
    const std::vector<std::string> generation(lines.begin() + 1, lines.begin() + 9);
    EXPECT_EQ(generation, (std::vector<std::string>{
                              "Generating Player tank data for team Left",
                              "Cheat override LeftTankUpgradesLevel",
                              "Cheat override LeftAiDifficulty",
                              "Cheat override LeftTankPromotion",
                              "Generating Ai tank data for team Right",
                              "Cheat override RightTankUpgradesLevel",
                              "Cheat override RightAiDifficulty",
                              "Cheat override RightTankPromotion",
                          }));
    // A side is five copies of one ship, so its summary is the same text five times, joined by
    // commas.
    std::vector<std::string> left(5, data.at(TeamType::Left).front()->ToString());
    EXPECT_EQ(lines[9], "Team Left: " + engine::Join(",", left));
    EXPECT_THAT(lines[10], testing::StartsWith("Team Right: "));
    // The handler refers to the local vector of lines and must not outlive it.
    GetEngine().OnLog.RemoveAll(this);
}

TEST_F(MatchmakingInGarage, MeetsThePlayerWithAScriptedOpponentFirstAndAnAdaptiveOneLater) {
    // Clears both emulated sides and the emulator flag along with them, so matchmaking takes the
    // player's own ship and picks an opponent for it.
    overrides::DevOverrides() = {};
    services::CachedServices::Tanks()->TryUnlockTank("sloop");
    CommonMatchmakingManager matchmaking(Levels().GetMatchmakingConfig());
    // Kept for the whole test, because the player reference below points into it and is still read
    // for its level in the loop.
    const MatchmakingData first = matchmaking.GetMatchmakingData();
    const VehicleCreationData& player = *first.at(TeamType::Left).front();
    EXPECT_EQ(player.actorType, ActorType::Player);
    EXPECT_FALSE(Tank(first.at(TeamType::Left).front()).canUseLockedWeapons);
    const VehicleCreationData& scripted = *first.at(TeamType::Right).front();
    EXPECT_EQ(scripted.actorType, ActorType::Ai);
    EXPECT_EQ(scripted.aiDifficulty, 1);
    EXPECT_EQ(scripted.healthMultiplier, 0.6f) << "the first battle's scripted opponent";

    meta::BattleStatisticPrefs& statistics = services::CachedServices::PlayerPrefs()->BattleStatistic();
    // Twenty wins out of twenty battles and a long streak describe a player who never loses, and
    // put the count well past the first, scripted battle. Matchmaking has to notice the change
    // without being made again.
    statistics.SetTotalBattlesCount(20);
    statistics.SetTotalBattlesWon(20);
    statistics.SetWinStreak(18);
    std::set<std::string> models;
    // One opponent could match the last by chance, so six are drawn and their ids put in a set.
    // More than one distinct id is enough to show that the model varies.
    for (int battle = 0; battle < 6; ++battle) {
        const MatchmakingData data = matchmaking.GetMatchmakingData();
        const VehicleCreationData& adaptive = *data.at(TeamType::Right).front();
        EXPECT_EQ(adaptive.aiDifficulty, 15) << "a player who always wins meets the strongest computer";
        EXPECT_EQ(adaptive.weapons.size(), data.at(TeamType::Left).front()->weapons.size());
        EXPECT_GE(adaptive.level, 1);
        EXPECT_LE(adaptive.level, player.level + 2);
        models.insert(adaptive.id);
    }
    EXPECT_GT(models.size(), 1u) << "the opponent's model changes from battle to battle";

    // A player down to a single weapon meets an opponent with a single weapon, one usable from the start.
    const auto equipment = services::CachedServices::EquipmentService();
    // Leaves only the first of the equipped weapons. The same matchmaking manager is asked again,
    // so the equipment has to be read at each call.
    equipment->EquipWeapons({equipment->GetEquippedWeapons("sloop").front()}, "sloop");
    const MatchmakingData single = matchmaking.GetMatchmakingData();
    ASSERT_EQ(single.at(TeamType::Left).front()->weapons.size(), 1u);
    EXPECT_EQ(single.at(TeamType::Right).front()->weapons.size(), 1u);
}

// Each value that an emulated side lacks is named, with its side.
TEST_F(MatchmakingInGarage, AnEmulatedSideNamesTheValueItLacks) {
    using Side = overrides::OverrideDevContentProperties::Side;
    // Each entry pairs a step that removes one value with the message expected for it. The lambdas
    // capture nothing, which lets them convert to plain function pointers.
    const struct {
        void (*drop)(Side&);
        const char* message;
    } cases[] = {
        {[](Side& side) { side.aiDifficulty.reset(); }, "Ai difficulty was not set"},
        {[](Side& side) { side.aiRank.reset(); }, "Ai rank was not set"},
        {[](Side& side) { side.tankUpgradesLevel.reset(); }, "Ai tank upgrade level was not set"},
        {[](Side& side) { side.tankPromotion.reset(); }, "Ai tank promotion was not set"},
        {[](Side& side) { side.tankId.clear(); }, "tank id is null"},
        {[](Side& side) { side.emulatorEquipment.reset(); }, "emulator equipment is null"},
    };
    for (const auto& c : cases) {
        for (const bool left : {true, false}) {
            // Restores every value before the next is dropped. Without it, values removed by
            // earlier cases would still be missing and the first of them would be named instead.
            // The six cases on two sides make twelve runs.
            support::SetUpEmulatedSides();
            c.drop(left ? overrides::DevOverrides().left : overrides::DevOverrides().right);
            // The side's name and a space go in front of the message, for example "Right Ai rank
            // was not set".
            const std::string expected = std::string(left ? "Left " : "Right ") + c.message;
            CommonMatchmakingManager matchmaking(Levels().GetMatchmakingConfig());
            EXPECT_THAT([&] { matchmaking.GetMatchmakingData(); },
                        testing::ThrowsMessage<MatchmakingException>(expected));
        }
    }
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// Loads the tanks service whose storage lists just one ship config, so matchmaking has a single
// model to choose from. The content itself is written by the base constructor before the services
// are queued.
class SingleModelMatchmaking : public Battle {
protected:
    SingleModelMatchmaking() : Battle("services/single_ship_tanks_service") {}
};

TEST_F(SingleModelMatchmaking, KeepsTheOnlyModelEvenIfItCameLastTime) {
    // Without the emulated sides the opponent is chosen by matchmaking instead of being dictated
    // by the overrides.
    overrides::DevOverrides() = {};
    services::CachedServices::Tanks()->TryUnlockTank("sloop");
    // Moves the player past the scripted first battle to the opponents that are chosen.
    services::CachedServices::PlayerPrefs()->BattleStatistic().SetTotalBattlesCount(20);
    // Marks the one available ship as the last opponent. If a repeat were ruled out strictly, no
    // candidate would remain; the choice has to fall back to the same ship.
    services::CachedServices::PlayerPrefs()->GetMatchmakingPrefs().SetLastSelectedTankId("sloop");
    CommonMatchmakingManager matchmaking(Levels().GetMatchmakingConfig());
    for (int battle = 0; battle < 3; ++battle) {
        EXPECT_EQ(matchmaking.GetMatchmakingData().at(TeamType::Right).front()->id, "sloop");
    }
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

TEST_F(Battle, TheMiddleLivingShipLeadsAsTheColumnLosesShips) {
    CommonLevel& level = StartBattle();
    Team& left = level.GetTeamManager().LeftTeam();
    // Copied before any ship sinks, so the indices in the table below go on meaning the original
    // places in the column.
    const std::vector<VehicleEntity*> column = left.VehicleEntities();
    // Of five the third leads; of four the third; of three the second; of two the second; of one that one.
    const std::pair<int, int> sinkings[] = {{2, 3}, {3, 1}, {1, 4}, {4, 0}};
    // The leader is the living ship at index count / 2, rounded down. After ship 2 sinks, 0, 1, 3
    // and 4 live and index 2 is ship 3; after 3 sinks, 0, 1 and 4 live and index 1 is ship 1;
    // after 1 sinks, 0 and 4 live and index 1 is ship 4; then only ship 0 is left.
    for (const auto& [sunk, next] : sinkings) {
        column[sunk]->Controller().ApplyFatalDamage();
        EXPECT_EQ(left.ActingVehicleEntity(), column[next]) << "after ship " << sunk << " sank";
        // The placer works the leader out from the bare list while the team keeps its own answer.
        // The two have to agree after each sinking, and at once, since no engine step runs
        // between.
        EXPECT_EQ(TeamPlacer::GetActingEntity(column), column[next]);
        EXPECT_TRUE(column[next]->IsActing());
        EXPECT_FALSE(column[sunk]->IsActing());
    }
    EXPECT_EQ(TeamPlacer::GetAliveEntities(column), std::vector<VehicleEntity*>{column[0]});
    column[0]->Controller().ApplyFatalDamage();
    // With the whole column sunk the leader is null, so callers have to check before using it.
    EXPECT_EQ(TeamPlacer::GetActingEntity(column), nullptr) << "none lives";
    EndBattle();
}

TEST_F(Battle, HitsFuelBothSides) {
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    TeamFuelController& own = teams.LeftTeam().FuelController();
    TeamFuelController& other = teams.RightTeam().FuelController();
    // Both amounts are taken before the blow, because the checks are on the gain and not on the
    // total a battle starts with.
    const float ownBefore = own.CurrentFuelAmount();
    const float otherBefore = other.CurrentFuelAmount();
    weapons::DamageData blow = weapons::DamageData::From("test");
    blow.clampedDamage = blow.fullDamage = 5;
    teams.LeftTeamEntities()[0]->Controller().ApplyDamage(blow);
    // The side that is hit gains three hundredths of its maximum and the other side one hundredth:
    // with a maximum of 100, that would be 3 and 1.
    EXPECT_NEAR(own.CurrentFuelAmount() - ownBefore, 0.03f * own.MaxFuelAmount(), 1e-3f);
    EXPECT_NEAR(other.CurrentFuelAmount() - otherBefore, 0.01f * other.MaxFuelAmount(), 1e-3f);
    EXPECT_EQ(teams.LeftTeam().HealthPoints(), teams.LeftTeam().MaxHealthPoints() - 5);
    EndBattle();
}

// A computer's turn that cannot be planned (here: every opponent sinking as it begins) still ends with a
// shot.
TEST_F(Battle, AComputerTurnThatFailsStillEnds) {
    CommonLevel& level = StartBattle();
    // Lets the first computer turn pass untouched, so the handler added next acts on a later one.
    ASSERT_TRUE(RunUntil([&] { return std::ranges::find(states, "switch_player") != states.end(); }, 120));
    bool sunk = false;
    // The opponent is looked up inside the handler because it depends on whose turn it is at that
    // moment. The flag makes the sinking happen on the first player_action only. The handler
    // refers to locals of the test, and EndBattle removes the flow before they go.
    level.TurnFlow()->OnEnterState.Add(this, [&](services::SequencerState& state) {
        if (state.StateAlias() == "player_action" && !sunk) {
            sunk = true;
            Sink(level.GetTeamManager().OpponentTeam());
        }
    });
    // The first turn has already entered shoot. Clearing the list makes the check below speak only
    // of the turn that was disturbed.
    states.clear();
    EXPECT_TRUE(RunUntil([&] { return !results.empty(); }, 120)) << CurrentState();
    EXPECT_TRUE(sunk);
    EXPECT_NE(std::ranges::find(states, "shoot"), states.end()) << testing::PrintToString(states);
    EndBattle();
}

// When the computer's leader sinks in mid-turn, the next leader carries the turn on to its shot.
TEST_F(Battle, AComputerTurnGoesOnWithTheNextLeader) {
    CommonLevel& level = StartBattle();
    // The first wait ends the opening turn and the second reaches the action of the next one.
    // Waiting for player_action alone would be met at once, as StartBattle returns in that state.
    ASSERT_TRUE(RunUntil([&] { return std::ranges::find(states, "switch_player") != states.end(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return CurrentState() == "player_action"; }, 120)) << CurrentState();
    RunFor(0.4);  // Planned, and waiting to sail.
    Team& acting = level.GetTeamManager().ActingTeam();
    VehicleEntity* leader = acting.ActingVehicleEntity();
    ASSERT_NE(leader, nullptr);
    // Only a shot entered after the leader sinks should count.
    states.clear();
    leader->Controller().ApplyFatalDamage();
    // The lead passes on within ApplyFatalDamage itself, as no engine step runs in between.
    ASSERT_NE(acting.ActingVehicleEntity(), leader);
    EXPECT_TRUE(RunUntil([&] { return std::ranges::find(states, "shoot") != states.end(); }, 60))
        << CurrentState();
    EndBattle();
}

// The developer panel leaves ships 10 health points; a sunk one stays sunk with nothing.
TEST_F(Battle, TheLowHealthCheatLeavesSunkShipsAlone) {
    CommonLevel& level = StartBattle();
    Team& opponent = level.GetTeamManager().OpponentTeam();
    vehicles::VehicleController& sunk = opponent.VehicleEntities()[0]->Controller();
    sunk.ApplyFatalDamage();
    ASSERT_FALSE(sunk.IsAlive());
    // The handlers run inside Raise, so the health can be read straight after it.
    overrides::GameplayTab().OnOpponentTanksSetLowHPRequested.Raise();
    EXPECT_EQ(sunk.CurrentHealthPoints(), 0);
    for (VehicleEntity* entity : opponent.GetAliveTeamEntities()) {
        EXPECT_EQ(entity->Controller().CurrentHealthPoints(), 10);
    }
    // Four living ships with 10 points each and a sunk one with 0 make 40.
    EXPECT_EQ(opponent.HealthPoints(), 4 * 10);
    EndBattle();
}

TEST_F(Battle, TheFirstMateCallsThePlayersHitsOnceATurn) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    auto& announcer = *level.Object().FindDescendant("AudioAnnouncer")->GetComponent<AudioAnnouncer>();
    weapons::DamageData blow = weapons::DamageData::From("test");
    blow.clampedDamage = blow.fullDamage = 5;
    // Two different ships are hit in the same turn and still make a single announcement. The queue
    // is read before any engine step, so nothing has been taken from it to play yet.
    teams.RightTeamEntities()[0]->Controller().ApplyDamage(blow);
    teams.RightTeamEntities()[1]->Controller().ApplyDamage(blow);
    EXPECT_EQ(announcer.Queue(), std::vector<std::string>{AudioAnnouncerSoundIds::Hit});
    EndBattle();
}

// A heal box mends the player's column whoever takes it; a heal, even one of nothing at full health, is no
// blow: no bell, and no hit for the side at its turn.
TEST_F(Battle, TheFirstMateRingsNoBellForAHeal) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    auto& announcer = *level.Object().FindDescendant("AudioAnnouncer")->GetComponent<AudioAnnouncer>();
    // Counts the damage bells sounding now. A handle may outlast its sound, so IsValid is asked
    // before the sound behind it is read.
    const auto bells = [] {
        const auto& sounds =
            dynamic_cast<media::SoundManager&>(*services::CachedServices::SoundManager()).ActiveSounds();
        return std::ranges::count_if(sounds, [](const media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == "announcer/damage_bell";
        });
    };
    for (VehicleEntity* entity : teams.RightTeamEntities()) {
        entity->Controller().Heal(50);  // At full health: a record of nothing.
    }
    EXPECT_EQ(bells(), 0);
    EXPECT_TRUE(announcer.Queue().empty()) << "a heal is no hit";

    weapons::DamageData blow = weapons::DamageData::From("test");
    blow.clampedDamage = blow.fullDamage = 5;
    vehicles::VehicleController& hurt = teams.RightTeamEntities()[1]->Controller();
    hurt.ApplyDamage(blow);
    EXPECT_EQ(bells(), 1);
    EXPECT_EQ(announcer.Queue(), std::vector<std::string>{AudioAnnouncerSoundIds::Hit});
    // The bell of the blow has to die away first, or the last count could not tell it from one
    // rung by the heal.
    ASSERT_TRUE(RunUntil([&] { return bells() == 0; }, 20));
    hurt.Heal(50);  // Takes its 5 back.
    EXPECT_EQ(hurt.CurrentHealthPoints(), hurt.MaxHealthPoints());
    EXPECT_EQ(bells(), 0);
    EndBattle();
}

// What the analytics carry of a battle, counted from the level's own events and readable after its end.
TEST_F(Battle, TheDataCollectorCountsThePlayersTurnAndKeepsItAfterTheBattle) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    // Declared before the collector, which is initialized with it, and so destroyed after it.
    framework::ServiceContainer container;
    analytics::DataCollectorService collector;
    // Initialized before the battle starts, so the collector is in place when the first turn
    // begins and that turn can be counted.
    collector.InitializeService(container, [] {}, {});
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    EXPECT_EQ(std::tuple(collector.MapId(), collector.MapType()), std::tuple("OpenSea", "OpenSea"));
    EXPECT_EQ(std::tuple(collector.PlayerTank(), collector.EnemyTank()), std::tuple("sloop", "tug"));
    EXPECT_EQ(std::tuple(collector.Turns(), collector.TurnNumber()), std::tuple(1, 1));

    collector.IncreaseWeaponSwitchedCount("rocket");
    collector.IncreaseWeaponSwitchedCount("rocket");
    // Two calls naming the same weapon make one switch, both for the battle and for the turn.
    EXPECT_EQ(std::tuple(collector.WeaponSwitch(), collector.WeaponSwitchPerTurn(), collector.WeaponId()),
              std::tuple(1, 1, "rocket"));
    weapons::DamageData blow = weapons::DamageData::From("test");
    blow.clampedDamage = blow.fullDamage = 7;
    teams.RightTeamEntity()->Controller().ApplyDamage(blow);
    EXPECT_EQ(collector.DamageDoneEnemy(), 7);
    // The percentage is only required to fall, which keeps the check independent of how many
    // health points the ship has.
    EXPECT_LT(collector.EnemyHP(), 100);

    EndBattle();
    // The level no longer exists here, so these values have to come from the collector's own
    // counters and not from the teams.
    EXPECT_EQ(std::tuple(collector.Turns(), collector.WeaponSwitch(), collector.DamageDoneEnemy()),
              std::tuple(1, 1, 7));
}

// The analytics read the leading ship of each side and forward the hooked ships' events for one turn only.
TEST_F(Battle, TheAnalyticsMediatorReadsEachSideAndUnhooksWhatItHooked) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    analytics::EventDataMediator mediator;
    mediator.Initialize({.teamManager = &teams});
    vehicles::VehicleController& player = teams.LeftTeamEntity()->Controller();
    vehicles::VehicleController& enemy = teams.RightTeamEntity()->Controller();
    weapons::DamageData blow = weapons::DamageData::From("test");
    // Half of the maximum should read as 50 percent. The flag chooses the side: false reads the
    // damaged ship on the right, true the untouched one on the left.
    blow.clampedDamage = blow.fullDamage = enemy.MaxHealthPoints() / 2;
    enemy.ApplyDamage(blow);
    EXPECT_EQ(mediator.GetHealthPercent(false), 50);
    EXPECT_EQ(mediator.GetHealthPercent(true), 100);

    int actingDamaged = 0;
    int opponentDamaged = 0;
    int moves = 0;
    mediator.OnActingVehicleDamaged.Add(this, [&](const weapons::DamageData&) { ++actingDamaged; });
    mediator.OnOpponentVehicleDamaged.Add(this, [&](const weapons::DamageData&) { ++opponentDamaged; });
    mediator.OnActingVehicleMoveStarted.Add(this, [&] { ++moves; });
    const weapons::DamageData scratch = weapons::DamageData::From("test");
    // A turn of the left side ends without a shot; the right side's turn hooks anew.
    mediator.SubscribeVehicleEvents(true);
    teams.SwitchActingTeam();
    mediator.SubscribeVehicleEvents(true);
    player.ReadOnlyVehicleEvents().OnVehicleDamaged.Raise(scratch);
    player.ReadOnlyVehicleEvents().OnMoveStarted.Raise();
    // The right side acts now, so the left leader counts as the opponent: its damage goes to the
    // opponent's counter and its move to none. Hooks kept from the first subscription would have
    // made this 1, 1, 1.
    EXPECT_EQ(std::tuple(actingDamaged, opponentDamaged, moves), std::tuple(0, 1, 0));
    // Unhooking while the sides have changed again still frees the ships that were hooked.
    teams.SwitchActingTeam();
    // The left side is acting again while the hooks were taken under the right side's turn.
    // Unhooking has to go by the ships remembered then, not by the present sides, and the events
    // raised below must leave the counters as they were.
    mediator.SubscribeVehicleEvents(false);
    for (vehicles::VehicleController* ship : {&player, &enemy}) {
        ship->ReadOnlyVehicleEvents().OnVehicleDamaged.Raise(scratch);
        ship->ReadOnlyVehicleEvents().OnMoveStarted.Raise();
    }
    EXPECT_EQ(std::tuple(actingDamaged, opponentDamaged, moves), std::tuple(0, 1, 0));
    // Once the level is gone, a mediator nobody cleared reads no sides rather than the freed ones.
    EndBattle();
    // The mediator was never told that the level is going away. It answers with neutral values: no
    // health, its placeholder id and a draw.
    EXPECT_EQ(std::tuple(mediator.GetHealthPercent(true), mediator.GetVehicleId(false), mediator.Result()),
              std::tuple(0, std::string(analytics::EventDataMediator::VehicleIdTestValue),
                         std::string(analytics::EventResultValue::Draw)));
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

using LevelManagement = Battle;

TEST_F(LevelManagement, ChoosesTheSceneByModeAndCountsTheBattles) {
    EXPECT_EQ(LevelManager::GetLevelType(GameMode::RandomInsanity), LevelType::Common) << "the emulator runs";
    // With the emulator running, even RandomInsanity resolves to the common level. Once it is off,
    // each of the two modes gets its own type, and None throws. The flag is set back before
    // StartBattle, which needs the emulated sides.
    overrides::DevOverrides().isBattleEmulatorActive = false;
    EXPECT_EQ(LevelManager::GetLevelType(GameMode::RandomInsanity), LevelType::RandomInsanity);
    EXPECT_EQ(LevelManager::GetLevelType(GameMode::Common), LevelType::Common);
    EXPECT_THROW(LevelManager::GetLevelType(GameMode::None), std::out_of_range);
    overrides::DevOverrides().isBattleEmulatorActive = true;

    meta::CommonPrefs& prefs = services::CachedServices::PlayerPrefs()->Common();
    CommonLevel& level = StartBattle();
    EXPECT_EQ(level.LevelName(), "CommonLevel_0");
    EXPECT_EQ(Levels().LastPlayedLevelResultData(), nullptr);
    // Two finish events followed by one CompleteLevel must count as one played battle, so the
    // count cannot simply follow the events.
    level.GetLevelFlowEvents().FinishLevel(LevelResultType::Success);
    level.GetLevelFlowEvents().FinishLevel(LevelResultType::Success);
    EXPECT_EQ(prefs.LastBattleCompletedDate(), engine::Time().Now().Date());
    Levels().CompleteLevel(LevelResultType::Success);
    EXPECT_EQ(prefs.PlayedBattlesCount(), 1);
    // The number in the name is the count of battles played, looked up at each call. The same
    // level object therefore changes its name from 0 to 1 once it is completed.
    EXPECT_EQ(level.LevelName(), "CommonLevel_1") << "read at each call";
    ASSERT_NE(Levels().LastPlayedLevelResultData(), nullptr);
    EXPECT_EQ(Levels().LastPlayedLevelResultData()->resultType, LevelResultType::Success);
    EndBattle();
    // The current data remains readable after the level is destroyed, and is a different object
    // from the stored data of the last completed battle.
    ASSERT_NE(Levels().CurrentLevelResultData(), nullptr);
    EXPECT_NE(Levels().CurrentLevelResultData(), Levels().LastPlayedLevelResultData()) << "drawn anew";

    StartBattle();
    EXPECT_EQ(Levels().LastPlayedLevelResultData(), nullptr) << "a new battle forgets the last one's results";
    EXPECT_EQ(Levels().CurrentLevelResultData(), nullptr);
    EndBattle();
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

TEST_F(Battle, TheColumnKeepsItsSpacingBehindAMovingLeader) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    Team& left = level.GetTeamManager().LeftTeam();
    vehicles::VehicleController& leader = left.ActingVehicleEntity()->Controller();
    // Positions are measured along the track the column sails on, not in world coordinates, so the
    // spacing also holds where the track bends.
    const float start = leader.SplinePosition();
    // Not so far that the first ship runs aground on the sandbar between the columns.
    leader.StartMove(1);
    RunFor(1);
    leader.FinishMove();
    // Gives the ships behind and ahead time to settle into their places after the leader has
    // stopped.
    RunFor(4);
    ASSERT_GT(leader.SplinePosition() - start, 3) << "the leader sailed ahead";
    // Twenty-one units between neighbours, the first ship ahead of the leader, the last behind.
    const std::vector<VehicleEntity*>& column = left.VehicleEntities();
    // Index 0 is two places ahead of the leader and index 4 two behind. With the leader at 50, the
    // wanted positions are 92, 71, 50, 29 and 8.
    for (int i = 0; i < 5; ++i) {
        const float wanted = leader.SplinePosition() + static_cast<float>(2 - i) * 21;
        EXPECT_NEAR(column[i]->Controller().SplinePosition(), wanted, 1.5f) << "ship " << i;
    }
    EndBattle();
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// Two computer columns fight it out with their own guns, turn by turn, as the emulator plays them.
TEST_F(Battle, PlaysAWholeBattleThroughEveryTurnState) {
    CommonLevel& level = StartBattle();
    // The limit is far larger than in the other tests, because no ship is sunk by the test and the
    // columns have to finish each other with ordinary shots.
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 1200)) << CurrentState();
    EXPECT_NE(results.front(), LevelResultType::Exit);
    // The reported finish has to match what the team manager works out from the ships still alive.
    EXPECT_EQ(results.front(), level.GetTeamManager().GetResult());
    for (const char* state : {"drop_bonus_box", "pre_turn", "affects", "player_action", "shoot",
                              "refresh_weapons", "death", "post_turn", "switch_player", "final"}) {
        EXPECT_NE(std::ranges::find(states, state), states.end()) << state;
    }
    // Every turn passes the fixed part of the cycle in its order.
    for (std::size_t i = 0; i + 2 < states.size(); ++i) {
        if (states[i] == "drop_bonus_box") {
            EXPECT_EQ(states[i + 1], "pre_turn");
            EXPECT_EQ(states[i + 2], "affects");
        }
    }
    EndBattle();
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// The emulator's turn limit falls at the start of the post-turn, before the flow has seen who won: a battle
// won in the last allowed turn is a win, and only one still undecided then is a draw.
TEST_F(Battle, TheEmulatorsTurnLimitDrawsOnlyAnUndecidedBattle) {
    for (const bool sinkRight : {true, false}) {
        // Clears the finish of the previous round, which would otherwise end the wait below
        // immediately and be read as this round's result.
        results.clear();
        tools::emulator::BattleEmulatorConfig config;
        // With a limit of one round, the undecided battle has to be drawn at the end of its very
        // first turn.
        config.maxRoundsInBattle = 1;
        // A new manager for each round, so the win counted in the first does not carry over to the
        // second. It is declared before the level is started and outlives it, since EndBattle
        // comes before the end of the loop body.
        tools::emulator::BattleEmulatorManager emulator;
        CommonLevel& level = StartBattle();
        // Gets the same matchmaking records the ships were built from, so the emulator's
        // statistics describe the columns that actually fight.
        emulator.Initialize(config, level.InitData()->matchmakingData, level.GetTeamManager());
        emulator.StartBattle(level.GetTeamManager(), level.GetLevelFlowEvents());
        // Sunk before the flow runs on, so the win and the turn limit fall due in the same turn
        // and the order between them decides the result.
        if (sinkRight) {
            Sink(level.GetTeamManager().RightTeam());
        }
        ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 120)) << CurrentState();
        EXPECT_EQ(results.front(), sinkRight ? LevelResultType::Success : LevelResultType::Draw);
        emulator.FinishBattle(results.front());
        EXPECT_EQ(emulator.LeftTankStats().battlesWon, sinkRight ? 1 : 0);
        EndBattle();
    }
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// A change of leader within one action enables the aim joystick again: one touch must still be one aiming
// and one shot, not one for each enabling.
TEST_F(Battle, TheAimJoystickAsksOnceAfterTheLeaderChanges) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    TeamManager& teams = level.GetTeamManager();
    engine::SceneObject& stage = engine::Template<>("ui/kit/canvas").Instantiate();
    engine::SceneObject& joystick = engine::Template<>("ui/battle/aim_joystick").Instantiate(&stage);
    // The input script below finds the control by this name, as Aim/Touch.
    joystick.SetName("Aim");
    auto& aim = *joystick.GetComponent<gui::battle::AimController>();
    aim.Initialize(level.GetLevelFlowEvents());
    aim.OnShow();
    // Two ships are set one after the other without hiding the control, as when the lead passes on
    // in mid-action. Handlers added twice would show as counts of 2 below.
    aim.SetActingVehicleEntity(teams.LeftTeamEntities()[2]);
    aim.SetActingVehicleEntity(teams.LeftTeamEntities()[1]);
    int shots = 0;
    int aimings = 0;
    int finishes = 0;
    aim.OnShootRequested.Add(this, [&] { ++shots; });
    level.GetLevelFlowEvents().OnPlayerAimingStarted.Add(this, [&] { ++aimings; });
    level.GetLevelFlowEvents().OnPlayerAimingFinished.Add(this, [&] { ++finishes; });
    // Lets the new canvas be laid out before the script looks for the control's place on the
    // screen.
    Step(2);
    Play("drag Aim/Touch -90 60");
    EXPECT_EQ(aimings, 1);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(finishes, 1);
    // The control is hidden and its canvas destroyed while the level, whose events and ship it was
    // given, still exists.
    aim.OnHidden();
    stage.Destroy();
    EndBattle();
}

}  // namespace
}  // namespace game::level

namespace game::level {
namespace {

// A pull of half the sight's ring (48 of its 96 layout units) stretches the aim as far at every window size:
// by 48 x 2 (dragging back aims forward) / 10 (the handler's sensitivity) x 2280 / 1280 = 17.1 local units,
// a good half of the 30 of full strength.
TEST_F(Battle, TheSameShareOfTheSightsRingAimsAsFarAtEveryWindowSize) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    engine::SceneObject& stage = engine::Template<>("ui/kit/canvas").Instantiate();
    engine::SceneObject& joystick = engine::Template<>("ui/battle/aim_joystick").Instantiate(&stage);
    joystick.SetName("Aim");
    auto& aim = *joystick.GetComponent<gui::battle::AimController>();
    aim.Initialize(level.GetLevelFlowEvents());
    aim.OnShow();
    VehicleEntity& acting = *level.GetTeamManager().ActingVehicleEntity();
    aim.SetActingVehicleEntity(&acting);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Global<engine::Screen>().Resize(width, height);
        // The canvas takes on the new window size during these steps; its rectangle read before
        // them would still belong to the old one.
        Step(2);
        // Turns layout units into pixels, which is what the input script works in. On a canvas 720
        // units tall in a window of 1080 pixels the factor is 1.5, and a pull of 48 units becomes
        // 72 pixels.
        const float pixelsPerUnit =
            static_cast<float>(height) / stage.GetComponent<engine::RectTransform>()->LocalRect().height;
        vehicles::BaseAimHandler& handler = *acting.Controller().CurrentAimHandler();
        // Each size starts from the resting aim, or the pull of the previous size would add to
        // this one. What is checked is the change from that resting vector, not its absolute
        // length.
        handler.ResetAim();
        const engine::Vec2 before = handler.LocalAimVector();
        Play("press Aim/Touch\nmove 0 " + std::to_string(48 * pixelsPerUnit) + "\nrelease");
        EXPECT_NEAR(engine::Length(handler.LocalAimVector() - before), 17.1f, 0.1f);
    }
    aim.OnHidden();
    stage.Destroy();
    EndBattle();
}

// The camera may leave the acting ship at the screen's edge while it aims; the read-out of power and angle
// beside it must still be whole on the screen.
TEST_F(Battle, TheAimReadOutStaysWholeBesideAShipAtTheScreensEdge) {
    overrides::DevOverrides().left.isPlayerControlled = true;
    CommonLevel& level = StartBattle();
    engine::SceneObject& stage = engine::Template<>("ui/kit/canvas").Instantiate();
    engine::SceneObject& overlay = engine::Template<>("ui/battle/aim_info").Instantiate(&stage);
    auto& screen = *stage.GetComponent<engine::RectTransform>();
    auto& aimInfo = *overlay.GetComponent<gui::battle::AimInfoOverlay>();
    // The members are given by position, and the empty braces leave the second at its default.
    aimInfo.Initialize({level.Terrain().BoundsHolder().motionBounds,
                        {},
                        level.MainCamera(),
                        level.GetLevelFlowEvents(),
                        level.GetTeamManager()},
                       screen);
    Step(2);
    engine::Camera& camera = level.MainCamera();
    // Both positions are copied before the camera moves, so the loop places the camera from the
    // same fixed points each time.
    const engine::Vec3 ship = level.GetTeamManager().ActingVehicleEntity()->Controller().Object().Position();
    const engine::Vec3 view = camera.Object().Position();
    // Half of the visible width in world units: the camera's vertical half-size times the aspect.
    // A size of 9 at 16:9 gives 16.
    const float halfWidth = camera.OrthographicSize() * camera.Aspect();
    // For side -1 the camera goes to the right of the ship by 0.95 of the half-width, which puts
    // the ship near the left edge; for 1 it is the other way round.
    for (const float side : {-1.f, 1.f}) {
        // The ship just inside the left edge, then the right one.
        camera.Object().SetPosition(engine::Vec3{ship.x - side * halfWidth * 0.95f, view.y, view.z});
        // Called directly instead of stepping the engine, so nothing else can move the camera
        // between placing it and measuring the overlay.
        aimInfo.CustomUpdate(0);
        // The overlay's rectangle is expressed in the canvas's space, the same one as the screen
        // rectangle it is compared with. The 0.01 allows for rounding when the overlay is pushed
        // right up against the edge.
        const engine::Rect shown = overlay.GetComponent<engine::RectTransform>()->RectIn(stage);
        EXPECT_GE(shown.Min().x, screen.LocalRect().Min().x - 0.01f) << side;
        EXPECT_LE(shown.Max().x, screen.LocalRect().Max().x + 0.01f) << side;
    }
    stage.Destroy();
    EndBattle();
}

}  // namespace
}  // namespace game::level
