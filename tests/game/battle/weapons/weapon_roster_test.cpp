#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/virtual_camera.h"
#include "engine/core/enum.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/affect_manager.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/level/team/team_placer.h"
#include "game/battle/level/team/vehicle_initialization_data.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/activators/flight_activators.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/impacts/weapon_impacts.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/battle/weapons/weapons_manager.h"
#include "game/content/settings_service.h"
#include "game/enums.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/power_service.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::weapons {
namespace {

using engine::Vec2;
using vehicles::TankController;

constexpr float FrameTime = 1 / 60.0f;
constexpr float Gravity = 100;  // Of every arcing first stage in the settings.
constexpr float FullSpeed = 170;
constexpr float LanceSpeed = 245;  // The Noon Lance is thrown faster, to top out over the far column.

// Where a shot is sent: at a ship in front of the gun, at the island, into the sea behind the gun, or clean
// over the edge of the field.
enum class Target { Ship, Land, Water, OffTheMap };

const char* Name(Target target) {
    switch (target) {
        case Target::Ship:
            return "a ship";
        case Target::Land:
            return "land";
        case Target::Water:
            return "water";
        case Target::OffTheMap:
            return "off the map";
    }
    return "";
}

// How a weapon leaves its ship: lobbed, aimed straight at the mark, or from under the keel, to run along the
// water or to leap out of it.
enum class Launcher { Lob, Direct, Keel, Leap };

// The aim vector that sends an arc from its muzzle through `to` at 45 degrees: the share of full power whose
// range is that far, given how much lower the target lies.
Vec2 LobTowards(Vec2 from, Vec2 to, float fullSpeed = FullSpeed) {
    const float dx = std::abs(to.x - from.x);
    const float dy = to.y - from.y;
    const float speed = std::sqrt(Gravity * dx * dx / (dx - dy));
    const float side = to.x > from.x ? 1.f : -1.f;
    return Vec2(side, 1) * (speed / fullSpeed / std::sqrt(2.f));
}

// A ship as a battle has it, with numbers of its own so that no settings documents are needed.
class RangeShipConfig final : public meta::VehicleConfig {
public:
    RangeShipConfig() { id = "range_ship"; }

    float Speed() const override { return 8; }
    float MaxFuelAmount() const override { return 100; }
    float FuelReductionRatio() const override { return 50; }
    TankType GetTankType() const override { return TankType::Medium; }
    VehicleType GetVehicleType() const override { return VehicleType::Tank; }
    TankRarity Rarity() const override { return TankRarity::Common; }
    int MaxLevel() const override { return 10; }
    InventoryType GetInventoryType() const override { return InventoryType::Static; }
    std::shared_ptr<vehicles::IAiBehaviour> GetAiBehaviour(
        const vehicles::AiBehaviourParameters& parameters) const override {
        return vehicles::CreateTankAiBehaviour(parameters);
    }
    const content::ExternalVehicleConfig& ExternalConfig() const override {
        throw std::logic_error("a range ship has no settings documents");
    }
};

class RangeShipData final : public vehicles::VehicleData {
    bool Accepts(const meta::VehicleConfig&) const override { return true; }
};

// A battlefield of the game's own, its water, the weapons manager and the affects, all set up as a battle
// sets them up, with a gun at each end of the field and a ship in front of each. Every weapon of the roster
// is fired through the battle's event hub, as a ship's shoot state fires it.
class WeaponRoster : public support::GameTest {
protected:
    WeaponRoster() {
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<media::ParticleSystemsManager>(
                engine::Template<>("services/particle_systems_manager"))
            .AddService<media::SoundManager>(engine::Template<>("services/sound_manager"))
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<meta::WeaponsService>(engine::Template<>("services/weapons_service"))
            .Apply();
        GetEngine().On(engine::Phase::FixedUpdate).Add(this, [] {
            services::CachedServices::Updater()->CustomFixedUpdate(FrameTime);
        });
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            services::CachedServices::Updater()->CustomUpdate(FrameTime);
        });
        GetEngine().On(engine::Phase::LateUpdate).Add(this, [] {
            services::CachedServices::Updater()->CustomLateUpdate(FrameTime);
        });
        EXPECT_TRUE(RunUntil(
            [] {
                return services::CachedServices::ExternalGameSettingsService() &&
                       services::CachedServices::Weapons();
            },
            10));

