/*
 * Builds the battlefield on which ship tests run and puts ships on it on demand. The constructor
 * starts the services, hooks the updater to the engine's phases, then creates the anchors, the
 * terrain and a gun template, and gathers the shared pieces in commonData. MakeShip draws on that
 * state, so each ship it makes refers to the same terrain, level root and event objects. Frames
 * then advances the engine step by step, and the destructor takes things down with the ships
 * first.
 */
#include "ship_test.h"

#include "engine/core/describe.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/vehicles/data/custom_vehicles_services.h"
#include "game/content/settings_service.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"

namespace game::vehicles {

namespace {

// Looks the type up before adding it, because the constructor runs once for each fixture while the
// type registry may already hold the name from an earlier one.
template <class T>
void Register(const char* name) {
    if (!engine::Types().Find(typeid(engine::Component), typeid(T))) {
        engine::Types().Add<T>(name);
    }
}

}  // namespace

ShipTest::ShipTest(const std::string& field) {
    Register<weapons::Weapon>("Weapon");
    Register<weapons::ArcMotion>("ArcMotion");
    Register<weapons::WeaponComponentsHolder>("WeaponComponentsHolder");
    services::StartUpQueue()
        .AddService<services::UpdaterService>()
        .AddService<media::SoundManager>(engine::Template<>("services/sound_manager"))
        .AddService<media::ParticleSystemsManager>(engine::Template<>("services/particle_systems_manager"))
        .AddService<vehicles::CustomVehiclesService>(engine::Template<>("services/custom_vehicles_service"))
        .AddService<content::ExternalGameSettingsService>(
            engine::Template<>("services/external_game_settings_service"))
        .Apply();
    // Both handlers pass the constant FrameTime and not a measured time, so a given number of
    // steps covers the same game time in each run.
    GetEngine().On(engine::Phase::Update).Add(this, [] {
        services::CachedServices::Updater()->CustomUpdate(FrameTime);
    });
    GetEngine().On(engine::Phase::FixedUpdate).Add(this, [] {
        services::CachedServices::Updater()->CustomFixedUpdate(FrameTime);
    });
    anchors = &engine::Template<arena::AnchorsContainer>("terrain/anchors").Instantiate();
    anchors->Initialize();
    terrain = &engine::Template<terrain::TerrainController>(field).Instantiate();
    terrain->Initialize(flowEvents, terrainEvents, nullptr);
    terrain->GetWaterArea().Initialize(flowEvents);
    levelRoot = &Spawn(R"({ "name": "Level" })");

    gun = engine::Template<weapons::Weapon>(MakeTemplate(R"({ "name": "TestGun", "components": [
        { "type": "Weapon", "spawnPointType": "TankGun" }, { "type": "WeaponComponentsHolder" },
        { "type": "ArcMotion", "maxAimAngleFromShipNormal": 80 } ] })")
                                                .Id());
    // Speed and gravity are set on the template's prototype, before any ship is made, so they need
    // no repeating for each gun.
    auto& arc = *gun.PrototypeObject().GetComponent<weapons::ArcMotion>();
    arc.SetMaxSpeed(170);
    arc.OverrideGravity({0, -100});

    // Filled last because it takes its bounds, water area and motion resolver from the terrain,
    // which has to be instantiated and initialized by then.
    commonData = std::make_shared<VehicleCommonData>();
    commonData->motionBounds = terrain->BoundsHolder().motionBounds;
    commonData->levelRoot = levelRoot;
    commonData->waterArea = &terrain->GetWaterArea();
    commonData->motionResolver = &terrain->GetMotionResolver();
    fuel.Initialize(50, 100);
}

// Goes against the order of construction: ships hold pointers into the terrain through commonData
// and draw on the fuel, so they are deinitialized before both. Empty references are skipped.
ShipTest::~ShipTest() {
    for (const auto& ship : ships) {
        if (ship) {
            ship->Deinitialize();
        }
    }
    fuel.Deinitialize();
    if (terrain) {
        terrain->Deinitialize();
    }
    if (anchors) {
        anchors->Deinitialize();
    }
}

TankController& ShipTest::MakeShip(float startPosition, VehicleDirection direction, int health,
                                   level::TeamFuelController* teamFuel, int teamId) {
    auto data = std::make_shared<TestShipData>();
    data->id = "test_ship";
    data->startPosition = startPosition;
    data->direction = direction;
    data->commonData = commonData;
    data->skinTemplate = engine::Template<>(direction == VehicleDirection::Right ? "ships/sloop/skin_blue"
                                                                                 : "ships/sloop/skin_red");
    auto config = std::make_shared<TestShipConfig>(2);
    // One weapon entry is made for each gun the config lists, here two, with ids test_gun_0 and
    // test_gun_1. They share the gun template and differ by id.
    for (const meta::TankWeaponInfo& info : config->Weapons()) {
        auto weaponConfig = std::make_shared<content::WeaponConfig>();
        weaponConfig->id = info.id;
        auto assets = std::make_shared<weapons::WeaponAssets>();
        assets->gameplayWeaponTemplate = gun;
        auto weapon = std::make_shared<weapons::WeaponData>();
        weapon->config = engine::Asset<content::WeaponConfig>(weaponConfig);
        weapon->assets = engine::Asset<weapons::WeaponAssets>(assets);
        weapon->currentLevel = 3;
        weapon->rarity = WeaponRarity::Rare;
        data->weapons.push_back(weapon);
    }
    data->SetConfig(config);
    data->upgradeData = FixedHealth(health);

    level::VehicleInitializationData init;
    init.levelRoot = levelRoot;
    init.levelFlowEvents = &flowEvents;
    init.feedbackEvents = &feedbackEvents;
    init.terrainEvents = &terrainEvents;
    init.colorScheme = engine::LoadAsset<arena::ColorScheme>("terrain/schemes/open_sea");
    init.gameMode = GameMode::Common;

    auto& ship = engine::Template<TankController>("ships/controller").Instantiate(levelRoot.Get());
    // The second argument is the number of ships made so far, so the first ship gets 0 and the
    // next 1, whatever their teams. Without a teamFuel the ship uses the fixture's own fuel, which
    // it then shares with other ships made that way.
    ship.Prepare(teamId, static_cast<int>(ships.size()), ActorType::Ai, data, init, presentation,
                 teamFuel ? *teamFuel : fuel);
    ship.Initialize();
    // Appended only after Initialize, so the count above excludes this ship and the destructor
    // never deinitializes one whose setup threw.
    ships.emplace_back(&ship);
    return ship;
}

void ShipTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

}  // namespace game::vehicles
