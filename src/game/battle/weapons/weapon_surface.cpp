/*
 * Finds the water's height at one x from the springs that a thin column touches there.
 */
#include "game/battle/weapons/weapon_surface.h"

#include "game/battle/terrain/water/water_area.h"

namespace game::weapons {

float SurfaceWorldHeight(const terrain::WaterArea& water, float x) {
    const engine::Bounds column{{x, water.Object().Position2().y, 0}, {0.01f, 1, 0}};
    const std::vector<int> indices = water.FindCollidedSprings(column);
    // Where no spring is touched, the height comes from the water's rectangle, without waves.
    if (indices.empty()) {
        const engine::Rect rect = water.WaterRect();
        return water.Object().TransformPoint({rect.x, rect.y + rect.height / 2}).y;
    }
    // Takes the middle one: the second of three, or the later of two.
    return water.WorldHeightOfColumn(indices[indices.size() / 2]);
}

}  // namespace game::weapons