        anchors = &engine::Template<arena::AnchorsContainer>("terrain/anchors").Instantiate();
        anchors->Initialize();
        // Wider than a battle's, so that a shot into the sea behind a gun lands well inside the field.
        field = &MakeTemplate(R"({ "extends": "terrain/fields/high_island",
            "set": { "TerrainController": { "visibleBounds": { "center": [0, 170, 0], "size": [520, 460, 100] },
                                            "motionSideOffset": 50 } } })")
                     .Instantiate()
                     .RequireComponent<terrain::TerrainController>();
        field->Initialize(flowEvents, terrainEvents, nullptr);
        field->GetWaterArea().Initialize(flowEvents);
        levelRoot = &Spawn(R"({ "name": "Level" })");
        cameras = &engine::Template<level::CameraController>("levels/camera_rig").Instantiate();
        cameras->Initialize(feedbackEvents, field->VisibleBounds());

        manager = &Spawn(R"({ "components": [{ "type": "WeaponsManager", "poolBlockersContainer": "Parked" }],
                              "children": [{ "name": "Parked" }] })")
                       .RequireComponent<WeaponsManager>();
        // With the zones' looks and sounds, as the level has them.
        affects = &engine::Template<level::AffectManager>("weapons/affects").Instantiate();
        affects->Initialize(affectEvents, field->GetMotionInterpreter(), terrainEvents, flowEvents);
        const BattleContext battle{
            .weaponBounds = field->BoundsHolder().weaponBounds,
            .weaponCameraController = cameras->GetWeaponCameraController(),
            .levelFlowEvents = flowEvents,
            .feedbackEvents = feedbackEvents,
            .weaponEvents = weaponEvents,
            .affectEvents = affectEvents,
            .terrainEvents = terrainEvents,
            .motionResolver = field->GetMotionResolver(),
            .motionInterpreter = field->GetMotionInterpreter(),
            .waterArea = field->GetWaterArea(),
        };
        manager->Initialize(battle, *services::CachedServices::ExternalGameSettingsService(), scheme.Get(),
                            nullptr);

        fuel.Initialize(50, 100);
        leftGun = &MakeShip(-185, vehicles::VehicleDirection::Right, 0);
        leftTarget = &MakeShip(-110, vehicles::VehicleDirection::Left, 1);
        rightGun = &MakeShip(185, vehicles::VehicleDirection::Left, 1);
        rightTarget = &MakeShip(110, vehicles::VehicleDirection::Right, 0);
        weaponEvents.OnCreateWeaponRequested.Add(this, [this](const std::shared_ptr<ShotData>& shot) {
            ++created[shot->CurrentIteration().weaponTemplate->ExternalSettingsId()];
            NoteAwaited();
        });
        weaponEvents.OnExcludeFromShotRequested.Add(this, [this](Weapon&) { NoteAwaited(); });
        terrainEvents.OnExplosionCreated.Add(this, [this](terrain::Explosion& explosion) {
            blasts.push_back(explosion.Object().Position2());
        });
    }

    ~WeaponRoster() override {
        manager->Deinitialize();
        affects->Deinitialize();
        for (TankController* ship : {leftGun, leftTarget, rightGun, rightTarget}) {
            ship->Deinitialize();
        }
        fuel.Deinitialize();
        cameras->Deinitialize();
        field->Deinitialize();
        anchors->Deinitialize();
    }

    // A ship afloat at that x.
    TankController& MakeShip(float x, vehicles::VehicleDirection direction, int teamId) {
        auto data = std::make_shared<RangeShipData>();
        data->id = "range_ship";
        data->startPosition = field->GetMotionResolver().GetSplineTF(Vec2(x, 0));
        data->direction = direction;
        data->commonData = std::make_shared<vehicles::VehicleCommonData>(vehicles::VehicleCommonData{
            .motionBounds = field->BoundsHolder().motionBounds,
            .levelRoot = levelRoot,
            .waterArea = field->GetWaterArea(),
            .motionResolver = field->GetMotionResolver(),
        });
        data->skinTemplate =
            engine::Template<>(teamId == 0 ? "ships/sloop/skin_blue" : "ships/sloop/skin_red");
        // Its own gun is the Deck Gun; the test fires the others past it.
        auto gun = std::make_shared<WeaponData>();
        gun->config = engine::LoadAsset<content::WeaponConfig>("weapons/definitions/deck_gun");
        gun->assets = gun->config->assetsLink.GetAsset<WeaponAssets>();
        gun->currentLevel = 1;
        gun->rarity = WeaponRarity::Common;
        data->weapons.push_back(gun);
        data->SetConfig(std::make_shared<RangeShipConfig>());
        data->upgradeData = meta::TankUpgradeData{.currentTankLevel = 1, .baseHealth = 100000};
        level::VehicleInitializationData init;
        init.levelRoot = levelRoot;
        init.levelFlowEvents = &flowEvents;
        init.feedbackEvents = &feedbackEvents;
        init.terrainEvents = &terrainEvents;
        init.colorScheme = scheme;
        init.gameMode = GameMode::Common;
        auto& ship = engine::Template<TankController>("ships/controller").Instantiate(levelRoot);
        ship.Prepare(teamId, 0, ActorType::Ai, data, init, presentation, fuel);
        ship.Initialize();
        return ship;
    }

    struct Launch {
        TankController* gun;
        Vec2 from;
        Vec2 aim;
    };

    // Rightward shots leave the left gun, leftward ones the right gun. `shipReach` scales the lob at a ship,
    // for a weapon that strikes below the top of its arc.
    Launch LaunchFor(Target target, float direction, float shipReach = 1, Launcher launcher = Launcher::Lob,
                     float landX = 10, float fullSpeed = FullSpeed, float waterReach = 40) const {
        TankController* gun = direction > 0 ? leftGun : rightGun;
        if (launcher == Launcher::Keel || launcher == Launcher::Leap) {
            return KeelLaunchFor(target, direction, launcher == Launcher::Leap);
        }
        const Vec2 from = gun->Object().Position2() + Vec2(0, 9);
        if (launcher == Launcher::Direct) {
            const TankController* ship = direction > 0 ? leftTarget : rightTarget;
            switch (target) {
                case Target::Ship:
                    return {gun, from, engine::Normalized(ship->Object().Position2() + Vec2(0, 2) - from)};
                case Target::Land:
                    return {gun, from, engine::Normalized(Vec2(landX * direction, 30) - from)};
                case Target::Water:
                    return {gun, from, engine::Normalized(Vec2(-40 * direction, -12))};
                case Target::OffTheMap:
                    return {gun, from, Vec2(-0.7f * direction, 0.7f)};
            }
        }
        switch (target) {
            case Target::Ship: {
                const TankController* ship = direction > 0 ? leftTarget : rightTarget;
                const Vec2 mark = ship->Object().Position2() + Vec2(0, 2);
                return {gun, from, LobTowards(from, from + (mark - from) * shipReach, fullSpeed)};
            }
            case Target::Land:
                return {gun, from, LobTowards(from, {landX * direction, 30}, fullSpeed)};
            case Target::Water:
                return {gun, from, LobTowards(from, from + Vec2(-waterReach * direction, -4), fullSpeed)};
            case Target::OffTheMap:
                return {gun, from, Vec2(-0.7f * direction, 0.7f)};
        }
        return {gun, from, {}};
    }

    // Under the keel, heading along the water: at the ship ahead, at the island's foot, down and away into
    // the sea, or away along it and off the map.
    Launch KeelLaunchFor(Target target, float direction, bool leaps) const {
        TankController* gun = direction > 0 ? leftGun : rightGun;
        const Vec2 keel = gun->Object().Position2() + Vec2(0, -4);
        Vec2 aim{0};
        if (leaps) {
            // Out of the water at 40 degrees, as far as the mark, or away and high enough to leave the map.
            switch (target) {
                case Target::Ship: {
                    // An arc at 40 degrees covers about 100 units at full power, and the square of the share.
                    const TankController* ship = direction > 0 ? leftTarget : rightTarget;
                    const float reach = std::abs(ship->Object().Position2().x - keel.x) - 7;
                    aim = Vec2(0.77f * direction, 0.64f) * std::clamp(std::sqrt(reach / 100), 0.3f, 1.f);
                    break;
                }
                case Target::Land:
                    aim = Vec2(0.77f * direction, 0.64f);
                    break;
                case Target::Water:
                    aim = Vec2(-0.6f * direction, -0.3f);
                    break;
                case Target::OffTheMap:
                    aim = Vec2(-0.9f * direction, 0.45f);
                    break;
            }
            // Without a team, nothing spares the gun's own hull: a leap starts clear of it, on its way.
            return {gun, keel + Vec2(aim.x > 0 ? 9.5f : -9.5f, 0), aim};
        }
        switch (target) {
            case Target::Ship: {
                // Rising gently, to meet the hull a unit under the surface after about a second and a half.
                const TankController* ship = direction > 0 ? leftTarget : rightTarget;
                const float time = std::abs(ship->Object().Position2().x - keel.x) / 45;
                aim = Vec2(direction, 3 / time / 30);
                break;
            }
            case Target::Land:
                aim = Vec2(direction, -0.05f);
                break;
            case Target::Water:
                aim = Vec2(-0.6f * direction, -0.3f);
                break;
            case Target::OffTheMap:
                aim = Vec2(-direction, 0);
                break;
        }
        return {gun, keel, aim};
    }

    // Returns the first stage's object.
    Weapon& Fire(const std::string& weaponId, const Launch& launch) {
        const auto definition = engine::LoadAsset<content::WeaponConfig>("weapons/definitions/" + weaponId);
        return Fire(weaponId, definition->assetsLink.GetAsset<WeaponAssets>()->gameplayWeaponTemplate,
                    launch);
    }

    Weapon& Fire(const std::string& weaponId, const engine::Template<Weapon>& firstStage,
                 const Launch& launch, float deltaDistanceFromCenter = 0) {
        auto shot =
            std::make_shared<ShotData>(ShotOrigin{.shooter = engine::Ref<IShooter>(launch.gun),
                                                  .weaponId = weaponId,
                                                  .weaponLevel = 1,
                                                  .weaponRarity = WeaponRarity::Common,
                                                  .deltaDistanceFromCenter = deltaDistanceFromCenter});
        shot->AddIteration({.weaponTemplate = firstStage,
                            .spawnPosition = launch.from,
                            .aimVector = launch.aim,
                            .iterationNumber = 1,
                            .cameraPriority = 2000});
        // Stages that the first one makes while it starts come after it.
        const std::size_t earlier = manager->ActiveWeapons().size();
        flowEvents.StartShot(shot);
        return *manager->ActiveWeapons().at(earlier);
    }

    // The manager has heard of a change before the test does: a fall to no stage awaited completes the shot.
    void NoteAwaited() {
        const int now = manager->WeaponsToAwait();
        completions += now == 0 && awaited > 0 ? 1 : 0;
        awaited = now;
    }

    int LiveStages(bool delayedAction) const {
        return static_cast<int>(
            std::ranges::count_if(manager->ActiveWeapons(), [&](const engine::Ref<Weapon>& weapon) {
                return weapon && weapon->IsDelayedActionWeapon() == delayedAction;
            }));
    }

    int Created(const std::string& settingsId) const {
        const auto found = created.find(settingsId);
        return found == created.end() ? 0 : found->second;
    }

    arena::LevelFlowEvents flowEvents;
    terrain::TerrainEvents terrainEvents;
    arena::FeedbackEvents feedbackEvents;
    WeaponEvents weaponEvents;
    AffectEvents affectEvents;
    level::VehiclePresentationSettings presentation;
    level::TeamFuelController fuel;
    arena::AnchorsContainer* anchors = nullptr;
    terrain::TerrainController* field = nullptr;
    level::CameraController* cameras = nullptr;
    engine::SceneObject* levelRoot = nullptr;
    engine::Asset<arena::ColorScheme> scheme =
        engine::LoadAsset<arena::ColorScheme>("terrain/schemes/high_island");
    WeaponsManager* manager = nullptr;
    level::AffectManager* affects = nullptr;
    TankController* leftGun = nullptr;
    TankController* leftTarget = nullptr;
    TankController* rightGun = nullptr;
    TankController* rightTarget = nullptr;
    std::map<std::string, int> created;
    int awaited = 0;      // Stages that the shot under way waits for.
    int completions = 0;  // Of the shot under way.
    std::vector<Vec2> blasts;
};

