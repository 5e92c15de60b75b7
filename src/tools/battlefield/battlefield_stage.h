#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/enums.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::terrain {
class TerrainController;
class TerrainEvents;
}  // namespace game::terrain

namespace tools {

// A battlefield of the catalogue as a battle shows it: its ground, water, debris and backdrop under a camera
// that frames both columns, without ships. For looking at the ground before and after a fight.
class BattlefieldStage final : public engine::Owner {
public:
    // Throws for an id that the catalogue or the colour schemes lack.
    BattlefieldStage(const std::string& terrainId, game::LevelType levelType);
    ~BattlefieldStage() override;

    // Craters of radius 6 at random places along the islands, each cut at once.
    void Blast(int count);
    game::terrain::TerrainController& Terrain() const { return *terrain; }

private:
    std::unique_ptr<game::arena::LevelFlowEvents> flowEvents;
    std::unique_ptr<game::terrain::TerrainEvents> terrainEvents;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<game::terrain::TerrainController> terrain;
};

}  // namespace tools
