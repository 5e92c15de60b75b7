/*
 * Runs whole battles on the game's scene and checks the objects on their ground: animals, graves,
 * supply boxes, mines, barrels, foliage and the recording backdrop. The ObjectsBattle fixture
 * starts the services; a test then calls StartBattle, which returns once the first turn waits for
 * an action, finds the objects through the scene or the level, and calls EndBattle. Most checks
 * listen on the event hubs and let game time run, because boxes rise, animations play and turns
 * pass over many steps. References taken from a battle are good only until its EndBattle.
 */
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/task.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/arena/terrain_object_spawn_config.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/common_level.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/matchmaking/common_matchmaking.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/objects/animal.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/objects/explosive_barrel.h"
#include "game/battle/objects/flocks/boids.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/mine.h"
#include "game/battle/objects/props.h"
#include "game/battle/objects/tank_grave.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/objects/terrain_objects_manager.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/sample_color_change_listener.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/content/assets_loader.h"
#include "game/content/settings_service.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "support/game/battle_services.h"

namespace game::level {
namespace {

// The common mode as its settings record has it.
class CommonMode final : public engine::Owner, public level::ICommonModeService {
public:
    static constexpr framework::InitQueueService<level::ICommonModeService> InitQueue{3100};

    const engine::Asset<CommonModeConfig>& Config() const override { return config; }
    bool IsAvailable() const override { return true; }

private:
    // Built in memory rather than loaded from an asset, so the bonus ranges, 20 to 41 for a win
    // and 5 to 16 for a loss, are fixed for these tests.
    engine::Asset<CommonModeConfig> config{
        std::make_shared<CommonModeConfig>(CommonModeConfig{.winSoftCurrencyBonusMin = 20,
                                                            .winSoftCurrencyBonusMax = 41,
                                                            .loseSoftCurrencyBonusMin = 5,
                                                            .loseSoftCurrencyBonusMax = 16})};
};

// A common battle on the game's own scene with two computer columns, as the emulator sets it up, to see the
// objects on its ground at work and gone after its teardown.
class ObjectsBattle : public support::MetaTest {
protected:
    // The order matters: the services are queued and run until the completion callback reports
    // them started, then the updater is tied to the engine's steps, and the sides are set up last,
    // when the services they rely on exist.
    ObjectsBattle() {
        bool started = false;
        support::QueueBattleServices()
            .AddService<CommonMode>()
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 10));
        // As the application steps its services.
        support::StepUpdaterWithEngine(GetEngine(), this);
        support::SetUpEmulatedSides();
    }

    // The tests need members of the concrete manager, not just of the service's interface. The
    // cast is unchecked, so it holds only while LevelManager is the class registered for that
    // service.
    LevelManager& Levels() const {
        return static_cast<LevelManager&>(*services::CachedServices::LevelManager());
    }

    // The battle's first turn is waiting for the left column's action.
    // The battlefield comes from the catalogue of `type`; the battle is a common one whatever it is.
    CommonLevel& StartBattle(const std::string& terrainId, LevelType type = LevelType::Common) {
        // Builds the level's data from the manager's own storages, creates the level and steps the
        // engine until it is ready. The checks here are EXPECT, because ASSERT cannot be used in a
        // function that returns a value.
        const LevelManager& levels = Levels();
        CommonMatchmakingManager matchmaking(levels.GetMatchmakingConfig());
        const arena::ColorSchemesStorage& schemes = levels.GetColorSchemesStorage();
        LevelConfigData config{
            .currentColorSchemeId = terrainId,
            .currentTerrainId = terrainId,
            .colorSchemeConfig = engine::Asset<arena::ColorSchemeConfig>(
                std::make_shared<arena::ColorSchemeConfig>(*schemes.GetConfig(type))),
            .terrainConfig = levels.GetTerrainsStorage().GetConfig(type),
        };
        auto initData = std::make_shared<CommonLevelInitData>(config, matchmaking.GetMatchmakingData(),
                                                              std::make_shared<LevelCallbackSettings>());
        engine::Task<> creation = Levels().CreateLevel(initData, {});
        EXPECT_TRUE(RunUntil([&]() -> bool { return creation.IsDone(); }, 20));
        creation.Result();
        auto* level = dynamic_cast<CommonLevel*>(Levels().CurrentLevel());
        EXPECT_NE(level, nullptr);
        // Results are collected from the moment the level exists, so EndBattle can hand the last
        // one on to the teardown.
        level->GetLevelFlowEvents().OnLevelFinished.Add(
            this, [this](LevelResultType result) { results.push_back(result); });
        EXPECT_TRUE(RunUntil([&] { return CurrentState() == "player_action"; }, 30)) << CurrentState();
        return *level;
    }

    // Gives an empty string when there is no level or no current state, so a RunUntil condition
    // can poll it at any time, and a failed wait can print it as its message.
    std::string CurrentState() const {
        const BaseLevel* level = Levels().CurrentLevel();
        const services::SequencerState* state = level ? level->TurnFlow()->CurrentState() : nullptr;
        return state ? state->StateAlias() : std::string();
    }

    // Tears the level down with the last result heard, or with Exit when the battle was cut short,
    // as it is in most tests here. It waits up to 20 seconds for the task and then checks that no
    // current level remains.
    void EndBattle() {
        engine::Task<> destruction =
            Levels().DestroyCurrentLevel(results.empty() ? LevelResultType::Exit : results.back(), {});
        ASSERT_TRUE(RunUntil([&]() -> bool { return destruction.IsDone(); }, 20));
        destruction.Result();
        EXPECT_EQ(Levels().CurrentLevel(), nullptr);
    }