// What a weapon must do when it is sent at a mark, beyond completing its shot.
struct Special {
    Target target;
    const char* stage = nullptr;  // At least `atLeast` stages of these settings are created.
    int atLeast = 0;
    int minesLeft = 0;  // Delayed-action stages that stay behind.
    int zonesLeft = 0;  // Affects that stay on the ground for later turns, of this kind:
    AffectType zone = AffectType::None;
    int bounces = 0;          // Times that the first stage turns from falling to rising.
    bool staysUnder = false;  // The first stage runs under the sea, below its gun's waterline, all the way.
};

struct RosterRow {
    const char* weapon;
    std::vector<Special> specials;
    float shipReach = 1;
    Launcher launcher = Launcher::Lob;
    float landX = 10;             // Where on the island a rightward shot lands; leftward ones mirror it.
    float fullSpeed = FullSpeed;  // Of its first stage.
    float waterReach = 40;        // How far behind its gun a shot into the sea comes down.
};

TEST_F(WeaponRoster, EveryWeaponCompletesItsShotEverywhereAndTwice) {
    const std::vector<RosterRow> rows = {
        {"deck_gun", {}},
        {"hailstorm", {{Target::Land, "hailstorm_pellet", 5}, {Target::Ship, "hailstorm_pellet", 5}}},
        {"triple_tide", {{Target::Land, "triple_tide_wave", 3}, {Target::Ship, "triple_tide_wave", 3}}},
        {"shatterpot",
         {{.target = Target::Land,
           .stage = "shatterpot_shard",
           .atLeast = 3,
           .zonesLeft = 1,
           .zone = AffectType::FireZone}}},
        // The beam falls from the top of the arc, so the arc must top out over the ship.
        {"noon_lance",
         {{Target::Land, "noon_lance_beam", 1}, {Target::Ship, "noon_lance_beam", 1}},
         2,
         Launcher::Lob,
         10,
         LanceSpeed},
        // The gull looks down only once past the top of its arc, so the arc must come down beyond the ship;
        // the whole string of bombs falls on it.
        {"gull_raid", {{Target::Ship, "gull_bomb", 3}}, 1.3f},
        {"signal_buoy", {{Target::Land, "signal_rocket", 5}, {Target::Water, "signal_rocket", 5}}},
        {"barnacle", {{Target::Ship, "barnacle_stuck", 1}}},
        {"geyser_row", {{Target::Land, "geyser_spout", 4}}},
        // On a ship the mine goes off at once; elsewhere it stays.
        {"drift_urchin",
         {{.target = Target::Land, .stage = "drift_urchin_mine", .atLeast = 1, .minesLeft = 1},
          {.target = Target::Water, .stage = "drift_urchin_mine", .atLeast = 1, .minesLeft = 1},
          {.target = Target::Ship, .stage = "drift_urchin_mine", .atLeast = 1},
          {.target = Target::Ship, .stage = "drift_urchin_spine", .atLeast = 10}}},
        // Wherever it vanishes, it reappears on the nearest ship.
        {"blink_charge", {{Target::Water, "blink_charge_jump", 1}, {Target::Land, "blink_charge_jump", 1}}},
        // It skips off the sea, and bounces once off the land before its fuse runs out.
        {"skipper", {{.target = Target::Water, .bounces = 1}, {.target = Target::Land, .bounces = 1}}},
        {"auger", {}, 1, Launcher::Direct},
        // One stone along each line of the fan, and a kick that hauls the ship back.
        {"gravel_horn",
         {{Target::Ship, "gravel_horn_pebble", 9}, {Target::Ship, "gravel_horn_kick", 1}},
         1,
         Launcher::Direct},
        {"glow_eel", {{.target = Target::Land, .zonesLeft = 1, .zone = AffectType::RadiationZone}}},
        // Each is lobbed short of the ship, which a plain shell would then spare: it homes in on it.
        {"sea_hound", {{Target::Ship, "sea_hound", 1}}, 0.75f},
        {"somersault", {{Target::Ship, "somersault", 2}}, 0.75f},
        {"keel_runner",
         {{.target = Target::Ship, .staysUnder = true},
          {.target = Target::Land, .staysUnder = true},
          {.target = Target::Water, .staysUnder = true},
          {.target = Target::OffTheMap, .staysUnder = true}},
         1,
         Launcher::Keel},
        // Its barrel runs on under the sea before it bursts, so it comes down close enough behind its gun
        // that the barrel stays inside the field.
        {"sinker", {{Target::Water, "sinker", 2}}, 1, Launcher::Lob, 10, FullSpeed, 20},
        {"ice_marlin",
         {{.target = Target::Ship,
           .stage = "ice_marlin",
           .atLeast = 1,
           .zonesLeft = 1,
           .zone = AffectType::FrostExplosion}},
         1,
         Launcher::Leap},
        // Each rolls on from where it lands, so it lands on a flank that the other weapons leave whole.
        {"ember_wheel",
         {{.target = Target::Land,
           .stage = "ember_wheel",
           .atLeast = 1,
           .zonesLeft = 1,
           .zone = AffectType::FireZone}},
         1,
         Launcher::Lob,
         -25},
        {"rime_broom",
         {{.target = Target::Land,
           .stage = "rime_broom",
           .atLeast = 1,
           .zonesLeft = 1,
           .zone = AffectType::ColdZone}},
         1,
         Launcher::Lob,
         -25},
    };
    std::map<std::string, std::set<engine::SceneObject*>>
        firstStages;  // Every object that each weapon left from.
    for (int round = 1; round <= 2; ++round) {
        for (const RosterRow& row : rows) {
            for (const float direction : {1.f, -1.f}) {
                for (const Target target : {Target::Ship, Target::Land, Target::Water, Target::OffTheMap}) {
                    const std::string where = std::string(row.weapon) +
                                              (direction > 0 ? " rightward" : " leftward") + " at " +
                                              Name(target) + ", round " + std::to_string(round);
                    // Mines of earlier rows go first: a blast sets off those in reach, which is not what
                    // this row is about.
                    for (const engine::Ref<Weapon>& weapon :
                         std::vector<engine::Ref<Weapon>>(manager->ActiveWeapons())) {
                        if (weapon && weapon->IsDelayedActionWeapon()) {
                            weapon->PrepareToDestroy();
                        }
                    }
                    Step(2);
                    const std::map<std::string, int> before = created;
                    const int minesBefore = LiveStages(true);
                    const auto zonesBefore = static_cast<int>(affects->ActiveAffects().size());
                    const auto zonesOfKind = [this](AffectType kind) {
                        return std::ranges::count_if(affects->ActiveAffects(),
                                                     [kind](const std::shared_ptr<IAffect>& affect) {
                                                         return affect->GetAffectType() == kind;
                                                     });
                    };
                    std::map<AffectType, std::ptrdiff_t> kindsBefore;
                    for (const Special& special : row.specials) {
                        kindsBefore[special.zone] = zonesOfKind(special.zone);
                    }
                    blasts.clear();
                    TankController* mark = direction > 0 ? leftTarget : rightTarget;
                    const int healthBefore = mark->CurrentHealthPoints();
                    awaited = 1;  // The first stage, from the start.
                    completions = 0;
                    const Weapon& firstWeapon =
                        Fire(row.weapon, LaunchFor(target, direction, row.shipReach, row.launcher, row.landX,
                                                   row.fullSpeed, row.waterReach));
                    engine::SceneObject& firstStage = firstWeapon.Object();
                    if (round == 2) {
                        EXPECT_TRUE(firstStages[row.weapon].contains(&firstStage))
                            << where << " was not pooled";
                    }
                    firstStages[row.weapon].insert(&firstStage);
                    // As the computer does, set off what waits for a player's touch.
                    for (const engine::Ref<Weapon>& weapon : manager->ActiveWeapons()) {
                        for (ScreenTouchActivator* stage :
                             weapon ? weapon->AutoActivates() : std::vector<ScreenTouchActivator*>{}) {
                            if (stage->CanEnableAutoActivate()) {
                                stage->EnableAutoActivate();
                            }
                        }
                    }
                    float lastY = firstStage.Position().y;
                    bool falling = false;
                    int bounces = 0;
                    float highest = lastY;
                    ASSERT_TRUE(RunUntil(
                        [&] {
                            if (!firstWeapon.IsReadyToDestroy()) {
                                const float y = firstStage.Position().y;
                                if (y < lastY - 0.01f) {
                                    falling = true;
                                } else if (y > lastY + 0.01f) {
                                    bounces += falling ? 1 : 0;
                                    falling = false;
                                }
                                lastY = y;
                                highest = std::max(highest, y);
                            }
                            return manager->WeaponsToAwait() == 0;
                        },
                        30))
                        << where << " never completed";
                    // What ended is removed by the manager's next step; what only shows a blast, such as a
                    // mine's spines, is gone within half a second.
                    RunFor(0.5);
                    EXPECT_EQ(LiveStages(false), 0) << where << " left a stage behind";
                    EXPECT_EQ(completions, 1) << where << " did not complete once, with its last stage";
                    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << where;
                    if (target == Target::Ship) {
                        EXPECT_LT(mark->CurrentHealthPoints(), healthBefore) << where << " spared the ship";
                    }
                    if (target == Target::OffTheMap) {
                        EXPECT_THAT(blasts, testing::IsEmpty()) << where << " blew up inside the field";
                    }
                    for (const Special& special : row.specials) {
                        if (special.target != target) {
                            continue;
                        }
                        if (special.stage) {
                            const auto earlier = before.find(special.stage);
                            EXPECT_GE(
                                Created(special.stage) - (earlier == before.end() ? 0 : earlier->second),
                                special.atLeast)
                                << where << " made too few " << special.stage;
                        }
                        EXPECT_EQ(LiveStages(true) - minesBefore, special.minesLeft) << where;
                        EXPECT_GE(static_cast<int>(affects->ActiveAffects().size()) - zonesBefore,
                                  special.zonesLeft)
                            << where;
                        EXPECT_GE(bounces, special.bounces) << where << " never bounced";
                        if (special.staysUnder) {
                            EXPECT_LT(highest, mark->Object().Position().y) << where << " broke the surface";
                        }
                        if (special.zone != AffectType::None) {
                            EXPECT_GT(zonesOfKind(special.zone), kindsBefore[special.zone])
                                << where << " left no " << engine::EnumName(special.zone);
                        }
                    }
                }
            }
        }
    }
}

