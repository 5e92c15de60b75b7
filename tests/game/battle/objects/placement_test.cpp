#include <gtest/gtest.h>

#include <vector>

#include "game/battle/objects/terrain_objects_manager.h"

namespace game::objects {
namespace {

TEST(SpawnPlacement, ClearsTheRectangleAroundAPlacedObjectOnBothAxesAtOnce) {
    std::vector<SpawnCandidate> candidates{
        {{0, 0}, 1},   // the one placed
        {{5, 5}, 1},   // on the rectangle's corner: cleared
        {{4, -3}, 1},  // inside: cleared
        {{6, 0}, 1},   // just past it on x: kept
        {{0, 30}, 1},  // far on y though level on x: kept
        {{-5, 0}, 1},  // on the left edge: cleared
    };
    TerrainObjectsManager::RemoveNearbyPositions(0, candidates, {5, 5});
    std::vector<engine::Vec2> kept;
    for (const SpawnCandidate& candidate : candidates) {
        kept.push_back(candidate.position);
    }
    EXPECT_EQ(kept, (std::vector<engine::Vec2>{{6, 0}, {0, 30}}));
}

}  // namespace
}  // namespace game::objects