    // Looks the manager up in the scene afresh at each call. It goes away with the battle, so a
    // reference kept from one battle must not be used in the next.
    static objects::TerrainObjectsManager& Objects() {
        auto* manager = engine::GetScene().FindComponent<objects::TerrainObjectsManager>();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Counts the manager's active objects that are a T. The match is by dynamic_cast, so a class
    // derived from T counts as well.
    template <class T>
    static int CountActive(const objects::TerrainObjectsManager& manager) {
        int count = 0;
        for (const auto& object : manager.ActiveObjects()) {
            count += dynamic_cast<T*>(object.Get()) ? 1 : 0;
        }
        return count;
    }

    // Saves a picture only when FERROWIND_SHOTS names a folder: with "out" set, "graves.png" goes
    // to "out/graves.png". Without the variable this does nothing, and no check depends on it.
    void Shot(const std::string& name) {
        if (const char* folder = std::getenv("FERROWIND_SHOTS")) {
            engine::Global<engine::Graphics>().SaveScreenshot(std::string(folder) + "/" + name);
        }
    }

    // Thirty developer drops for each side in turn: nothing but water lies straight above any of them, and
    // the side's last box leaves the water, or a ship above it takes it.
    void ExpectDropsRiseThroughOpenWater(CommonLevel& level, const std::string& terrain) {
        // Needs a started battle. The debug spawn picks the place itself, and the request event is
        // how the test learns where that was; the record it carries then serves to find the box
        // object on the field.
        auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
        ASSERT_NE(boxes, nullptr);
        objects::BonusBoxEvents& hub = *boxes->Events();
        std::shared_ptr<objects::BonusBoxData> requested;
        hub.OnBonusBoxRequested.Add(this, [&](const auto& data) { requested = data; });
        // The box of the record, while there is one.
        const auto boxOf = [&](const std::shared_ptr<objects::BonusBoxData>& data) {
            objects::BonusBox* found = nullptr;
            for (const auto& object : Objects().ActiveObjects()) {
                auto* box = dynamic_cast<objects::BonusBox*>(object.Get());
                found = box && box->Data() == data ? box : found;
            }
            return found;
        };
        // Only solid colliders on the Terrain layer count as an obstacle, so ships and trigger
        // areas in the way do not block the cast.
        const engine::ContactFilter ground{.layerMask = engine::LayerMask::Named({"Terrain"}),
                                           .useTriggers = false};
        // The height of the first ship on the left stands for the water's surface, and it is used
        // for both sides.
        const float surface =
            level.GetTeamManager().LeftTeamEntities().front()->Controller().Object().Position2().y;
        const float width = boxes->BonusBoxTemplate()->BoundsSize().x;
        for (int side = 0; side < 2; ++side) {
            for (int drop = 0; drop < 30; ++drop) {
                requested.reset();
                boxes->SpawnDebugBox({.bonusBoxType = BonusBoxType::Weapon});
                ASSERT_NE(requested, nullptr) << terrain;
                const engine::Vec2 at = requested->Position();
                engine::Physics::Hits hits;
                // Sweeps a strip as wide as the box and 0.01 high straight up from the drop to the
                // surface. With the surface at 0 and a drop at -30 the sweep is 30 long. Using the
                // box's width catches an overhang that would graze just its edge.
                const int blocked =
                    engine::GetPhysics().BoxCast(at, {width, 0.01f}, 0, {0, 1}, surface - at.y, ground, hits);
                EXPECT_EQ(blocked, 0)
                    << terrain << ": a box at " << at.x << ", " << at.y << " rises into the ground at "
                    << (hits.empty() ? 0 : hits.front().point.x) << ", "
                    << (hits.empty() ? 0 : hits.front().point.y);
                // The first 29 boxes are removed at once; the thirtieth is left to rise, since the
                // wait after the loop follows it to the surface.
                if (drop + 1 < 30) {
                    // Free the place for the next drop.
                    objects::BonusBox* box = boxOf(requested);
                    ASSERT_NE(box, nullptr) << terrain;
                    box->PerformDestroy(false);
                    // One step lets the removal go through before the next drop looks for a place.
                    Step(1);
                }
            }
            EXPECT_TRUE(RunUntil(
                [&] {
                    const objects::BonusBox* box = boxOf(requested);
                    // Both endings count as arrival: the box is no longer on the field because it
                    // was taken, or it has left its rising state. A box stuck under ground would
                    // stay in float_up_state and run into the 10 second limit.
                    return !box || box->CurrentStateAlias() != "float_up_state";
                },
                10))
                << terrain << ": a box at " << requested->Position().x << ", " << requested->Position().y
                << " never reaches the surface";
            // The place of a drop depends on the acting side, so the second round covers the other
            // one. After two switches the side that began is acting again.
            level.GetTeamManager().SwitchActingTeam();
        }
        // The receiver writes into a local of this function, and the battle goes on after the
        // return, so it must be removed here.
        hub.OnBonusBoxRequested.RemoveAll(this);
    }

    std::vector<LevelResultType> results;
};

TEST_F(ObjectsBattle, AnimalsRoamAndGravesMarkTheSunkUntilTheTeardown) {
    CommonLevel& level = StartBattle("Archipelago");
    objects::TerrainObjectsManager& manager = Objects();
    const int animals = CountActive<objects::AnimalTerrainObject>(manager);
    EXPECT_GT(animals, 0);
    // At the start the animals are all counted, so the manager's own tally must agree with a walk
    // over its active objects.
    EXPECT_EQ(manager.ActiveAnimalsCount(), animals);
    for (const auto& object : manager.ActiveObjects()) {
        const engine::Vec2 at = object->Object().Position2();
        EXPECT_GT(at.y, -1) << "an animal under the sea at " << at.x;
    }
    auto* flock = engine::GetScene().FindComponent<objects::BoidManager>();
    ASSERT_NE(flock, nullptr);
    ASSERT_EQ(flock->Boids().size(), 9u);
    const engine::Vec2 before = flock->Boids().front()->Position;
    // Three seconds must carry the first gull more than 10 units from its start, measured in a
    // straight line. A flock that hovers or merely trembles in place would fail.
    RunFor(3);
    Shot("animals.png");
    EXPECT_GT(engine::Length(flock->Boids().front()->Position - before), 10) << "the gulls fly";
    for (const auto& gull : flock->Boids()) {
        EXPECT_GT(gull->Position.y, 25) << "kept in the sky";
    }

    // The right column goes down at once; each ship leaves a grave, and the battle ends on their deaths.
    Team& right = level.GetTeamManager().GetTeam(TeamType::Right);
    // Counted before the sinking, to be compared with the number of graves at the end.
    const int ships = static_cast<int>(right.VehicleEntities().size());
    for (VehicleEntity* entity : right.VehicleEntities()) {
        entity->Controller().ApplyFatalDamage();
    }
    ASSERT_TRUE(RunUntil([&] { return CountActive<objects::TankGrave>(manager) > 0; }, 30));
    RunFor(1.5);
    Shot("graves.png");
    // A longer wait than for the first grave, as the remaining deaths and the end of the turn have
    // to play out before the final state.
    ASSERT_TRUE(RunUntil([&] { return CurrentState() == "final"; }, 60)) << CurrentState();
    EXPECT_EQ(CountActive<objects::TankGrave>(manager), ships);

    EndBattle();
    // Neither the manager nor a single gull may outlive the level, or the next battle would find
    // leftovers in the scene.
    EXPECT_EQ(engine::GetScene().FindComponent<objects::TerrainObjectsManager>(), nullptr);
    EXPECT_EQ(engine::GetScene().FindComponent<objects::Boid>(), nullptr);
}

// The grid here lies wholly under the sea, where the islands' flanks and the seabed are the only ground in
// reach: an animal may stand only where the ground rises above the water.
TEST_F(ObjectsBattle, AnimalsAreNeverPlacedOnGroundUnderTheSea) {
    CommonLevel& level = StartBattle("Archipelago");
    objects::TerrainObjectsManager& manager = Objects();
    const terrain::WaterArea& water = level.Content().GetTerrainController()->GetWaterArea();
    const engine::Rect rect = water.WaterRect();
    // Carries a point of the water's local rectangle into world space, because the spawn range and
    // the candidates below are in world units.
    const float seaLine = water.Object().TransformPoint({rect.x, rect.y + rect.height / 2}).y;
    const engine::Bounds& field = manager.MotionInterpreter()->GetBounds();

    // Works on a copy, so the changes below do not reach the scheme's own config. They loosen the
    // other filters: the chance is 1 along both axes, the grid step is 1 and slopes up to 90
    // degrees pass. What keeps a place out is then its height against the water.
    arena::TerrainObjectSpawnConfig config = *level.CurrentColorScheme()->animalsSpawnConfig;
    config.chanceCurveX = engine::Curve::Constant(1);
    config.chanceCurveY = engine::Curve::Constant(1);
    config.pointGenerationStep = engine::Vec2(1);
    config.maxSlopeAngle = 90;
    // The band spans the field's full width, from 6 units below the sea line to half a unit below
    // it.
    config.tfRange = {{field.Min().x, seaLine - 6}, {field.Max().x, seaLine - 0.5f}};
    const std::vector<objects::SpawnCandidate> candidates = manager.PrepareRandomPositions(config, nullptr);
    // An empty list passes too: the rule concerns where a place may lie, not that there must be
    // one.
    for (const objects::SpawnCandidate& candidate : candidates) {
        EXPECT_GT(candidate.position.y, seaLine) << "a place under the sea at " << candidate.position.x;
    }
    EndBattle();
}

TEST_F(ObjectsBattle, ABoxRisingUnderAShipArmsItsColumnOnceAndGoesAfterItsAnimation) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    objects::BonusBoxEvents& hub = *boxes->Events();
    std::vector<std::string> heard;
    hub.OnWeaponBonusBoxCollected.Add(
        this, [&](const auto&, vehicles::VehicleController&) { heard.push_back("weapon"); });
    hub.OnBonusBoxLanded.Add(this, [&](const auto&) { heard.push_back("landed"); });
    hub.OnBonusBoxCollected.Add(this, [&](const auto&) { heard.push_back("collected"); });
    hub.OnBonusBoxDestroyed.Add(this, [&](const auto&) { heard.push_back("destroyed"); });