// A stage of the Deck Gun's numbers that ends by the template's wiring alone, `delay` seconds after it
// starts.
std::string TimedStage(std::string_view ending, float delay, bool delayedAction = false) {
    return "{ \"layer\": \"Weapons\", \"components\": [\n"
           "  { \"type\": \"Weapon\", \"externalSettingsId\": \"deck_gun\", \"isDelayedActionWeapon\": " +
           std::string(delayedAction ? "true" : "false") +
           " },\n"
           "  { \"type\": \"WeaponComponentsHolder\" },\n"
           "  { \"type\": \"DummyMotion\", \"id\": \"Motion\" },\n"
           "  { \"type\": \"TimerActivator\", \"delayTime\": " +
           std::to_string(delay) + ", \"onActivated\": " + std::string(ending) + " } ] }";
}

TEST_F(WeaponRoster, ASinkersRisingWaterDrawsTheShipsNearbyUntilItBlows) {
    Vec2 burst{0};
    weaponEvents.OnCreateWeaponRequested.Add(this, [&](const std::shared_ptr<ShotData>& shot) {
        if (shot->CurrentIteration().weaponTemplate.Id() == "weapons/sinker_burst") {
            burst = shot->CurrentIteration().spawnPosition;
        }
    });
    // A forced drive stops, as any drive does, when its column has no fuel.
    fuel.FuelIncrease(50);
    // Into the sea a little short of the ship in front of the gun.
    const float start = leftTarget->Object().Position().x;
    const Vec2 from = leftGun->Object().Position2() + Vec2(0, 9);
    Fire("sinker", {leftGun, from, LobTowards(from, Vec2(start - 9, -2))});
    ASSERT_TRUE(RunUntil([&] { return burst != Vec2(0); }, 10));
    ASSERT_LT(std::abs(burst.x - start), 18 + 9) << "it rose within reach of the hull";
    RunFor(0.5);
    EXPECT_TRUE(leftTarget->IsMoving());
    EXPECT_LT(std::abs(leftTarget->Object().Position().x - burst.x), std::abs(start - burst.x) - 0.5f);
    EXPECT_FALSE(rightTarget->IsMoving()) << "out of reach";
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 10));
    RunFor(1);
    EXPECT_FALSE(leftTarget->IsMoving()) << "let go at the blast";
}

