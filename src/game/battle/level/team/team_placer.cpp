/*
 * Turns places in a team's list into offsets along the surface line, and picks the vehicle that
 * leads. Both halves rest on count / 2: the vehicle at that index gets offset 0, so the two must
 * change together.
 */
#include "game/battle/level/team/team_placer.h"

#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/vehicle_controller.h"

namespace game::level {

TeamPlacer::TeamPlacer(float splinePositionDelta, float normalizedPositionDelta,
                       vehicles::VehicleDirection direction)
    : splinePositionDelta(splinePositionDelta),
      normalizedPositionDelta(normalizedPositionDelta),
      directionMultiplier(direction == vehicles::VehicleDirection::Right ? 1.f : -1.f) {}

std::vector<float> TeamPlacer::GetPositionDeltas(int count, float delta) const {
    std::vector<float> deltas;
    deltas.reserve(count);
    // Whole steps from the middle ship: an even team has one more ship ahead of it than behind.
    for (int i = 0; i < count; ++i) {
        // Four ships facing right with a gap of 10 get 20, 10, 0, -10; three facing left get -10,
        // 0, 10.
        const int stepsFromMiddle = count / 2 - i;
        deltas.push_back(static_cast<float>(stepsFromMiddle) * delta * directionMultiplier);
    }
    return deltas;
}

std::vector<float> TeamPlacer::GetSpawnNormalizedPositionDeltas(int count) const {
    return GetPositionDeltas(count, normalizedPositionDelta);
}

std::vector<float> TeamPlacer::GetFollowSplinePositionDeltas(int count) const {
    return GetPositionDeltas(count, splinePositionDelta);
}

std::vector<VehicleEntity*> TeamPlacer::GetAliveEntities(const std::vector<VehicleEntity*>& vehicles) {
    std::vector<VehicleEntity*> alive;
    for (VehicleEntity* entity : vehicles) {
        if (entity->Controller().IsAlive()) {
            alive.push_back(entity);
        }
    }
    return alive;
}

VehicleEntity* TeamPlacer::GetActingEntity(const std::vector<VehicleEntity*>& vehicles) {
    // The middle is counted among the living, so a leader can change without dying: of four ships
    // the third leads, but once the last one sinks the second does.
    const std::vector<VehicleEntity*> alive = GetAliveEntities(vehicles);
    return alive.empty() ? nullptr : alive[GetActingVehicleIndex(static_cast<int>(alive.size()))];
}

}  // namespace game::level