    VehicleEntity& leader = *level.GetTeamManager().ActingVehicleEntity();
    const engine::Vec2 at = leader.Controller().Object().Position2();
    // Starts 30 units straight below the acting ship, so the box meets its hull on the way up.
    // Level 3 and the id are checked later on the weapon the ship received.
    boxes->SpawnCustomWeaponBonusBox(at.x, at.y - 30, "hailstorm", 3, WeaponRarity::Rare);
    EXPECT_EQ(boxes->SpawnedBoxPositions().size(), 1u);
    RunFor(0.5);
    Shot("box_rising.png");
    // The wait ends on the last event of a box's life, so the list then holds the whole sequence.
    ASSERT_TRUE(RunUntil([&] { return !heard.empty() && heard.back() == "destroyed"; }, 20));

    // It came up under the ship: the touch gave the weapon, and nothing more came of the collect animation.
    EXPECT_EQ(std::ranges::count(heard, "weapon"), 1);
    // Only the last two entries are compared. Whether the box also reported a landing before the
    // ship took it is left open.
    EXPECT_EQ(std::vector<std::string>(heard.end() - 2, heard.end()),
              (std::vector<std::string>{"collected", "destroyed"}));
    const auto& received = leader.Controller().WeaponsInventory().CurrentBoxWeapons();
    // ASSERT, because front() on an empty list would be undefined.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front()->Id(), "hailstorm");
    EXPECT_EQ(received.front()->Data()->currentLevel, 3);
    // The box must leave both books: the box manager's list of occupied places and the terrain
    // manager's list of active objects.
    EXPECT_TRUE(boxes->SpawnedBoxPositions().empty());
    EXPECT_EQ(CountActive<objects::BonusBox>(Objects()), 0);
    EndBattle();
}

TEST_F(ObjectsBattle, AShipThatTouchesABoxDuringItsCollectAnimationGetsNothing) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    std::vector<vehicles::VehicleController*> takers;
    boxes->Events()->OnWeaponBonusBoxCollected.Add(
        this, [&](const auto&, vehicles::VehicleController& taker) { takers.push_back(&taker); });

    VehicleEntity& leader = *level.GetTeamManager().ActingVehicleEntity();
    const engine::Vec2 at = leader.Controller().Object().Position2();
    boxes->SpawnCustomWeaponBonusBox(at.x, at.y - 30, "hailstorm", 3, WeaponRarity::Rare);
    objects::BonusBox* box = nullptr;
    // The box is looked up anew in each poll, so the pointer belongs to a box that is in the scene
    // now. When the wait succeeds it points to the box in its collect state, whose contents have
    // already been handed out once.
    ASSERT_TRUE(RunUntil(
        [&] {
            box = engine::GetScene().FindComponent<objects::BonusBox>();
            return box && box->CurrentStateAlias() == "collect_state";
        },
        20));
    ASSERT_EQ(takers.size(), 1u);

    // A follower sails into the box while it plays its collect animation.
    VehicleEntity* follower = nullptr;
    // Any ship of the left column but the leader will do; the leader belongs to that column, since
    // the left side has the first turn.
    for (VehicleEntity* entity : level.GetTeamManager().LeftTeamEntities()) {
        if (entity != &leader) {
            follower = entity;
            break;
        }
    }
    ASSERT_NE(follower, nullptr);
    // At most ten rounds of 0.05 seconds, half a second in all. Each round puts the follower back
    // onto the box, since both may drift, and keeps the ship's own z. The loop ends early when the
    // box is gone or has left its collect state.
    for (int step = 0; step < 10 && box && box->CurrentStateAlias() == "collect_state"; ++step) {
        follower->Controller().Object().SetPosition(
            engine::Vec3(box->Object().Position2(), follower->Controller().Object().Position().z));
        RunFor(0.05);
        // The box may have been removed during those 0.05 seconds, so the old pointer is replaced
        // before the loop condition reads it.
        box = engine::GetScene().FindComponent<objects::BonusBox>();
    }
    ASSERT_EQ(takers.size(), 1u) << "what a box holds is handed out once";
    EXPECT_EQ(takers.front(), &leader.Controller());
    EndBattle();
}