TEST_F(WeaponRoster, ATowCarriesItsShipAlongTheRollAndLetsGoAtItsEnd) {
    // A roll of 30 units along the sea from the gun, which hauls the gun with it.
    const engine::Template<Weapon> tow(MakeTemplate(R"({ "layer": "Weapons", "components": [
        { "type": "Weapon", "externalSettingsId": "ember_wheel" }, { "type": "WeaponComponentsHolder" },
        { "type": "SplineMotion", "id": "Motion", "speed": 20, "distance": 30, "onDistanceReached": ["Weapon.PrepareToDestroy"] },
        { "type": "TankTow", "activeMotion": "Motion" },
        { "type": "TimerActivator", "delayTime": 5, "onActivated": ["Weapon.PrepareToDestroy"] } ] })")
                                           .Id());
    const float start = leftGun->Object().Position().x;
    auto* motion = dynamic_cast<vehicles::VehicleMotionController*>(leftGun->Motion());
    ASSERT_NE(motion, nullptr);
    Fire("ember_wheel", tow, {leftGun, leftGun->Object().Position2(), {1, 0}});
    EXPECT_TRUE(motion->IsTowed());
    RunFor(0.5);
    EXPECT_GT(leftGun->Object().Position().x, start + 5) << "hauled along";
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 10));
    Step(2);
    EXPECT_FALSE(motion->IsTowed());
    const float left = leftGun->Object().Position().x;
    RunFor(0.5);
    EXPECT_NEAR(leftGun->Object().Position().x, left, 1) << "let go";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());

    // A tow that starts at the muzzle, ahead of the hull, hauls the hull as far as it goes, without first
    // jumping it onto the muzzle.
    RunFor(0.5);
    const float before = leftGun->Object().Position().x;
    Fire("ember_wheel", tow, {leftGun, leftGun->Object().Position2() + Vec2(6, 9), {1, 0}});
    Step(1);
    EXPECT_NEAR(leftGun->Object().Position().x, before, 1) << "jumped onto the muzzle";
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 10));
    EXPECT_NEAR(leftGun->Object().Position().x, before + 30, 1.5f);

    // Nothing to tow: the stage fails as it starts.
    auto shot = std::make_shared<ShotData>(
        ShotOrigin{.weaponId = "ember_wheel", .weaponLevel = 1, .weaponRarity = WeaponRarity::Common});
    shot->AddIteration(
        {.weaponTemplate = tow, .spawnPosition = leftGun->Object().Position2(), .aimVector = {1, 0}});
    try {
        flowEvents.StartShot(shot);
        ADD_FAILURE() << "a tow without a ship started";
    } catch (const WeaponException& error) {
        EXPECT_STREQ(error.what(), "No tank for tow");
    }
}

TEST_F(WeaponRoster, ASkipperTurnsOverAtEachSkipAndStartsEachUseFaceUp) {
    const engine::SceneObject* first = nullptr;
    for (int use = 0; use < 2; ++use) {
        Weapon& stone = Fire("skipper", LaunchFor(Target::Water, 1));
        if (use == 1) {
            EXPECT_EQ(&stone.Object(), first) << "the pooled stone again";
        }
        first = &stone.Object();
        engine::SceneObject& body = *stone.Object().Find("Body");
        EXPECT_FLOAT_EQ(body.LocalRotation(), 0) << "use " << use;
        ASSERT_TRUE(RunUntil([&] { return std::fmod(std::abs(body.LocalRotation()), 360.f) > 90; }, 5))
            << "the first skip turns it over";
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
        Step(2);
    }
}

TEST_F(WeaponRoster, ASeaHoundThatBurstsOnItsOwnReleasesNoHunterAfterwards) {
    // Lobbed well short of its mark, it comes down in the sea past the top of its arc and scents nobody.
    const Launch launch = LaunchFor(Target::Ship, 1, 0.4f);
    std::vector<Vec2> path;
    {
        const Weapon& hound = Fire("sea_hound", launch);
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!hound.IsReadyToDestroy()) {
                    path.push_back(hound.Object().Position2());
                }
                return manager->WeaponsToAwait() == 0;
            },
            30));
        Step(2);
    }
    ASSERT_GT(path.size(), 2u);
    // A ship a little farther on each time: one of them is out of its nose until it bursts on the sea, and
    // only then within it. A hunter, if any, must leave while the shot still waits for the hound.
    for (float ahead = 24; ahead <= 40; ahead += 0.5f) {
        TankController& ship = MakeShip(path.back().x + ahead, vehicles::VehicleDirection::Left, 1);
        awaited = 1;
        completions = 0;
        Fire("sea_hound", launch);
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
        RunFor(0.5);
        EXPECT_EQ(completions, 1) << "with a ship " << ahead << " ahead of the splash";
        ship.Deinitialize();
        ship.Object().Destroy();
        Step(2);
    }
}

TEST_F(WeaponRoster, CountsAStageOnceHoweverOftenItAsksToBeLetGo) {
    const Launch launch = LaunchFor(Target::Land, 1);
    std::vector<int> awaitedAtExclusions;
    weaponEvents.OnExcludeFromShotRequested.Add(
        this, [&](Weapon&) { awaitedAtExclusions.push_back(manager->WeaponsToAwait()); });

    // One that lets the turn go on while it starts: it is counted before, so the count never goes below zero.
    const engine::Template<Weapon> instant(MakeTemplate(R"({ "layer": "Weapons", "components": [
        { "type": "Weapon", "externalSettingsId": "deck_gun" }, { "type": "WeaponComponentsHolder" },
        { "type": "DummyMotion", "onLaunch": ["Weapon.PrepareToDestroy"] } ] })")
                                               .Id());
    Fire("deck_gun", instant, launch);
    ASSERT_TRUE(RunUntil([&] { return !awaitedAtExclusions.empty(); }, 5));
    EXPECT_THAT(awaitedAtExclusions, testing::ElementsAre(0));

    // One that asks twice, and once more as it is destroyed.
    awaitedAtExclusions.clear();
    Fire("deck_gun",
         engine::Template<Weapon>(
             MakeTemplate(
                 TimedStage(
                     R"(["Weapon.ExcludeFromShot", "Weapon.ExcludeFromShot", "Weapon.PrepareToDestroy"])",
                     0.2f))
                 .Id()),
         launch);
    EXPECT_EQ(manager->WeaponsToAwait(), 1);
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveWeapons().empty(); }, 5));
    EXPECT_THAT(awaitedAtExclusions, testing::ElementsAre(0));
}

TEST_F(WeaponRoster, NeverWaitsForAMineAndDestroysItWhenAsked) {
    const engine::Template<Weapon> mine(
        MakeTemplate(TimedStage(R"(["Weapon.PrepareToDestroy"])", 0.5f, true)).Id());
    Fire("deck_gun", mine, LaunchFor(Target::Land, 1));
    EXPECT_EQ(manager->WeaponsToAwait(), 0);
    EXPECT_EQ(LiveStages(true), 1);
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveWeapons().empty(); }, 5));
    EXPECT_EQ(manager->WeaponsToAwait(), 0);
}

TEST_F(WeaponRoster, SpreadsAColumnsShellsByTheirOffsetFromItsCentre) {
    const engine::Template<Weapon> deckGun("weapons/deck_gun");
    const Launch launch = LaunchFor(Target::Land, 1);
    const float centre = engine::Length(Fire("deck_gun", deckGun, launch).MainMotion().Velocity());
    const float behind = engine::Length(Fire("deck_gun", deckGun, launch, -25).MainMotion().Velocity());
    EXPECT_NEAR(behind / centre, 0.95f, 1e-4f);
}

