/*
 * Builds one terrain in a scene of its own and can blow craters into it. The constructor makes
 * sure the services exist, drives the updater from the engine's phases, and then puts anchors,
 * camera, backdrop, terrain and debris under one root object. The terrain and the debris manager
 * share terrainEvents, and Blast announces its explosions through that same object. The destructor
 * takes the scene down by destroying the root.
 */
#include "tools/battlefield/battlefield_stage.h"

#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/backdrop/parallax_manager.h"
#include "game/battle/objects/debris_manager.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"

namespace tools {
namespace {

// Both columns and the sea between them, with the waterline a little below a third of the height.
constexpr float CameraSize = 80;
constexpr engine::Vec2 CameraPosition{0, 34};
constexpr float CraterReach = 60;  // To each side of the middle, where the islands stand.

}  // namespace

// Both event objects are made before the body runs, because the terrain and the debris manager are
// initialised with references to them.
BattlefieldStage::BattlefieldStage(const std::string& terrainId, game::LevelType levelType)
    : flowEvents(std::make_unique<game::arena::LevelFlowEvents>()),
      terrainEvents(std::make_unique<game::terrain::TerrainEvents>()) {
    // An existing updater means the services were started earlier, by another stage for instance,
    // so neither service is added a second time.
    if (!game::services::CachedServices::Updater()) {
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::media::ParticleSystemsManager>(
                engine::Template<>("services/particle_systems_manager"))
            .Apply();
    }
    engine::Engine& engine = engine::Engine::Current();
    // Each update advances the updater by a fixed 1/60 of a second, whatever time the frame really
    // took. The updater is looked up on every call, not captured.
    engine.On(engine::Phase::Update).Add(this, [] {
        game::services::CachedServices::Updater()->CustomUpdate(1 / 60.f);
    });
    engine.On(engine::Phase::FixedUpdate).Add(this, [] {
        game::services::CachedServices::Updater()->CustomFixedUpdate(1 / 60.f);
    });

    const auto catalogue = engine::LoadAsset<game::terrain::TerrainsStorage>("terrain/catalogue");
    const auto schemes = engine::LoadAsset<game::arena::ColorSchemesStorage>("terrain/color_schemes");
    // Found by level type first and then by terrain id, the same two steps that pick the terrain
    // below, so an id has to be present in both assets under the same level type.
    const auto scheme = schemes->GetConfig(levelType)
                            ->colorSchemesStorage.TakeAssetLink(terrainId)
                            .GetAsset<game::arena::ColorScheme>();

    // Everything the stage creates hangs below this object, so destroying it is enough to remove
    // the scene.
    root = &engine::SceneObject::Create("Battlefield");
    auto& anchors =
        engine::Template<game::arena::AnchorsContainer>("terrain/anchors").Instantiate(root.Get());
    anchors.Initialize();

    engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera", root.Get());
    cameraObject.SetPosition(engine::Vec3(CameraPosition, -100));
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographicSize(CameraSize);
    camera.SetMain(true);  // As in a battle: the sea's haze draws over the main camera only.

    auto& backdrop = scheme->backgroundTemplate.Instantiate(root.Get());
    backdrop.SetDepth(game::arena::AnchorsContainer::GetPositionZ(game::arena::AnchorType::Background));
    // The parallax gets the same size and position as the camera above; changing the view means
    // changing the shared constants, not one of the two uses.
    backdrop.RequireComponent<game::level::ParallaxManager>().Follow(CameraSize, CameraPosition);

    terrain = &catalogue->GetConfig(levelType)
                   ->terrainsStorage.TakeAssetLink(terrainId)
                   .GetAsset<game::terrain::TerrainController>()
                   .Instantiate(root.Get());
    // Has to come before the debris manager, which takes its level bounds from the terrain.
    terrain->Initialize(*flowEvents, *terrainEvents, scheme.Shared());
    engine::Template<game::objects::DebrisManager>("terrain/debris_manager")
        .Instantiate(root.Get())
        .Initialize(*terrainEvents, terrain->BoundsHolder().levelBounds, scheme.Shared());
}

BattlefieldStage::~BattlefieldStage() {
    // This runs before the members are released, so the event objects still exist while the scene
    // that refers to them is told to go.
    if (root) {
        root->Destroy();
    }
}

// Makes one explosion after another, each finished before the next begins; a count of zero or less
// does nothing.
void BattlefieldStage::Blast(int count) {
    const game::terrain::TerrainSpline& line = terrain->SplineModule().GetTerrainSpline();
    engine::RandomSource& random = engine::Random();
    for (int i = 0; i < count; ++i) {
        const float x = random.Range(-CraterReach, CraterReach);
        // The height follows the ground line at that x, with some scatter: where the line is at
        // 10, the centre lies between 7 and 12, so a crater may start a little below or above the
        // surface.
        const float y = line.GetPositionOnSplineFromPositionX(x).y + random.Range(-3.f, 2.f);
        auto& explosion =
            engine::Template<game::terrain::Explosion>("terrain/explosions/fixed").Instantiate(root.Get());
        explosion.Object().SetPosition(engine::Vec2(x, y));
        explosion.Initialize({});
        // Announced, withdrawn and destroyed within one pass. The withdrawal comes before Destroy,
        // so that listeners are told to drop the explosion while it still exists.
        terrainEvents->CreateExplosion(explosion);
        terrainEvents->ExcludeExplosion(explosion);
        explosion.Object().Destroy();
    }
}

}  // namespace tools