TEST_F(ObjectsBattle, AResetBoxAnimationStartsIdleAfreshFromItsRestPose) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    VehicleEntity& leader = *level.GetTeamManager().ActingVehicleEntity();
    const engine::Vec2 at = leader.Controller().Object().Position2();
    boxes->SpawnCustomWeaponBonusBox(at.x, at.y - 30, "hailstorm", 3, WeaponRarity::Rare);
    objects::BonusBox* box = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            box = engine::GetScene().FindComponent<objects::BonusBox>();
            return box && box->CurrentStateAlias() == "collect_state";
        },
        20));
    // The controller and the rig sit on children of the box, so they are searched for below its
    // root.
    auto* animation = box->Object().GetComponentInChildren<objects::BonusBoxAnimationController>();
    auto* rig = box->Object().GetComponentInChildren<engine::Rig>();
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(rig, nullptr);
    // The state changes first and the rig takes up the clip on a step, hence one step before the
    // clip is checked.
    Step();
    ASSERT_EQ(rig->ClipName(), "collect");

    // Turned by hand to 30 degrees so that the reset has something to undo; a bone already at 0
    // would prove nothing.
    animation->RotationBoneTransform().SetLocalRotation(30);
    animation->ResetAnimation();
    EXPECT_EQ(rig->ClipName(), "") << "the collect clip is forgotten";
    EXPECT_EQ(animation->RotationBoneTransform().LocalRotation(), 0);
    // If the collect trigger had survived the reset, this step would start the collect clip again
    // instead of idle.
    Step();
    EXPECT_EQ(rig->ClipName(), "idle") << "the animator starts over, with its trigger cleared";
    EndBattle();
}

TEST_F(ObjectsBattle, AModulesOwnListHoldsTheBoxesTheManagerStillLists) {
    CommonLevel& level = StartBattle("OpenSea");
    objects::TerrainObjectsManager& manager = Objects();
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    // A list as a module keeps it: it is filled through Keep, and nothing in this test takes a
    // single box out of it. Boxes must leave it by themselves when they are pooled.
    objects::SpawnedObjects<objects::BonusBox> kept;
    const auto spawn = [&](float x) {
        boxes->SpawnCustomWeaponBonusBox(x, -30, "hailstorm", 1, WeaponRarity::Common);
        // A fresh box is the last of the manager's active objects, which is how the test gets at
        // it without an event.
        auto* box = dynamic_cast<objects::BonusBox*>(manager.ActiveObjects().back().Get());
        EXPECT_NE(box, nullptr);
        kept.Keep(*box);
        return box;
    };
    // Compares both lists element by element, so the order must agree as well as the members, and
    // returns the common length.
    const auto listed = [&] {
        std::vector<objects::BonusBox*> inManager;
        for (const auto& object : manager.ActiveObjects()) {
            if (auto* box = dynamic_cast<objects::BonusBox*>(object.Get())) {
                inManager.push_back(box);
            }
        }
        std::vector<objects::BonusBox*> inList;
        for (const auto& box : kept) {
            inList.push_back(box.Get());
        }
        EXPECT_EQ(inList, inManager);
        return inList.size();
    };

    // Far from both columns, so that no ship takes them.
    const float x = level.GetTeamManager().ActingVehicleEntity()->Controller().Object().Position2().x + 60;
    objects::BonusBox* first = spawn(x);
    spawn(x + 10);
    spawn(x + 20);
    RunFor(0.5);
    EXPECT_EQ(listed(), 3u);
    // Breaks the oldest of the three boxes, so the two that stay must also keep their order.
    first->GetComponent<objects::TerrainObjectDamageReceiver>()->ApplyFatalDamage();
    EXPECT_EQ(listed(), 2u) << "a broken box leaves with its pooling";
    // If the pool hands the same object back, a stale entry in the list would show it at its old
    // first place or twice. The comparison by order in listed() catches both.
    spawn(x + 30);
    RunFor(0.5);
    EXPECT_EQ(listed(), 3u) << "the pooled box may come back as the newest";
    // The list lets go of its boxes while the battle still owns them, before the teardown.
    kept.Clear();
    EndBattle();
}