TEST_F(WeaponRoster, ABeamBurnsAlongItsOwnDirection) {
    // A beam straight down onto one ship, beside another: its box must stand upright, not lie along the X
    // axis.
    const engine::Template<Weapon> beam(MakeTemplate(R"({ "layer": "Weapons", "components": [
        { "type": "Weapon", "externalSettingsId": "noon_lance_beam" }, { "type": "WeaponComponentsHolder" },
        { "type": "DummyMotion", "onLaunch": ["Damage.ApplyDamage", "Weapon.PrepareToDestroy"] },
        { "type": "ForwardcastWeaponDamageDealer", "id": "Damage", "shootDirection": [0, -1], "weaponIsActivated": true,
          "contactFilter": { "layerMask": ["Shooter"] } } ] })")
                                            .Id());
    const Vec2 above = leftTarget->Object().Position2() + Vec2(0, 80);
    const int underneath = leftTarget->CurrentHealthPoints();
    const int beside = leftGun->CurrentHealthPoints();
    Fire("noon_lance", beam, {rightGun, above, {0, -1}});
    Step(2);
    EXPECT_LT(leftTarget->CurrentHealthPoints(), underneath);
    EXPECT_EQ(leftGun->CurrentHealthPoints(), beside);
}

TEST_F(WeaponRoster, TheCameraLingersOnAStrikeOnceAndForItsTime) {
    WeaponCameraController& camera = cameras->GetWeaponCameraController();
    Step(2);
    ASSERT_FALSE(camera.HasTargets());
    // The Noon Lance's beam leaves the camera a point on the ship that it struck, for 1.2 seconds.
    Fire("noon_lance", LaunchFor(Target::Ship, 1, 2, Launcher::Lob, 10, LanceSpeed));
    ASSERT_TRUE(RunUntil([&] { return Created("noon_lance_beam") == 1; }, 10));
    Step(2);
    EXPECT_TRUE(camera.HasTargets());
    const engine::SceneObject* parent = &manager->Object();
    const auto points = [&] {
        return std::ranges::count_if(parent->Children(), [](const engine::SceneObject* child) {
            return child->Name() == "TempCameraTarget";
        });
    };
    EXPECT_EQ(points(), 1);
    int framed =
        0;  // Entries of the strike's point in the camera's groups: one, so that one removal ends it.
    for (engine::TargetGroup* group : engine::GetScene().FindComponents<engine::TargetGroup>()) {
        framed += static_cast<int>(std::ranges::count_if(group->Members(), [](const auto& member) {
            return member.object && member.object->Name() == "TempCameraTarget";
        }));
    }
    EXPECT_EQ(framed, 1);
    RunFor(1.5);
    Step(2);
    EXPECT_EQ(points(), 0);
    EXPECT_FALSE(camera.HasTargets());
}

TEST_F(WeaponRoster, AMineGoesOffOnItsOwnAtTheFourthTurnAfterItWasSown) {
    level::Team team(affectEvents, flowEvents, 0, "Left",
                     level::TeamPlacer(10, 0.05f, vehicles::VehicleDirection::Right),
                     engine::Asset<level::VehiclePresentationSettings>(
                         std::make_shared<level::VehiclePresentationSettings>()));
    Fire("drift_urchin", LaunchFor(Target::Water, 1));
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    Step(2);
    ASSERT_EQ(LiveStages(true), 1);
    blasts.clear();
    std::vector<float> spines;  // Degrees from straight up.
    weaponEvents.OnCreateWeaponRequested.Add(this, [&](const std::shared_ptr<ShotData>& shot) {
        if (shot->CurrentIteration().weaponTemplate.Id() == "weapons/drift_urchin_spine") {
            spines.push_back(engine::SignedAngle({0, 1}, shot->CurrentIteration().aimVector));
        }
    });
    for (int turn = 1; turn <= 3; ++turn) {
        flowEvents.StartTurn(team);
        Step(2);
    }
    EXPECT_EQ(LiveStages(true), 1);
    EXPECT_THAT(blasts, testing::IsEmpty());
    WeaponCameraController& camera = cameras->GetWeaponCameraController();
    ASSERT_FALSE(camera.HasTargets());
    flowEvents.StartTurn(team);
    Step(2);
    EXPECT_EQ(blasts.size(), 1u);
    EXPECT_TRUE(camera.HasTargets()) << "the camera looks in on a mine that goes off on its own";
    // Its spines fly off every way but down, each its own.
    ASSERT_EQ(spines.size(), 10u);
    EXPECT_THAT(spines, testing::Each(testing::AllOf(testing::Ge(-150.f), testing::Le(150.f))));
    EXPECT_GT(std::ranges::max(spines) - std::ranges::min(spines), 60.f);
    RunFor(0.5);
    EXPECT_EQ(LiveStages(true), 0);
    RunFor(1.5);
    EXPECT_FALSE(camera.HasTargets());
    team.Deinitialize();
}

TEST_F(WeaponRoster, APooledStageShowsWhatItsLastUseHid) {
    // A Hailstorm hides its carrier as it bursts, a mine its body and hull as it blows.
    for (int use = 0; use < 2; ++use) {
        Weapon& carrier = Fire("hailstorm", LaunchFor(Target::Land, 1));
        EXPECT_TRUE(carrier.Object().Find("Body")->IsActiveSelf()) << "use " << use;
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
        Step(2);
    }
    level::Team team(affectEvents, flowEvents, 0, "Left",
                     level::TeamPlacer(10, 0.05f, vehicles::VehicleDirection::Right),
                     engine::Asset<level::VehiclePresentationSettings>(
                         std::make_shared<level::VehiclePresentationSettings>()));
    for (int use = 0; use < 2; ++use) {
        Fire("drift_urchin", LaunchFor(Target::Water, 1));
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
        Step(2);
        ASSERT_EQ(LiveStages(true), 1);
        const auto mine = std::ranges::find_if(
            manager->ActiveWeapons(),
            [](const engine::Ref<Weapon>& weapon) { return weapon && weapon->IsDelayedActionWeapon(); });
        EXPECT_TRUE((*mine)->Object().Find("Body")->IsActiveSelf()) << "use " << use;
        EXPECT_TRUE((*mine)->Object().Find("Hull")->IsActiveSelf()) << "use " << use;
        for (int turn = 0; turn < 4; ++turn) {
            flowEvents.StartTurn(team);
            Step(2);
        }
        ASSERT_TRUE(RunUntil([this] { return LiveStages(true) == 0; }, 10));
        Step(2);
    }
    team.Deinitialize();
}

TEST_F(WeaponRoster, TheSeaShiversWithEveryShotAndDipsUnderAShipThatIsHit) {
    terrain::WaterArea& water = field->GetWaterArea();
    const auto under = [&](const TankController& ship) {
        return water.FindCollidedSprings(engine::Bounds{ship.Object().Position(), {4, 2, 0}});
    };
    const auto velocityUnder = [&](const TankController& ship) {
        return water.ColumnData().at(static_cast<std::size_t>(under(ship).front())).velocity;
    };
    ASSERT_FALSE(under(*leftTarget).empty());
    Fire("deck_gun", LaunchFor(Target::Land, 1));
    EXPECT_FLOAT_EQ(velocityUnder(*rightTarget), -0.004f) << "every ship, for every shot";
    DamageData hit = DamageData::From("test");
    hit.clampedDamage = hit.fullDamage = 10;
    leftTarget->ApplyDamage(hit);
    EXPECT_FLOAT_EQ(velocityUnder(*leftTarget), -0.012f);
    leftTarget->ApplyFatalDamage();
    EXPECT_FLOAT_EQ(velocityUnder(*leftTarget), -0.025f) << "a fatal hit dips it deeper";
}

