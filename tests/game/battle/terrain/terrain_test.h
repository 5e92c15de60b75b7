/*
 * Prepares what terrain tests share: the services start first, then the updater is hooked to the
 * engine's phases, then the anchors are initialized, all before a derived fixture's constructor
 * runs. A terrain is added only when a test calls Load, which passes it the fixture's own event
 * objects.
 */
#pragma once

#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/media/particle_systems_manager.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace game::terrain {

// A battlefield from the game's own templates, set up as a battle sets it up, with the updater ticking.
class TerrainTest : public support::GameTest {
protected:
    TerrainTest() {
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<media::ParticleSystemsManager>(
                engine::Template<>("services/particle_systems_manager"))
            .Apply();
        // Each phase passes the same sixtieth of a second, whatever time has really gone by, so 60
        // updates make one simulated second.
        GetEngine().On(engine::Phase::Update).Add(this, [] {
            services::CachedServices::Updater()->CustomUpdate(1 / 60.0f);
        });
        GetEngine().On(engine::Phase::FixedUpdate).Add(this, [] {
            services::CachedServices::Updater()->CustomFixedUpdate(1 / 60.0f);
        });
        anchors = &engine::Template<arena::AnchorsContainer>("terrain/anchors").Instantiate();
        anchors->Initialize();
    }

    ~TerrainTest() override {
        // Stays empty in tests that never call Load.
        if (terrain) {
            terrain->Deinitialize();
        }
        if (anchors) {
            anchors->Deinitialize();
        }
    }

    // The fixture holds one terrain at a time, and the destructor deinitializes the one loaded
    // last.
    TerrainController& Load(std::string_view field) {
        terrain = &engine::Template<TerrainController>(std::string(field)).Instantiate();
        terrain->Initialize(flowEvents, terrainEvents, nullptr);
        return *terrain;
    }

    // Members are destroyed after the destructor's body, so these still exist while the terrain
    // deinitializes.
    arena::LevelFlowEvents flowEvents;
    TerrainEvents terrainEvents;
    engine::Ref<arena::AnchorsContainer> anchors;
    engine::Ref<TerrainController> terrain;
};

}  // namespace game::terrain