TEST_F(ObjectsBattle, EveryShotLetsTheModulesLiveBoxesFeelAShipTheyStillTouch) {
    CommonLevel& level = StartBattle("OpenSea");
    terrain::TerrainController& terrain = *level.Content().GetTerrainController();
    objects::TerrainObjectsManager& manager = Objects();
    // A module of its own, on hubs of its own, so that the battle's listeners hear none of it.
    arena::LevelFlowEvents flow;
    objects::BonusBoxEvents hub;
    // The manager, the terrain and the other hubs are the battle's own; only the shot events and
    // the box events are private. A shot started on flow therefore reaches this module and not the
    // battle's.
    objects::ModuleCommonSettings settings{manager,
                                           terrain.GetMotionInterpreter(),
                                           flow,
                                           level.Content().GetFeedbackEvents(),
                                           level.Content().GetTerrainEvents(),
                                           level.Content().GetTerrainObjectEvents(),
                                           manager.Object()};
    objects::BonusBoxModule module(settings, terrain.GetWaterArea(), hub);
    const engine::Template<objects::BonusBox> box("objects/supply_box");
    const engine::Asset<objects::BonusBoxGeneralConfig> contents =
        engine::LoadAsset<objects::BonusBoxGeneralConfig>("objects/supply_box_contents");
    objects::HealsBoxData heals;
    // Equal ends leave the draw no choice: the heal is 0.1 whichever way it falls.
    heals.value = services::MinMaxFloat(0.1f, 0.1f);
    const engine::Vec2 at = level.GetTeamManager().ActingVehicleEntity()->Controller().Object().Position2();
    // Goes the way a real drop goes: the record is raised on the hub, the module that listens
    // there makes the box, and the new box is the last active object. This relies on the module
    // answering within the call.
    const auto request = [&](engine::Vec2 position) {
        hub.RequestBonusBox(
            std::make_shared<objects::HealsBonusBoxData>(hub, position, box, *contents, heals));
        return manager.ActiveObjects().back();
    };

    // A box broken far from the ships goes back to the pool, and the next box may be the same object.
    const engine::Ref<objects::BaseTerrainObject> broken = request(at + engine::Vec2(60, -30));
    RunFor(0.5);
    broken->GetComponent<objects::TerrainObjectDamageReceiver>()->ApplyFatalDamage();
    const engine::Ref<objects::BaseTerrainObject> taken = request(at + engine::Vec2(0, -30));
    auto* collision =
        taken->Object().GetComponentInChildren<objects::BonusBoxCollision>(engine::Inactive::Include);
    ASSERT_NE(collision, nullptr);
    int contacts = 0;
    collision->OnCollisionEnter.Add(this, [&](const auto&) { ++contacts; });
    ASSERT_TRUE(RunUntil([&] { return contacts > 0; }, 20)) << "it rises under the ship";

    // The ship it gave its contents to stays ignored while it keeps touching, until a shot starts.
    contacts = 0;
    // A tenth of a second with the ship still on the box must bring no second contact. Without
    // this check the contact after the shot would prove nothing.
    RunFor(0.1);
    ASSERT_EQ(contacts, 0);
    // The shot is raised on the private hub, with no weapon behind it, so the battle's turn is not
    // disturbed.
    flow.StartShot(nullptr);
    RunFor(0.05);
    EXPECT_GT(contacts, 0);
    // The module refers to flow, hub and settings, which are locals here, and to the battle's
    // manager, so it is shut down before EndBattle takes the latter away.
    module.Deinitialize();
    EndBattle();
}

TEST_F(ObjectsBattle, TurnsDropBoxesFromTheSeaBesideTheActingColumn) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    std::vector<std::shared_ptr<objects::BonusBoxData>> requested;
    std::vector<std::string> actingSides;
    // The acting side is noted at the moment of the request, because the turn may have passed on
    // by the time the wait returns.
    boxes->Events()->OnBonusBoxRequested.Add(this, [&](const std::shared_ptr<objects::BonusBoxData>& data) {
        requested.push_back(data);
        actingSides.push_back(level.GetTeamManager().LeftTeamIsActive() ? "left" : "right");
    });
    // Each side's first drop comes on its third turn, so the fifth turn of the battle drops one.
    ASSERT_TRUE(RunUntil([&] { return !requested.empty(); }, 600)) << CurrentState();
    const objects::BonusBoxData& first = *requested.front();
    EXPECT_EQ(actingSides.front(), "left");
    EXPECT_NE(first.BoxType(), BonusBoxType::None);
    EXPECT_FALSE(first.SkinName().empty());
    // Beside the column that acted, never among its ships.
    float leftMost = std::numeric_limits<float>::max();
    float rightMost = std::numeric_limits<float>::lowest();
    for (const VehicleEntity* entity : level.GetTeamManager().LeftTeamEntities()) {
        leftMost = std::min(leftMost, entity->Controller().Object().Position2().x);
        rightMost = std::max(rightMost, entity->Controller().Object().Position2().x);
    }
    // The drop must lie on or outside the span of the column. For ships at -80, -70 and -60 a box
    // at -55 or at -85 passes, and one at -65, between two ships, fails.
    EXPECT_TRUE(first.Position().x <= leftMost || first.Position().x >= rightMost) << first.Position().x;
    EXPECT_LT(first.Position().y, -20) << "it starts under the water";
    RunFor(1.5);
    Shot("turn_drop.png");
    EndBattle();
}

// On every battlefield of the catalogue, whatever side acts, a box rises from the open water between the
// acting column and the next island, never from under an island's underwater body (the Berg on the ice is
// narrow at its foot and widest near the waterline): straight above it lies nothing but water, and it does
// reach the surface.
TEST_F(ObjectsBattle, ADroppedBoxRisesThroughOpenWater) {
    int battlefields = 0;
    // Walks the catalogue itself, so a battlefield added later is covered without a change here.
    // Each one gets a whole battle, started and torn down, and the level type tells StartBattle
    // which storage the terrain id belongs to.
    for (const auto& config : Levels().GetTerrainsStorage().Configs()) {
        for (const std::string& terrain : config->terrainsStorage.Keys()) {
            ++battlefields;
            CommonLevel& level = StartBattle(terrain, config->levelType);
            ExpectDropsRiseThroughOpenWater(level, terrain);
            EndBattle();
        }
    }
    // A lower limit, so that a catalogue that came up empty or short cannot pass by checking
    // nothing.
    EXPECT_GE(battlefields, 7) << "every level type's battlefields";
}

// A blast under the sea that bites into an island's flank at the depth a box starts from leaves a hollow
// under an overhang; no box starts in it.
TEST_F(ObjectsBattle, ADroppedBoxRisesThroughOpenWaterBesideACraterInAnIslandsFlank) {
    CommonLevel& level = StartBattle("Archipelago");
    terrain::TerrainEvents& events = level.Content().GetTerrainEvents();
    // The flanks of the islands that face the two columns, at the depth of a drop.
    for (const engine::Vec2& at : {engine::Vec2(-49, -30), engine::Vec2(50, -30)}) {
        // Each blast is made by hand: placed, initialized with empty data and a callback that does
        // nothing, then announced to the terrain. The object is destroyed after both events, since
        // both receive it by reference.
        terrain::Explosion& explosion =
            engine::Template<terrain::Explosion>("terrain/explosions/fixed").Instantiate();
        explosion.Object().SetPosition(at);
        explosion.Initialize({}, [] {});
        events.CreateExplosion(explosion);
        events.ExcludeExplosion(explosion);
        explosion.Object().Destroy();
    }
    // Steps pass between the blasts and the first drop, so that the casts meet the ground with its
    // craters.
    Step(2);
    ExpectDropsRiseThroughOpenWater(level, "Archipelago with craters");
    EndBattle();
}