TEST_F(WeaponRoster, AnAugerEndsItsTunnelWhereverItEnds) {
    std::vector<int> open;
    terrainEvents.OnLineDecalStarted.Add(
        this, [&](const terrain::LineDecalStartData& data) { open.push_back(data.id); });
    terrainEvents.OnLineDecalEnded.Add(
        this, [&](const terrain::LineDecalEndData& data) { std::erase(open, data.id); });
    for (const Target target : {Target::Land, Target::OffTheMap}) {
        Weapon& auger = Fire("auger", LaunchFor(target, 1, 1, Launcher::Direct));
        EXPECT_EQ(open.size(), 1u);
        // The earth it churns up has the colours of the location's islands.
        const auto* trail = auger.Object().Find("DrillTrail")->GetComponent<engine::TrailRenderer>();
        EXPECT_EQ(trail->ColorGradient().Evaluate(0), scheme->terrainDrillTrailGradient.Evaluate(0));
        const auto* dust = auger.Object().Find("DrillDust")->GetComponent<engine::ParticleSystem>();
        EXPECT_EQ(dust->colorOverLife.Evaluate(0.5f), scheme->terrainDrillDustGradient.Evaluate(0.5f));
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
        EXPECT_THAT(open, testing::IsEmpty()) << Name(target);
    }
    terrainEvents.OnLineDecalStarted.RemoveAll(this);
    terrainEvents.OnLineDecalEnded.RemoveAll(this);
}

// A drill whines while it bores and a torpedo churns while it runs, and either falls silent as it blows up.
TEST_F(WeaponRoster, ADrillAndATorpedoSoundWhileTheyGoAndStopAtTheirBlast) {
    const auto playing = [](const std::string& id) {
        const auto& sounds = dynamic_cast<media::SoundManager&>(*services::CachedServices::SoundManager());
        return std::ranges::count_if(sounds.ActiveSounds(), [&](const media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == id;
        });
    };
    const std::vector<std::pair<std::string, std::string>> weapons = {
        {"auger", "weapons/drill_loop"}, {"keel_runner", "weapons/torpedo_loop"}};
    for (const auto& [weapon, loop] : weapons) {
        int atBlast = -1;
        engine::Owner listener;
        terrainEvents.OnExplosionCreated.Add(
            &listener, [&](terrain::Explosion&) { atBlast = static_cast<int>(playing(loop)); });
        if (weapon == "auger") {
            Fire(weapon, LaunchFor(Target::Land, 1, 1, Launcher::Direct));
        } else {
            Fire(weapon, {leftGun, leftGun->Object().Position2() + Vec2(7, -4), {1, 0.3f}});
        }
        Step(2);
        EXPECT_EQ(playing(loop), 1) << weapon;
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30)) << weapon;
        EXPECT_EQ(atBlast, 0) << weapon;
        EXPECT_EQ(playing(loop), 0) << weapon;
    }
}

TEST_F(WeaponRoster, ABuoyOnLandSettlesIntoTheCratersOfItsRockets) {
    Weapon& buoy = Fire("signal_buoy", LaunchFor(Target::Land, 1));
    const engine::Ref<engine::SceneObject> object(buoy.Object());
    const terrain::MotionResolver& ground = field->GetMotionResolver();
    const auto heightAboveGround = [&] {
        const Vec2 at = object->Position2();
        return at.y - ground.ResolvePosition(ground.GetNearestSplinePosition(at)).y;
    };
    ASSERT_TRUE(RunUntil([this] { return Created("signal_rocket") > 0; }, 10));
    const float landed = object->Position().y;
    float worst = 0;
    while (manager->WeaponsToAwait() > 0 && object->IsActiveInHierarchy()) {
        Step(1);
        worst = std::max(worst, std::abs(heightAboveGround()));
    }
    EXPECT_LT(object->Position().y, landed - 0.5f) << "its rockets dig under it";
    EXPECT_LT(worst, 0.5f);
}

TEST_F(WeaponRoster, EachRocketOfABuoyLeavesItsRowHeadingForTheBuoy) {
    Weapon& buoy = Fire("signal_buoy", LaunchFor(Target::Water, 1));
    const engine::Ref<engine::SceneObject> object(buoy.Object());
    std::vector<float> offCourse;  // Degrees between each rocket's heading and the buoy, as it leaves.
    weaponEvents.OnCreateWeaponRequested.Add(this, [&](const std::shared_ptr<ShotData>& shot) {
        const ShotIterationData& rocket = shot->CurrentIteration();
        if (rocket.weaponTemplate.Id() == "weapons/signal_rocket" && object) {
            offCourse.push_back(
                std::abs(engine::SignedAngle(rocket.aimVector, object->Position2() - rocket.spawnPosition)));
        }
    });
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    ASSERT_EQ(offCourse.size(), 5u);
    EXPECT_THAT(offCourse, testing::Each(testing::Lt(1.f)));
}

TEST_F(WeaponRoster, AGravelHornThrowsOneStoneAlongEachLineOfItsFan) {
    const Launch launch = LaunchFor(Target::Ship, 1, 1, Launcher::Direct);
    std::vector<float> turns;  // Degrees from the horn's heading, in the order the stones leave.
    weaponEvents.OnCreateWeaponRequested.Add(this, [&](const std::shared_ptr<ShotData>& shot) {
        const ShotIterationData& stone = shot->CurrentIteration();
        if (stone.weaponTemplate.Id() == "weapons/gravel_horn_pebble") {
            turns.push_back(engine::SignedAngle(launch.aim, stone.aimVector));
        }
    });
    Fire("gravel_horn", launch);
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    // The settings cast 9 lines across twice 22 degrees.
    ASSERT_EQ(turns.size(), 9u);
    for (std::size_t i = 0; i < turns.size(); ++i) {
        EXPECT_NEAR(turns[i], -19.56f + static_cast<float>(i) * 44 / 9, 0.05f) << "stone " << i;
    }
}

TEST_F(WeaponRoster, AGullLooksDownAtItsPreyWhileItBombsAndThenAlongItsFlight) {
    for (int use = 0; use < 2; ++use) {
        Weapon& gull = Fire("gull_raid", LaunchFor(Target::Ship, 1, 1.3f));
        const engine::Ref<engine::SceneObject> body(*gull.Object().Find("Body"));
        EXPECT_NEAR(body->LocalRotation(), 0, 0.01f) << "use " << use << " starts along its flight";
        ASSERT_TRUE(RunUntil([&] { return Created("gull_bomb") > 3 * use; }, 10));
        RunFor(0.3);
        // It sweeps past the ship too fast to look straight at it, but along its flight it would look some 90
        // degrees away.
        const Vec2 toPrey = leftTarget->Object().Position2() - body->Position2();
        EXPECT_LT(std::abs(engine::SignedAngle(body->Up(), toPrey)), 25.f) << "use " << use;
        ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 20));
        Step(2);
    }
}