// A box that ground holds under the surface (here it rises against the underside of the Berg, which widens
// above it) can be reached by no ship: it breaks instead of taking its place on the field for good, and the
// next drop finds room.
TEST_F(ObjectsBattle, ABoxHeldUnderGroundBreaksAndLeavesRoomForTheNext) {
    StartBattle("Ice");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    objects::BonusBoxEvents& hub = *boxes->Events();
    int landed = 0;
    int destroyed = 0;
    hub.OnBonusBoxLanded.Add(this, [&](const auto&) { ++landed; });
    hub.OnBonusBoxDestroyed.Add(this, [&](const auto&) { ++destroyed; });
    // Two boxes at the same depth, 16 units to either side of the middle, so both flanks of the
    // Berg are tried.
    boxes->SpawnCustomWeaponBonusBox(-16, -24, "hailstorm", 1, WeaponRarity::Common);
    boxes->SpawnCustomWeaponBonusBox(16, -24, "hailstorm", 1, WeaponRarity::Common);
    ASSERT_EQ(boxes->SpawnedBoxPositions().size(), 2u);
    // Half a second is too short for a held box to give up: both must still be active. This shows
    // that the boxes break after being held, not on their first touch of the ground.
    RunFor(0.5);
    EXPECT_EQ(CountActive<objects::BonusBox>(Objects()), 2) << "each box rises until the Berg holds it";
    EXPECT_TRUE(RunUntil([&] { return destroyed == 2; }, 10));
    // A box that broke under the surface must not have reported a landing.
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(CountActive<objects::BonusBox>(Objects()), 0);
    EXPECT_TRUE(boxes->SpawnedBoxPositions().empty());

    // Drops one more box the usual way. One occupied place afterwards means that the broken boxes
    // no longer block the field and that a place was found.
    boxes->SpawnDebugBox({.bonusBoxType = BonusBoxType::Weapon});
    EXPECT_EQ(boxes->SpawnedBoxPositions().size(), 1u);
    hub.OnBonusBoxLanded.RemoveAll(this);
    hub.OnBonusBoxDestroyed.RemoveAll(this);
    EndBattle();
}

TEST_F(ObjectsBattle, HealAndResourceBoxesServeThePlayersSideWhoeverTakesThem) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    objects::BonusBoxEvents& hub = *boxes->Events();
    const engine::Template<objects::BonusBox> box("objects/supply_box");
    const engine::Asset<objects::BonusBoxGeneralConfig> contents =
        engine::LoadAsset<objects::BonusBoxGeneralConfig>("objects/supply_box_contents");
    TeamManager& teams = level.GetTeamManager();
    VehicleEntity& leader = *teams.ActingVehicleEntity();
    vehicles::VehicleController& opponent = teams.OpponentVehicleEntity()->Controller();
    // The leader is wounded first, because at full health a heal would change nothing that could
    // be measured.
    leader.Controller().ApplyDamage(
        weapons::DamageData{.damageSourceId = "test", .clampedDamage = 50, .fullDamage = 50});
    const int wounded = leader.Controller().HealthPoints();

    // What a box hands out when it is touched: a heal taken by the opponent heals the player's side.
    objects::HealsBoxData half;
    half.value = services::MinMaxFloat(0.5f, 0.5f);
    // The record is built directly and no box is spawned for it. Its position does not matter
    // here, as OnCollect is called by hand with the ship that is meant to have touched it.
    auto heal = std::make_shared<objects::HealsBonusBoxData>(hub, engine::Vec2(0), box, *contents, half);
    // Counts the sounds now playing from one config. A handle can outlive its sound, so its
    // validity is checked before Get. The cast to a reference throws std::bad_cast if the service
    // is not the real sound manager.
    const auto playing = [](const char* config) {
        const auto& sounds =
            dynamic_cast<media::SoundManager&>(*services::CachedServices::SoundManager()).ActiveSounds();
        return std::ranges::count_if(sounds, [config](const media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == config;
        });
    };
    heal->OnCollect(opponent);
    EXPECT_EQ(playing("objects/heal"), 1);
    // Half of the maximum is added to what the wound left, and the sum is capped at the maximum:
    // with a maximum of 300 and 250 left, 250 + 150 gives 300, not 400.
    EXPECT_EQ(
        leader.Controller().HealthPoints(),
        std::min(leader.Controller().MaxHealthPoints(), wounded + leader.Controller().MaxHealthPoints() / 2));

    auto coins = std::make_shared<objects::ResourceBonusBoxData>(
        hub, engine::Vec2(0), box, *contents, objects::ResourcesBoxData{CurrencyType::Soft, 50});
    coins->OnCollect(opponent);
    EXPECT_EQ(teams.ResourcesReceived()[CurrencyType::Soft], 0) << "the opponent's pick-up gives nothing";
    EXPECT_EQ(playing("ui/coin"), 0);
    // The same record is collected a second time, now by the player's leader. The total of 50
    // shows that the opponent's earlier touch neither added anything nor used the record up.
    coins->OnCollect(leader.Controller());
    EXPECT_EQ(teams.ResourcesReceived()[CurrencyType::Soft], 50);
    EXPECT_EQ(playing("ui/coin"), 1);
    EndBattle();
}

TEST_F(ObjectsBattle, AnArmedMineGoesOffInItsSidesPostTurnUnderTheWeaponCamera) {
    CommonLevel& level = StartBattle("Archipelago");
    terrain::TerrainController& terrain = *level.Content().GetTerrainController();
    // The cast to a reference throws std::bad_cast if the terrain holds another kind of
    // controller, so the test stops there.
    auto& laid = dynamic_cast<objects::LevelObjectsController&>(*terrain.GetLevelObjectsController());
    ASSERT_EQ(laid.ActiveMines().size(), 1u);
    objects::MineTerrainObject& mine = *laid.ActiveMines().front();
    // Taken now, since the acting ship changes as the turns go on.
    const ActorType acting = level.GetTeamManager().ActingVehicleEntity()->GetActorType();
    EXPECT_GT(mine.Object().Position2().y, -3) << "it floats";
    std::vector<std::string> statesAtBlast;
    // Stores the turn state at the instant of the blast; read after the wait, the state could
    // already be a later one.
    terrain.GetMineTerrainObjectsEvents()->OnMineExploded.Add(
        this, [&](auto&) { statesAtBlast.push_back(CurrentState()); });

    // As if the acting side's shot had hit it: it blinks, and waits for that side's turns to come round.
    mine.TriggerByActor(acting);
    EXPECT_EQ(mine.TriggeredByActor(), acting);
    EXPECT_TRUE(mine.Object().Find("Light")->IsActiveInHierarchy()) << "it blinks";
    // The mine goes through a state of its own before the blast, so the test waits for that first
    // and checks that nothing has exploded yet. The limits are long because whole turns of both
    // sides may pass in between.
    ASSERT_TRUE(RunUntil(
        [&] { return mine.CurrentState() == objects::MineTerrainObject::MineState::GoingToExplode; }, 120));
    EXPECT_TRUE(statesAtBlast.empty());
    ASSERT_TRUE(RunUntil([&] { return !statesAtBlast.empty(); }, 240)) << CurrentState();
    // Comparing the whole list checks two things at once: the mine exploded a single time, and it
    // did so in post_turn.
    EXPECT_EQ(statesAtBlast, (std::vector<std::string>{"post_turn"}));
    RunFor(0.3);
    Shot("mine_blast.png");
    EXPECT_TRUE(laid.ActiveMines().empty());
    EndBattle();
}

TEST_F(ObjectsBattle, AShotBoxBreaksWithoutGivingAnything) {
    CommonLevel& level = StartBattle("OpenSea");
    auto* boxes = engine::GetScene().FindComponent<objects::BonusBoxManager>();
    ASSERT_NE(boxes, nullptr);
    // Both ways of giving raise the same counter, so a weapon handed out or a plain collection
    // would each make it differ from 0.
    int given = 0;
    int destroyed = 0;
    objects::BonusBoxEvents& hub = *boxes->Events();
    hub.OnWeaponBonusBoxCollected.Add(this, [&](const auto&, vehicles::VehicleController&) { ++given; });
    hub.OnBonusBoxCollected.Add(this, [&](const auto&) { ++given; });
    hub.OnBonusBoxDestroyed.Add(this, [&](const auto&) { ++destroyed; });

    // Far from both columns, so that nothing touches it.
    const engine::Vec2 at = level.GetTeamManager().ActingVehicleEntity()->Controller().Object().Position2();
    boxes->SpawnCustomWeaponBonusBox(at.x + 60, at.y - 30, "hailstorm", 1, WeaponRarity::Common);
    // Lets the box come onto the field and begin to rise before it is looked up and broken.
    RunFor(0.5);
    objects::BonusBox* box = engine::GetScene().FindComponent<objects::BonusBox>();
    ASSERT_NE(box, nullptr);
    box->GetComponent<objects::TerrainObjectDamageReceiver>()->ApplyFatalDamage();
    RunFor(0.5);
    EXPECT_EQ(given, 0);
    // Breaking still reports the box as destroyed, and that is also how its place is freed.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(boxes->SpawnedBoxPositions().empty());
    EndBattle();
}

TEST_F(ObjectsBattle, HandLaidObjectsBlowUpOnceAndStayBehindInactive) {
    CommonLevel& level = StartBattle("Archipelago");
    terrain::TerrainController& terrain = *level.Content().GetTerrainController();
    auto& laid = dynamic_cast<objects::LevelObjectsController&>(*terrain.GetLevelObjectsController());
    ASSERT_EQ(laid.ActiveMines().size(), 1u);
    auto barrels = engine::GetScene().FindComponents<objects::ExplosiveBarrel>();
    ASSERT_EQ(barrels.size(), 2u);
    for (auto* barrel : barrels) {
        EXPECT_EQ(barrel->CurrentStateAlias(), "idle_state");
        EXPECT_GT(barrel->Object().Position2().y, 10) << "seated on its island";
    }
    RunFor(2);
    Shot("laid_objects.png");

    int exploded = 0;
    int destroyed = 0;
    terrain.GetExplosiveBarrelEvents()->OnExplosiveBarrelExploded.Add(this, [&](const auto&) { ++exploded; });
    terrain.GetExplosiveBarrelEvents()->OnExplosiveBarrelDestroyed.Add(this,
                                                                       [&](const auto&) { ++destroyed; });
    objects::ExplosiveBarrel& barrel = *barrels.front();
    auto* receiver = barrel.GetComponent<objects::TerrainObjectDamageReceiver>();
    // The barrel answers within the call: the counters are read with no step in between.
    receiver->ApplyFatalDamage();
    EXPECT_EQ(exploded, 1) << "in the same step";
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(barrel.Object().IsActiveInHierarchy());
    // A second fatal hit on the barrel, now inactive, must not set it off again.
    receiver->ApplyFatalDamage();
    EXPECT_EQ(exploded, 1);

    int mineBlasts = 0;
    terrain.GetMineTerrainObjectsEvents()->OnMineExploded.Add(this, [&](auto&) { ++mineBlasts; });
    objects::MineTerrainObject& mine = *laid.ActiveMines().front();
    // A trigger alone does not explode the mine; it only marks it. The blast here comes from
    // calling Explode directly.
    mine.TriggerByActor(ActorType::Ai);
    EXPECT_EQ(mine.CurrentState(), objects::MineTerrainObject::MineState::Triggered);
    mine.Explode();
    // The second call finds the mine already exploded and must raise no further event.
    mine.Explode();
    EXPECT_EQ(mineBlasts, 1);
    EXPECT_TRUE(laid.ActiveMines().empty());
    // The mine has left the list of active ones but its object still exists, so the reference
    // taken earlier can still be read.
    EXPECT_FALSE(mine.Object().IsActiveInHierarchy());
    RunFor(1);
    Shot("laid_objects_after.png");

    EndBattle();
}