TEST_F(WeaponRoster, ASplashNamedBySizeStartsEachUseAtThatSize) {
    engine::SceneObject& object = Spawn(R"({ "components": [
        { "type": "WaterCollisionImpact", "preset": "Large" }, { "type": "WaterCollisionImpact", "waterVelocityImpactValue": -0.004 } ] })");
    const auto impacts = object.GetComponents<WaterCollisionImpact>();
    ASSERT_EQ(impacts.size(), 2u);
    WaterCollisionImpact& sized = *impacts[0];
    WaterCollisionImpact& custom = *impacts[1];
    const WeaponComponentData data;
    for (int use = 0; use < 2; ++use) {
        sized.Initialize(data);
        custom.Initialize(data);
        EXPECT_FLOAT_EQ(sized.WaterVelocityImpactValue(), -0.03f) << "use " << use;
        EXPECT_FLOAT_EQ(custom.WaterVelocityImpactValue(), use == 0 ? -0.004f : -0.0075f) << "use " << use;
        // Resized while in use, as a template's wiring may do.
        sized.Mega();
        custom.Small();
        EXPECT_FLOAT_EQ(sized.WaterVelocityImpactValue(), -0.05f);
        sized.Deinitialize();
        custom.Deinitialize();
    }
}

TEST_F(WeaponRoster, AKeelRunnerHeavesTheSeaWhereItBreaksTheSurface) {
    terrain::WaterArea& water = field->GetWaterArea();
    std::vector<float> atBlast;  // The columns over the blast, as it goes off.
    engine::Owner listener;
    terrainEvents.OnExplosionCreated.Add(&listener, [&](terrain::Explosion& explosion) {
        for (const int column :
             water.FindCollidedSprings(engine::Bounds{explosion.Object().Position(), {2, 2, 0}})) {
            atBlast.push_back(water.ColumnData().at(static_cast<std::size_t>(column)).velocity);
        }
    });
    // Rising steeply from ahead of the keel, it breaks the surface well short of the next ship.
    Fire("keel_runner", {leftGun, leftGun->Object().Position2() + Vec2(7, -4), {1, 0.3f}});
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 10));
    ASSERT_FALSE(atBlast.empty());
    EXPECT_THAT(atBlast, testing::Each(testing::FloatEq(-0.03f)));
}

TEST_F(WeaponRoster, ARowOfChildrenStopsWithItsCarrier) {
    // Five children half a second apart from a carrier that is gone after 1.1 seconds: the first three
    // appear.
    const engine::Template<Weapon> carrier(MakeTemplate(R"({ "layer": "Weapons", "components": [
        { "type": "Weapon", "externalSettingsId": "hailstorm" }, { "type": "WeaponComponentsHolder" },
        { "type": "DummyMotion", "onLaunch": ["Splitter.Spawn"] },
        { "type": "WeaponSpawner", "id": "Splitter", "spawnAlgorithm": "Row" },
        { "type": "MultipleSpawnAlgorithm", "id": "Row", "subWeaponTemplate": "weapons/deck_gun", "startDelay": 0.05,
          "eachShotDelay": 0.5 },
        { "type": "TimerActivator", "delayTime": 1.1, "onActivated": ["Weapon.PrepareToDestroy"] } ] })")
                                               .Id());
    Fire("hailstorm", carrier, LaunchFor(Target::Land, 1));
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    RunFor(1);
    EXPECT_EQ(Created("deck_gun"), 3);
}

TEST_F(WeaponRoster, ABeaconCountsOnlyTheCallsOfItsOwnUse) {
    // It calls one Deck Gun shell and marks, with a geyser, the moment that its calls are all done.
    const engine::Template<Weapon> beacon(MakeTemplate(R"({ "layer": "Weapons", "components": [
        { "type": "Weapon", "externalSettingsId": "signal_buoy" }, { "type": "WeaponComponentsHolder" },
        { "type": "DummyMotion", "onLaunch": ["Caller.Spawn"] },
        { "type": "WeaponSpawner", "id": "Caller", "spawnAlgorithm": "Call" },
        { "type": "DefaultSpawnAlgorithm", "id": "Call", "subWeaponTemplate": "weapons/deck_gun" },
        { "type": "WeaponSpawner", "id": "Marker", "spawnAlgorithm": "Mark" },
        { "type": "DefaultSpawnAlgorithm", "id": "Mark", "subWeaponTemplate": "weapons/geyser_spout" },
        { "type": "BeaconDestructor", "weaponFilter": "deck_gun", "onDestroyReady": ["Marker.Spawn", "Weapon.PrepareToDestroy"] },
        { "type": "TimerActivator", "delayTime": 8, "onActivated": ["Weapon.PrepareToDestroy"] } ] })")
                                              .Id());
    const Launch launch = LaunchFor(Target::Land, 1);
    // The first use is cut short while its shell still flies, so it never sees that shell end.
    Fire("signal_buoy", beacon, launch).PrepareToDestroy();
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    EXPECT_EQ(Created("geyser_spout"), 0);
    // The pooled beacon's next use starts counting afresh, and ends with its own shell.
    Fire("signal_buoy", beacon, launch);
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    EXPECT_EQ(Created("geyser_spout"), 1);
}

TEST_F(WeaponRoster, AWaterEffectLetsGoOfItsPooledCopyWhenItEnds) {
    // A Drift Urchin's splash rides the waves where it fell, until it is over.
    Fire("drift_urchin", LaunchFor(Target::Water, 1));
    ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30));
    RunFor(4);
    // The pool hands the same effect to somebody else, high above the sea, while the next Urchin flies.
    media::EffectHandle reused = services::CachedServices::ParticleSystemsManager()->Spawn(
        engine::Template<media::ParticleSystemWrapper>("effects/splash_small"), levelRoot,
        services::PoolHolder::GameplayPool());
    ASSERT_TRUE(reused);
    reused.SetPosition({0, 150});
    Fire("drift_urchin", LaunchFor(Target::Water, 1));
    Step(20);
    ASSERT_TRUE(reused);
    EXPECT_FLOAT_EQ(reused.Get()->Object().Position2().y, 150);
}

}  // namespace
TEST_F(WeaponRoster, ANoseFirstWeaponFliesBellyDownEitherWay) {
    // Each picture is drawn facing right, its belly at the bottom; its flight turns its nose along the arc.
    const std::vector<std::pair<const char*, const char*>> weapons = {
        {"sea_hound", "Body"}, {"geyser_row", "Body"},     {"rime_broom", "Body"}, {"somersault", "Body"},
        {"glow_eel", "Body"},  {"gull_raid", "Body/Gull"}, {"ice_marlin", "Body"}, {"auger", "Body"},
    };
    for (const auto& [weapon, body] : weapons) {
        // Right, left and right again, so that a pooled use that flew left starts afresh.
        for (const float direction : {1.f, -1.f, 1.f}) {
            const std::string where = std::string(weapon) + (direction > 0 ? " rightward" : " leftward");
            const bool direct = std::string_view(weapon) == "auger";
            Weapon& shell = Fire(
                weapon, LaunchFor(Target::Land, direction, 1, direct ? Launcher::Direct : Launcher::Lob));
            Step(3);
            const auto* sprite = shell.Object().Find(body)->GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(sprite, nullptr) << where;
            // Where the picture's own axes point in the world.
            const engine::Affine placement =
                sprite->Object().LocalToWorld() *
                engine::Affine{{sprite->FlipX() ? -1.f : 1.f, 0}, {0, sprite->FlipY() ? -1.f : 1.f}};
            EXPECT_GT(placement.Vector({1, 0}).x * direction, 0) << where << " flies tail-first";
            EXPECT_GT(placement.Vector({0, 1}).y, 0) << where << " flies belly-up";
            ASSERT_TRUE(RunUntil([this] { return manager->WeaponsToAwait() == 0; }, 30)) << where;
            Step(2);
        }
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

}  // namespace game::weapons