TEST_F(ObjectsBattle, ScatteredBarrelsAndFoliageStandOnTheGroundAndLeaveWithTheBattle) {
    CommonLevel& level = StartBattle("Canyon");
    terrain::TerrainController& terrain = *level.Content().GetTerrainController();
    objects::TerrainObjectsManager& manager = Objects();
    // The battle itself scatters animals alone: its barrels and props come with the terrain's template.
    EXPECT_EQ(CountActive<objects::ExplosiveBarrel>(manager), 0);
    EXPECT_EQ(CountActive<objects::StaticTerrainObject>(manager), 0);

    // The scheme's own barrel and foliage placements, made by their modules on this battlefield.
    const arena::ColorScheme& scheme = *level.CurrentColorScheme();
    // Both configs are optional in a scheme, and they are dereferenced below, so the test stops
    // here if one is absent.
    ASSERT_TRUE(scheme.explosiveBarrelsSpawnConfig && scheme.foliageSpawnConfig);
    objects::ModuleCommonSettings settings{manager,
                                           terrain.GetMotionInterpreter(),
                                           level.GetLevelFlowEvents(),
                                           level.Content().GetFeedbackEvents(),
                                           level.Content().GetTerrainEvents(),
                                           level.Content().GetTerrainObjectEvents(),
                                           manager.Object()};
    // The barrels are placed first. The foliage module is given a callback that reads the
    // positions of the active objects, so the barrels are among the taken places when the plants
    // are set.
    objects::ExplosiveBarrelModule barrelModule(settings, *terrain.GetExplosiveBarrelEvents(),
                                                scheme.explosiveBarrelsSpawnConfig.Get());
    objects::FoliageModule foliageModule(settings, scheme.foliageSpawnConfig.Get(), [&] {
        std::vector<engine::Vec2> taken;
        for (const auto& object : manager.ActiveObjects()) {
            taken.push_back(object->Object().Position2());
        }
        return taken;
    });
    // Read before anything is broken; the number of barrels is needed again after the blast.
    const int barrels = CountActive<objects::ExplosiveBarrel>(manager);
    const int plants = CountActive<objects::StaticTerrainObject>(manager);
    EXPECT_EQ(barrels, 2);
    EXPECT_GE(plants, 3) << "cacti and bare trees along the arch";
    // Covers the active objects of all kinds, the animals included. Each must lie within half a
    // unit of the nearest ground point that the interpreter gives for its position.
    for (const auto& object : manager.ActiveObjects()) {
        const engine::Vec2 at = object->Object().Position2();
        const engine::Vec2 ground = terrain.GetMotionInterpreter().GetChunkPosition(at);
        EXPECT_GT(at.y, 1) << "above the sea at " << at.x;
        EXPECT_LT(engine::Length(at - ground), 0.5f) << "standing on the ground at " << at.x;
    }
    RunFor(1);
    Shot("scattered.png");

    // A scattered barrel goes off at a hit, and the manager takes it back; a broken plant is counted.
    int exploded = 0;
    terrain.GetExplosiveBarrelEvents()->OnExplosiveBarrelExploded.Add(this, [&](const auto&) { ++exploded; });
    // Walks over a copy, because a destroyed object leaves the manager's list while the loop is
    // still inside it. One barrel is enough, so the loop stops at the first.
    for (const auto& object : std::vector(manager.ActiveObjects())) {
        if (dynamic_cast<objects::ExplosiveBarrel*>(object.Get())) {
            object->GetComponent<objects::TerrainObjectDamageReceiver>()->ApplyFatalDamage();
            break;
        }
    }
    EXPECT_EQ(exploded, 1);
    RunFor(2);
    // At most one fewer than before, not exactly: the blast may take the other barrel with it.
    EXPECT_LE(CountActive<objects::ExplosiveBarrel>(manager), barrels - 1);
    // Read only now, after the barrel's blast and whatever it broke, so that the difference of 1
    // belongs to the plant alone.
    const int destroyedBefore = manager.TotalTerrainObjectsDestroyed();
    for (const auto& object : std::vector(manager.ActiveObjects())) {
        if (dynamic_cast<objects::StaticTerrainObject*>(object.Get())) {
            object->GetComponent<objects::TerrainObjectDamageReceiver>()->ApplyFatalDamage();
            break;
        }
    }
    EXPECT_EQ(manager.TotalTerrainObjectsDestroyed(), destroyedBefore + 1);

    // The modules hold references to the manager and the terrain, so they are shut down while the
    // battle still has both.
    barrelModule.Deinitialize();
    foliageModule.Deinitialize();
    EndBattle();
    EXPECT_EQ(engine::GetScene().FindComponent<objects::StaticTerrainObject>(), nullptr);
}

TEST_F(ObjectsBattle, AMineThatSinksToTheSeabedLeavesWithoutABlast) {
    CommonLevel& level = StartBattle("Archipelago");
    terrain::TerrainController& terrain = *level.Content().GetTerrainController();
    auto& laid = dynamic_cast<objects::LevelObjectsController&>(*terrain.GetLevelObjectsController());
    ASSERT_EQ(laid.ActiveMines().size(), 1u);
    objects::MineTerrainObject& mine = *laid.ActiveMines().front();
    int blasts = 0;
    terrain.GetMineTerrainObjectsEvents()->OnMineExploded.Add(this, [&](auto&) { ++blasts; });
    // Pressed onto the seabed in the middle of the field, where the floor lies at about -42: its floats
    // would lift it off again at once.
    mine.Object().SetPosition(engine::Vec3(0, -41.5f, mine.Object().Position().z));
    ASSERT_TRUE(RunUntil([&] { return laid.ActiveMines().empty(); }, 5))
        << "still at " << mine.Object().Position().y;
    // An empty list would also follow from an explosion, so the counter is what tells the two
    // endings apart.
    EXPECT_EQ(blasts, 0);
    EXPECT_FALSE(mine.Object().IsActiveInHierarchy());
    EndBattle();
}

TEST_F(ObjectsBattle, TheRecordingBackgroundColourCoversTheBackdropAlone) {
    StartBattle("OpenSea");
    engine::SceneObject* screen = nullptr;
    // Finds the backdrop by the component that listens for the colour rather than by name.
    for (auto* listener : engine::GetScene().FindComponents<terrain::SampleColorChangeListener>()) {
        screen = &listener->Object();
    }
    ASSERT_NE(screen, nullptr);
    auto& renderer = screen->RequireComponent<engine::GradientRenderer>();
    // The property is absent at first, not merely set to some colour, so its presence later comes
    // from the event below.
    EXPECT_FALSE(renderer.Properties().Has("_Color")) << "clear until a colour is picked";
    // Raised on the same hub the developer tab uses. The listener answers within the call, so the
    // renderer's property is read with no step in between.
    overrides::UaTab().OnBackgroundColorChanged.Raise(engine::Color(0, 1, 0, 1));
    EXPECT_EQ(renderer.Properties().GetColor("_Color"), engine::Color(0, 1, 0, 1));
    RunFor(0.5);
    Shot("green_screen.png");
    EndBattle();
}

}  // namespace
}  // namespace game::level
